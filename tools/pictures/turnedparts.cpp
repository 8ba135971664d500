/*
 * Adds the shared bases, collars and balls to a figure, all centred on x = 50.
 */
#include "turnedparts.h"

#include "shapes.h"

void addPlinth(Figure& f, double w, double top, int tone) {
    // The tiers meet 42% of the way down: for top 80 that is 86.3.
    const double mid = top + (95 - top) * 0.42;
    f.add(lathe({{w * 0.86, top}, {w * 0.9, top + 1.2}, {w * 0.9, mid}, {w * 0.9, mid}}), Finish::Turned, tone);
    f.add(lathe({{w * 0.94, mid}, {w, mid + 1.5}, {w, 93.5}, {w * 0.98, 95}}), Finish::Turned, tone);
}

void addCollar(Figure& f, double y, double w, double t, int tone) {
    f.add(lathe({{w * 0.9, y - t / 2}, {w, y}, {w * 0.9, y + t / 2}}), Finish::Turned, tone, 0.8);
}

void addBall(Figure& f, double cy, double r, int tone) { f.add(ellipse(50, cy, r, r), Finish::Turned, tone); }
