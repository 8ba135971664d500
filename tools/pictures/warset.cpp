// Toy soldiers on flat stands: an infantryman with his rifle, a cavalry
// horse, a field gun aimed along the diagonal, a watchtower, a general in a
// plumed hat and the commander in a crowned shako.
#include "piecedesigns.h"
#include "shapes.h"

#include <cmath>

namespace {

void addStand(Figure& f) { f.add(box(23, 86, 54, 9, 2), Finish::Relief); }

// A uniformed bust with epaulettes, from y = top down to the stand.
void addTunic(Figure& f, double w, double top, bool epaulettes) {
    f.add(smoothPath({{50 - w * 0.8, 86}, {50 - w * 0.8, 86}, {50 - w, top + 8}, {50 - w * 0.6, top},
                      {50 + w * 0.6, top}, {50 + w, top + 8}, {50 + w * 0.8, 86}, {50 + w * 0.8, 86}}),
          Finish::Relief);
    f.line(polyline({{50, top + 3}, {50, 84}}), 1);
    for (double y = top + 7; y < 84; y += 7) f.add(ellipse(50, y, 1.4, 1.4), Finish::Turned, 1, 0);
    if (epaulettes)
        for (int side : {-1, 1}) f.add(ellipse(50 + side * w * 0.72, top + 3, w * 0.3, 3.2), Finish::Turned, 1, 0.7);
}

Figure pawn() {
    Figure f;
    addStand(f);
    addTunic(f, 17, 63, false);
    f.add(ellipse(50, 55, 7, 8), Finish::Turned, 2);
    // A steel helmet with its wide brim.
    QPainterPath dome;
    dome.moveTo(40, 50);
    dome.cubicTo(40, 38, 60, 38, 60, 50);
    dome.closeSubpath();
    f.add(dome, Finish::Turned);
    f.add(ellipse(50, 50, 15, 2.8), Finish::Turned, 0, 0.8);
    // The rifle held upright, its bayonet fixed.
    f.line(polyline({{66, 84}, {67, 32}}), 2.6, 1);
    f.line(polyline({{67, 32}, {67.3, 22}}), 1.2, 3);
    return f;
}

Figure knight() {
    Figure f;
    addStand(f);
    f.add(smoothPath({{32, 86}, {31, 73}, {34, 63}, {28, 58}, {19, 56}, {13, 52}, {12, 45}, {16, 39}, {24, 32},
                      {29, 24}, {32, 16}, {35, 9}, {39, 15}, {44, 10}, {47, 17}, {58, 22}, {67, 34}, {71, 50},
                      {72, 68}, {71, 86}}),
          Finish::Relief);
    // The bridle, the reins and the cropped mane.
    f.line(polyline({{14, 47}, {28, 47}, {36, 26}}), 1.2, 1);
    f.line(polyline({{28, 47}, {40, 62}, {56, 66}}), 1.2, 1);
    f.line(polyline({{47, 18}, {59, 24}, {67, 36}, {70, 52}}), 2.2, 3);
    f.add(ellipse(33, 28, 2.4, 2.1), Finish::Flat, 3, 0);
    f.add(ellipse(16, 43, 1.4, 1.4), Finish::Flat, 3, 0);
    return f;
}

Figure bishop() {
    Figure f;
    addStand(f);
    // A field gun: the trail to the left, the barrel up the diagonal, a spoked wheel.
    f.add(polygon({{26, 86}, {44, 66}, {52, 71}, {35, 86}}), Finish::Relief);
    QPainterPath barrel = lathe({{5.5, 0}, {5.5, 0.5}, {4.2, 42}, {5.2, 43}, {5.2, 47}});
    QTransform t;
    t.translate(49, 66);
    t.rotate(45);
    t.translate(-50, -47);
    f.add(t.map(barrel), Finish::Turned, 1);
    const QPointF hub(50, 70);
    f.add(ellipse(hub.x(), hub.y(), 15, 15).subtracted(ellipse(hub.x(), hub.y(), 11, 11)), Finish::Relief);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        f.line(polyline({hub, hub + QPointF(11.5 * std::cos(a), 11.5 * std::sin(a))}), 1.6, 0);
    }
    f.add(ellipse(hub.x(), hub.y(), 3.5, 3.5), Finish::Turned, 1, 0.6);
    return f;
}

Figure rook() {
    Figure f;
    addStand(f);
    f.add(polygon({{30, 86}, {70, 86}, {66, 38}, {34, 38}}), Finish::Relief);
    QPainterPath top = box(28, 22, 44, 17);
    for (double x : {36.0, 46.5, 57.0}) top = top.subtracted(box(x, 20, 7, 8));
    f.add(top, Finish::Relief);
    for (double y : {48.0, 60.0, 72.0}) f.line(polyline({{33, y}, {67, y}}), 0.8);
    f.add(box(47, 52, 6, 14, 3), Finish::Flat, 3, 0);
    return f;
}

Figure queen() {
    Figure f;
    addStand(f);
    addTunic(f, 21, 61, true);
    f.add(ellipse(50, 52, 7.5, 8.5), Finish::Turned, 2);
    // A bicorne worn across, a plume on top.
    f.add(smoothPath({{25, 44}, {34, 33}, {50, 27}, {66, 33}, {75, 44}, {50, 41}}), Finish::Relief);
    f.add(rotated(ellipse(50, 24, 4, 7), QPointF(50, 28), 0), Finish::Relief, 1, 0.7);
    return f;
}

Figure king() {
    Figure f;
    addStand(f);
    addTunic(f, 23, 59, true);
    f.add(ellipse(50, 50, 7.5, 8.5), Finish::Turned, 2);
    // A tall shako with its peak, a crown on it.
    f.add(polygon({{41, 44}, {40, 21}, {60, 21}, {59, 44}}), Finish::Relief);
    f.add(ellipse(50, 44, 12, 2.6), Finish::Turned, 0, 0.8);
    f.line(polyline({{41, 36}, {59, 36}}), 1.2, 1);
    f.add(polygon({{40, 22}, {39, 11}, {44.5, 16}, {50, 8}, {55.5, 16}, {61, 11}, {60, 22}}), Finish::Relief, 1, 0.8);
    return f;
}

} // namespace

PieceDesign warDesign() {
    PieceDesign d;
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    d.white.tones[0] = {QColor(224, 208, 162), 0.25, 14};
    d.white.tones[1] = {QColor(240, 214, 140), 0.8, 30, true};
    d.white.tones[2] = {QColor(240, 204, 168), 0.2, 12};
    d.white.tones[3] = {QColor(70, 56, 30)};
    d.white.outline = QColor(52, 42, 20);
    d.white.ambient = 0.55;
    d.black.tones[0] = {QColor(56, 62, 40), 0.35, 18};
    d.black.tones[1] = {QColor(84, 88, 84), 0.8, 30, true};
    d.black.tones[2] = {QColor(150, 112, 82), 0.2, 12};
    d.black.tones[3] = {QColor(190, 196, 160)};
    d.black.outline = QColor(12, 14, 6);
    d.black.rim = QColor(200, 206, 160, 70);
    d.black.ambient = 0.45;
    d.relief = 4;
    return d;
}
