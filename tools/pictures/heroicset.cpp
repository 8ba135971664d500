// Armoured heroes seen from the front, from the shoulders up: a shield
// bearer, a barded horse, a knight in a pointed helm, a keep with its
// pennant, a queen in a winged helm and a king in a crowned great helm.
#include "piecedesigns.h"
#include "shapes.h"
#include "turnedparts.h"

namespace {

// Shoulders in plate, pauldrons rounded, from y = top down to the base.
void addShoulders(Figure& f, double w, double top) {
    // The half width w sets each x of the outline. With the pawn's w = 19 and top = 58 the points
    // are widest at y = 67, from x = 31 to 69, and draw in to 34.8 and 65.2 at y = 82.
    f.add(smoothPath({{50 - w * 0.8, 82}, {50 - w * 0.8, 82}, {50 - w, top + 9}, {50 - w * 0.7, top},
                      {50 + w * 0.7, top}, {50 + w, top + 9}, {50 + w * 0.8, 82}, {50 + w * 0.8, 82}}),
          Finish::Relief);
    f.line(polyline({{50 - w * 0.55, top + 5}, {50 - w * 0.6, 80}}), 1);
    f.line(polyline({{50 + w * 0.55, top + 5}, {50 + w * 0.6, 80}}), 1);
}

Figure pawn() {
    Figure f;
    // The 82 must match the y at which addShoulders ends its outline, or the bust no longer meets
    // its plinth.
    addPlinth(f, 21, 82);
    addShoulders(f, 19, 58);
    f.add(ellipse(50, 48, 10.5, 11), Finish::Turned);
    f.add(ellipse(50, 50, 15, 3.2), Finish::Turned, 1, 0.8);
    f.line(polyline({{50, 51}, {50, 57}}), 1.6);
    // A round shield with a boss.
    f.add(ellipse(50, 70, 12, 12), Finish::Turned);
    // Ring and boss share the shield's centre (50, 70). The shield's radius of 12 makes it reach
    // from the shoulder line at y = 58 down to 82.
    f.add(ellipse(50, 70, 8, 8), Finish::Turned, 2, 0.6);
    f.add(ellipse(50, 70, 3.4, 3.4), Finish::Turned, 1, 0.6);
    return f;
}

Figure knight() {
    Figure f;
    addPlinth(f, 24, 82);
    // The horse faces left, muzzle at x = 13. Its outline ends at y = 83, one unit past the
    // plinth's 82, so the two overlap.
    f.add(smoothPath({{33, 83}, {32, 72}, {34, 63}, {29, 58}, {21, 56}, {15, 53}, {13, 47}, {16, 41}, {23, 34},
                      {29, 26}, {33, 19}, {36, 12}, {40, 17}, {50, 16}, {61, 21}, {69, 32}, {72, 48}, {72, 64},
                      {70, 83}}),
          Finish::Relief);
    // The chamfron down the face and the plume on the poll.
    f.add(polygon({{15, 46}, {22, 37}, {33, 22}, {40, 24}, {33, 38}, {24, 50}, {17, 51}}), Finish::Relief, 1, 0.8);
    // The pivot lies 6 units below the ellipse's centre, so the turn shifts the plume 3 units
    // sideways as well as tilting it. Upright its tip would be at y = -1, turned it is near 0.8.
    f.add(rotated(ellipse(50, 9, 5, 10), QPointF(50, 15), 30), Finish::Relief, 2, 0.8);
    f.add(ellipse(36.5, 30, 2.4, 2.1), Finish::Flat, 3, 0);
    for (double y : {62.0, 70.0, 78.0}) f.line(polyline({{35, y}, {70, y + 1}}), 0.9);
    return f;
}

Figure bishop() {
    Figure f;
    addPlinth(f, 22, 82);
    addShoulders(f, 22, 60);
    f.add(smoothPath({{38, 61}, {37, 45}, {41, 30}, {50, 11}, {50, 11}, {59, 30}, {63, 45}, {62, 61}}), Finish::Turned);
    f.line(polyline({{41, 42}, {59, 42}}), 2.2);
    f.line(polyline({{50, 42}, {50, 57}}), 1.2);
    // The collar spans y = 60 to 64 and is wider than the helm, so it covers the helm's lower edge
    // at y = 61.
    f.add(box(36, 60, 28, 4, 1), Finish::Turned, 1, 0.7);
    return f;
}

Figure rook() {
    Figure f;
    addPlinth(f, 25, 82);
    f.add(lathe({{18, 40}, {18.5, 60}, {20.5, 82}}), Finish::Turned);
    QPainterPath top = lathe({{22.5, 26}, {22.5, 40}});
    // Each gap starts at y = 24, two units above the wall's edge at 26, so the cut is open at the
    // top and 5.5 deep. The gaps' centres 38.5, 50 and 61.5 keep the wall symmetric.
    for (double x : {35.0, 46.5, 58.0}) top = top.subtracted(box(x, 24, 7, 7.5));
    f.add(top);
    f.add(box(47.5, 52, 5, 13, 2), Finish::Flat, 3, 0);
    f.line(polyline({{50, 26}, {50, 5}}), 1.6);
    f.add(polygon({{51, 5}, {67, 9.5}, {51, 14}}), Finish::Relief, 2, 0.7);
    return f;
}

Figure queen() {
    Figure f;
    addPlinth(f, 22, 82);
    addShoulders(f, 20, 62);
    // Wings on the helm, a coronet above it.
    for (int side : {-1, 1}) {
        // The sign of side mirrors the wing about x = 50: its tip falls at x = 26 for -1 and at 74
        // for 1.
        QPainterPath wing = polygon({{50.0 + side * 9, 44}, {50.0 + side * 24, 22}, {50.0 + side * 22, 32},
                                     {50.0 + side * 28, 30}, {50.0 + side * 21, 41}, {50.0 + side * 25, 42},
                                     {50.0 + side * 12, 52}});
        f.add(wing, Finish::Relief, 1, 0.8);
    }
    // The helm comes after the wings so that it lies over their inner corners, 9 units from the
    // middle.
    f.add(ellipse(50, 46, 11.5, 13), Finish::Turned);
    f.add(polygon({{40, 35}, {39, 24}, {44.5, 29}, {50, 20}, {55.5, 29}, {61, 24}, {60, 35}}), Finish::Relief, 1, 0.8);
    f.line(polyline({{43, 47}, {57, 47}}), 2);
    return f;
}

Figure king() {
    Figure f;
    addPlinth(f, 24, 82);
    addShoulders(f, 24, 58);
    f.add(box(37, 27, 26, 33, 5), Finish::Turned);
    f.line(polyline({{40, 39}, {60, 39}}), 2.4);
    f.line(polyline({{50, 41}, {50, 56}}), 1.3);
    for (double y : {46.0, 51.0}) f.line(polyline({{44, y}, {45, y}}), 1.2);
    // The crown is one unit wider than the helm on each side and its foot at y = 29 overlaps the
    // helm's top at 27.
    f.add(polygon({{36, 29}, {35, 15}, {41.5, 21}, {50, 12}, {58.5, 21}, {65, 15}, {64, 29}}), Finish::Relief, 1, 0.8);
    // Uniting the two bars gives one path, so no edge crosses the cross where they meet.
    f.add(box(47.5, 1, 5, 13, 0.6).united(box(43.5, 4, 13, 4.5, 0.6)), Finish::Relief, 1);
    return f;
}

} // namespace

PieceDesign heroicDesign() {
    PieceDesign d;
    // The order stands for the piece kind, pawn first and king last, as in the columns of the
    // sheet.
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    // The index is the tone number the figures pass: 0 for plate, 1 for trim, 2 for shield ring,
    // plume and pennant, 3 for the horse's eye and the keep's opening.
    d.white.tones[0] = {QColor(226, 230, 236), 0.8, 26, true};
    d.white.tones[1] = {QColor(240, 196, 84), 0.8, 30, true};
    d.white.tones[2] = {QColor(200, 40, 44), 0.4, 20};
    d.white.tones[3] = {QColor(36, 32, 48)};
    d.white.outline = QColor(40, 34, 56);
    d.black.tones[0] = {QColor(78, 72, 96), 0.8, 26, true};
    d.black.tones[1] = {QColor(176, 120, 60), 0.8, 30, true};
    d.black.tones[2] = {QColor(130, 26, 34), 0.4, 20};
    d.black.tones[3] = {QColor(14, 10, 20)};
    d.black.outline = QColor(10, 8, 16);
    // The fourth value is alpha, 70 of 255, so the rim is a faint light. It is set for the dark
    // side alone.
    d.black.rim = QColor(200, 190, 230, 70);
    d.relief = 4;
    return d;
}
