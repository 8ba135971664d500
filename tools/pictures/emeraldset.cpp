// Cut stones: every piece is built of gems whose facets catch the light,
// rock crystal for White and emerald for Black.
#include "piecedesigns.h"
#include "shapes.h"

#include <cmath>

namespace {

// A stone cut with a flat table and a ring of facets sloping from it to the
// girdle `outline`, each facing the way its edge does.
void addCut(Figure& f, const std::vector<QPointF>& outline, QPointF centre, double table = 0.55) {
    // The outline must go round in order, with the centre inside it. A table of 0.55 puts a point
    // 10 units from the centre at 5.5.
    const size_t n = outline.size();
    std::vector<QPointF> inner;
    for (const QPointF& p : outline) inner.push_back(centre + (p - centre) * table);
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = outline[i], b = outline[(i + 1) % n];
        const QPointF mid = (a + b) / 2 - centre;
        const double len = std::hypot(mid.x(), mid.y());
        // Every other facet leans a little less, so neighbours differ in brightness even where the
        // outline hardly turns.
        const float tilt = i % 2 ? 0.85f : 1.0f;
        // Points from the centre through the edge's middle. The division needs that middle to lie
        // away from the centre; the normal's own length does not matter, as fillPlane normalises
        // it.
        const QVector3D normal(float(mid.x() / len) * tilt, float(mid.y() / len) * tilt, 0.7f);
        f.facet(polygon({a, b, inner[(i + 1) % n], inner[i]}), normal, 0, 0.35);
    }
    // The table leans slightly up and left, towards kLight, since y grows downwards.
    f.facet(polygon(inner), {-0.08f, -0.1f, 1}, 0, 0.35);
}

// The turn is a fraction of one step: 8 sides with 0.5 start at 22.5 degrees, which puts flat
// edges at the top, bottom and sides.
std::vector<QPointF> round(QPointF c, double rx, double ry, int sides, double turn = 0) {
    std::vector<QPointF> points;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * M_PI * (i + turn) / sides;
        points.push_back({c.x() + rx * std::cos(a), c.y() + ry * std::sin(a)});
    }
    return points;
}

// A rectangle with its corners cut, as emeralds are.
std::vector<QPointF> stepCut(double x0, double y0, double x1, double y1, double corner) {
    // The corner must stay within half the shorter side, or the points would cross over.
    return {{x0 + corner, y0}, {x1 - corner, y0}, {x1, y0 + corner}, {x1, y1 - corner},
            {x1 - corner, y1}, {x0 + corner, y1}, {x0, y1 - corner}, {x0, y0 + corner}};
}

void addBase(Figure& f, double halfWidth) {
    addCut(f, stepCut(50 - halfWidth, 82, 50 + halfWidth, 95, 4), {50, 88.5}, 0.5);
}

Figure pawn() {
    Figure f;
    addBase(f, 22);
    addCut(f, {{40, 82}, {43, 62}, {57, 62}, {60, 82}}, {50, 73}, 0.45);
    // Added after the body, so the ball, reaching down to about y = 63, covers the body's top edge
    // at 62.
    addCut(f, round({50, 50}, 13.5, 13.5, 10, 0.25), {50, 50});
    return f;
}

Figure knight() {
    Figure f;
    addBase(f, 25);
    addCut(f, {{32, 82}, {34, 62}, {26, 55}, {14, 50}, {16, 40}, {28, 28}, {36, 10}, {44, 17}, {60, 20}, {70, 34},
               {73, 56}, {70, 82}},
           {50, 50}, 0.5);
    f.add(ellipse(34, 29, 2.4, 2.2), Finish::Flat, 3, 0);
    return f;
}

Figure bishop() {
    Figure f;
    addBase(f, 22);
    addCut(f, {{40, 82}, {44, 56}, {56, 56}, {60, 82}}, {50, 70}, 0.45);
    // A pear-shaped stone, point up.
    addCut(f, {{50, 16}, {57, 24}, {62.5, 35}, {62, 45}, {56, 54}, {44, 54}, {38, 45}, {37.5, 35}, {43, 24}},
           {50, 39}, 0.5);
    f.line(polyline({{56, 30}, {47, 40}}), 1.6);
    return f;
}

Figure rook() {
    Figure f;
    addBase(f, 25);
    addCut(f, stepCut(31, 40, 69, 82, 4), {50, 61}, 0.55);
    // Three stones 12 wide with gaps of 4, from x = 28 to 72; they stand on the body's top at y =
    // 40 and overhang it by 3 on both sides.
    for (double x : {28.0, 44.0, 60.0}) addCut(f, stepCut(x, 25, x + 12, 40, 2.5), {x + 6, 32.5}, 0.45);
    return f;
}

Figure queen() {
    Figure f;
    addBase(f, 24);
    addCut(f, {{37, 82}, {42, 50}, {58, 50}, {63, 82}}, {50, 68}, 0.45);
    // A coronet of five pointed stones and a round one above.
    for (int i = 0; i < 5; ++i) {
        // The tips lie at y = 31, 27, 24, 27 and 31, highest in the middle. With centres 10 apart
        // and bases 10 wide, the stones just touch at y = 50.
        const double x = 30 + 10 * i, h = i == 2 ? 0 : i % 2 ? 3 : 7;
        addCut(f, {{x, 24 + h}, {x + 5, 50}, {x - 5, 50}}, {x, 42 + h / 2}, 0.4);
    }
    addCut(f, round({50, 19}, 6, 6, 8, 0.5), {50, 19});
    return f;
}

Figure king() {
    Figure f;
    addBase(f, 25);
    addCut(f, {{36, 82}, {40, 44}, {60, 44}, {64, 82}}, {50, 64}, 0.45);
    addCut(f, stepCut(34, 30, 66, 45, 4), {50, 37.5}, 0.5);
    addCut(f, stepCut(45.5, 3, 54.5, 30, 2), {50, 16.5}, 0.4);
    addCut(f, stepCut(39, 10, 61, 18, 2), {50, 14}, 0.4);
    return f;
}

} // namespace

PieceDesign emeraldDesign() {
    PieceDesign d;
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    d.white.tones[0] = {QColor(226, 246, 236), 0.9, 24};
    d.white.tones[3] = {QColor(20, 60, 40)};
    d.white.outline = QColor(24, 66, 46);
    // A facet turned away from the light keeps 0.62 of its colour here but 0.4 on the black side,
    // so the emerald shows the stronger contrast between facets.
    d.white.ambient = 0.62;
    d.black.tones[0] = {QColor(14, 92, 52), 1.0, 24};
    d.black.tones[3] = {QColor(200, 250, 220)};
    d.black.outline = QColor(2, 18, 10);
    // Alpha serves as the strength of the rim light, here 60 / 255 or about 0.24. White keeps the
    // default alpha of 0, which switches it off.
    d.black.rim = QColor(150, 230, 190, 60);
    d.black.ambient = 0.4;
    return d;
}
