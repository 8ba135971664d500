// Geometric forms in lacquer and steel: blocks seen a little from above and
// to the left, a steel ball for the pawn and the queen, an X for the bishop,
// a cube stood on its edge for the king.
#include "piecedesigns.h"
#include "shapes.h"

namespace {

constexpr double kDepth = 6; // how far the blocks recede, up and to the right

// A block with its front, top and right faces.
void addBlock(Figure& f, double x, double y, double w, double h, int tone = 0) {
    const double dx = kDepth, dy = kDepth * 0.6;
    f.facet(polygon({{x, y}, {x + dx, y - dy}, {x + w + dx, y - dy}, {x + w, y}}), {0, -0.9f, 0.6f}, tone);
    f.facet(polygon({{x + w, y}, {x + w + dx, y - dy}, {x + w + dx, y + h - dy}, {x + w, y + h}}), {0.9f, 0, 0.5f},
            tone);
    f.facet(box(x, y, w, h), {0, 0, 1}, tone);
}

void addSteelBall(Figure& f, double cx, double cy, double r) { f.add(ellipse(cx, cy, r, r), Finish::Turned, 1); }

Figure pawn() {
    Figure f;
    addBlock(f, 35, 68, 27, 27);
    addSteelBall(f, 49.5, 55.5, 10);
    return f;
}

Figure knight() {
    Figure f;
    addBlock(f, 27, 68, 40, 27);
    addBlock(f, 40, 36, 22, 32);
    // The head, turned down towards the enemy.
    const QPainterPath head = rotated(box(22, 26, 34, 17), QPointF(50, 34), -24);
    f.facet(rotated(polygon({{22, 26}, {28, 22.4}, {62, 22.4}, {56, 26}}), QPointF(50, 34), -24), {0, -0.9f, 0.6f});
    f.facet(head, {0, 0, 1});
    addSteelBall(f, 42, 30, 2.6);
    return f;
}

Figure bishop() {
    Figure f;
    addBlock(f, 31, 72, 34, 23);
    for (double angle : {-27.0, 27.0}) f.facet(rotated(box(43, 26, 10, 48), QPointF(48, 50), angle), {angle / 60, -0.2f, 1});
    addSteelBall(f, 48, 23, 5.5);
    return f;
}

Figure rook() {
    Figure f;
    addBlock(f, 27, 36, 42, 59);
    f.facet(box(27, 45, 42, 4.5), {0, 0, 1}, 1);
    return f;
}

Figure queen() {
    Figure f;
    addBlock(f, 28, 70, 40, 25);
    f.add(box(40, 40, 16, 30), Finish::Turned);
    addSteelBall(f, 48, 27, 14);
    return f;
}

Figure king() {
    Figure f;
    addBlock(f, 27, 68, 42, 27);
    f.add(box(40, 45, 16, 23), Finish::Turned);
    // A cube stood on its edge, and a steel cross.
    f.facet(polygon({{48, 18}, {64, 32}, {48, 46}}), {0.7f, -0.2f, 0.7f});
    f.facet(polygon({{48, 18}, {32, 32}, {48, 46}}), {-0.3f, -0.2f, 1});
    f.add(box(45.5, 3, 5, 16, 0.5).united(box(41, 6.5, 14, 4.5, 0.5)), Finish::Relief, 1);
    return f;
}

} // namespace

PieceDesign modernDesign() {
    PieceDesign d;
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    d.white.tones[0] = {QColor(244, 242, 236), 0.35, 30};
    d.white.tones[1] = {QColor(196, 202, 212), 0.9, 40, true};
    d.white.outline = QColor(44, 50, 60);
    d.white.ambient = 0.7;
    d.black.tones[0] = {QColor(40, 40, 46), 0.6, 40};
    d.black.tones[1] = {QColor(176, 182, 194), 0.9, 40, true};
    d.black.outline = QColor(8, 8, 10);
    d.black.rim = QColor(160, 170, 186, 80);
    d.black.ambient = 0.5;
    d.outline = 1.1;
    return d;
}
