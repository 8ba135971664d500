#pragma once
// Parts that turned chessmen share, on the 100 x 100 grid, base on y = 95.
#include "figure.h"

// A base of two tiers, `halfWidth` wide, from y = top down to the base line.
void addPlinth(Figure& f, double halfWidth, double top, int tone = 0);
// A thin turned disc: a collar round the stem.
void addCollar(Figure& f, double y, double halfWidth, double thickness, int tone = 0);
// A turned ball.
void addBall(Figure& f, double cy, double r, int tone = 0);
