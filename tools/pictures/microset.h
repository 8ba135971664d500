#pragma once
// The micro set: pixel glyphs, sharp at every size.
#include <QImage>

// The 6 x 2 sheet for square cells of that size.
QImage paintMicroSheet(int cell);
