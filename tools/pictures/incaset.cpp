// Andean figures of fitted stone and gold on stepped bases: a sun-faced
// pawn, a llama, a ceremonial knife, a temple, the sun and the stepped cross.
#include "piecedesigns.h"
#include "shapes.h"

#include <cmath>

namespace {

// Stepped tiers of stone from the base line up; returns the top.
double addTiers(Figure& f, double halfWidth, int steps, double height, double narrowing) {
    double y = 95;
    for (int i = 0; i < steps; ++i) {
        const double w = halfWidth - i * narrowing;
        f.add(box(50 - w, y - height, 2 * w, height), Finish::Relief);
        y -= height;
    }
    return y;
}

Figure pawn() {
    Figure f;
    const double top = addTiers(f, 25, 3, 6, 5);
    f.add(ellipse(50, top - 11, 12.5, 12.5), Finish::Turned, 1);
    // A sun's face on the ball.
    f.line(polyline({{44, top - 13}, {47.5, top - 12}}), 1.3);
    f.line(polyline({{52.5, top - 12}, {56, top - 13}}), 1.3);
    f.line(polyline({{45.5, top - 6}, {50, top - 4.5}, {54.5, top - 6}}), 1.3);
    return f;
}

Figure knight() {
    Figure f;
    const double top = addTiers(f, 27, 2, 6, 5);
    // A llama's long neck and head, ears up, facing left.
    f.add(smoothPath({{36, top}, {37.5, 62}, {37, 44}, {33, 36}, {24, 35}, {17, 32}, {16, 26}, {22, 22}, {31, 19},
                      {33.5, 14}, {33, 4}, {33, 4}, {38.5, 12}, {40, 5}, {40, 5}, {43, 15}, {50, 20}, {55, 32},
                      {59, 52}, {63, top}}),
          Finish::Relief);
    // A woven band round the neck.
    f.add(polygon({{37.4, 56}, {60.5, 56}, {61.3, 63}, {37.4, 63}}), Finish::Flat, 1, 0.8);
    f.line(polyline({{39, 59.5}, {42, 57.5}, {45, 61}, {48, 57.5}, {51, 61}, {54, 57.5}, {57, 61}, {59.5, 59}}), 0.9);
    f.add(ellipse(31, 25, 2.2, 2), Finish::Flat, 3, 0);
    f.line(polyline({{17.5, 29}, {22, 29.5}}), 1);
    return f;
}

Figure bishop() {
    Figure f;
    const double top = addTiers(f, 25, 3, 5, 5);
    f.add(box(43, 48, 14, top - 48), Finish::Turned);
    // The knife's crescent blade, a stepped cap and a gold bead.
    QPainterPath blade;
    blade.moveTo(28, 37);
    blade.cubicTo(30, 52, 70, 52, 72, 37);
    blade.closeSubpath();
    f.add(blade, Finish::Turned, 1);
    f.add(box(44, 27, 12, 10), Finish::Relief);
    f.add(box(40, 31, 20, 6), Finish::Relief);
    f.add(ellipse(50, 22, 4.5, 4.5), Finish::Turned, 1);
    return f;
}

Figure rook() {
    Figure f;
    const double top = addTiers(f, 30, 2, 5, 4);
    f.add(polygon({{27, top}, {73, top}, {69, 36}, {31, 36}}), Finish::Relief);
    for (double x : {38.5, 56.5}) f.add(polygon({{x - 4.5, 78}, {x + 4.5, 78}, {x + 3.2, 55}, {x - 3.2, 55}}), Finish::Flat, 1, 0.8);
    for (double y : {48.0, 66.0}) f.line(polyline({{29.5, y}, {70.5, y}}), 0.9);
    f.add(box(28, 23, 11, 13), Finish::Relief);
    f.add(box(61, 23, 11, 13), Finish::Relief);
    f.add(box(29, 31, 42, 5), Finish::Turned, 1, 0.8);
    return f;
}

Figure queen() {
    Figure f;
    const double top = addTiers(f, 28, 4, 5, 4);
    f.add(box(43, 42, 14, top - 42), Finish::Turned);
    // The sun: a face in a ring of rays.
    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6, c = std::cos(a), s = std::sin(a);
        rays = rays.united(polygon({{50 + 10 * c - 3.5 * s, 28 + 10 * s + 3.5 * c},
                                    {50 + 21 * c, 28 + 21 * s},
                                    {50 + 10 * c + 3.5 * s, 28 + 10 * s - 3.5 * c}}));
    }
    f.add(rays, Finish::Relief, 1, 0.8);
    f.add(ellipse(50, 28, 12, 12), Finish::Turned, 1);
    f.line(polyline({{44, 26}, {47.5, 27}}), 1.3);
    f.line(polyline({{52.5, 27}, {56, 26}}), 1.3);
    f.line(polyline({{45.5, 33}, {50, 34.5}, {54.5, 33}}), 1.3);
    return f;
}

Figure king() {
    Figure f;
    const double top = addTiers(f, 29, 5, 4.5, 4);
    f.add(box(39, 52, 22, top - 52), Finish::Relief);
    // The stepped cross, a hole at its heart.
    QPainterPath cross = polygon({{45, 6}, {55, 6}, {55, 15}, {60, 15}, {60, 20}, {67, 20}, {67, 35}, {60, 35},
                                  {60, 40}, {55, 40}, {55, 52}, {45, 52}, {45, 40}, {40, 40}, {40, 35}, {33, 35},
                                  {33, 20}, {40, 20}, {40, 15}, {45, 15}});
    f.add(cross.subtracted(ellipse(50, 27.5, 3.5, 3.5)), Finish::Relief, 1);
    return f;
}

} // namespace

PieceDesign incaDesign() {
    PieceDesign d;
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    d.white.tones[0] = {QColor(232, 206, 156), 0.2, 12};
    d.white.tones[1] = {QColor(246, 204, 92), 0.8, 30, true};
    d.white.tones[3] = {QColor(96, 50, 20)};
    d.white.outline = QColor(74, 38, 14);
    d.white.ambient = 0.6;
    d.black.tones[0] = {QColor(50, 40, 44), 0.6, 40};
    d.black.tones[1] = {QColor(184, 104, 58), 0.7, 30, true};
    d.black.tones[3] = {QColor(30, 10, 4)};
    d.black.outline = QColor(14, 8, 6);
    d.black.rim = QColor(220, 150, 110, 70);
    d.black.ambient = 0.5;
    d.relief = 3;
    return d;
}
