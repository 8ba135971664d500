// Treasure: chessmen of worked gold and blackened silver, each set with
// stones, on beaded bases.
#include "piecedesigns.h"
#include "shapes.h"
#include "turnedparts.h"

namespace {

// Tone 2 is the stones' colour, which treasureDesign sets to red for White and blue for Black.
void addGem(Figure& f, double cx, double cy, double r) { f.add(ellipse(cx, cy, r, r), Finish::Turned, 2, 0.7); }

// A base with a row of beads round its foot.
void addBeadedBase(Figure& f, double halfWidth, double top) {
    addPlinth(f, halfWidth, top);
    // Places seven beads, the outer ones 4 inside the edge: for halfWidth 23 they run from x 31 to
    // 69, about 6.33 apart. The limit lies 0.1 past the last bead so that rounding cannot drop it.
    // halfWidth must be greater than 4, since at 4 the step is zero and the loop would not end.
    for (double x = 50 - halfWidth + 4; x <= 50 + halfWidth - 3.9; x += (2 * halfWidth - 8) / 6)
        f.add(ellipse(x, 91, 2.3, 2.3), Finish::Turned, 0, 0.5);
}

Figure pawn() {
    Figure f;
    addBeadedBase(f, 23, 79);
    f.add(lathe({{6, 58}, {7, 63}, {11, 71}, {18, 77}, {20, 79}}));
    addCollar(f, 58, 15, 5);
    addBall(f, 45, 12);
    addGem(f, 50, 46, 4.2);
    return f;
}

Figure knight() {
    Figure f;
    addBeadedBase(f, 25, 79);
    f.add(smoothPath({{33, 80}, {33, 71}, {35, 62}, {29, 57}, {21, 55}, {15, 52}, {13, 46}, {16, 40}, {24, 33},
                      {30, 25}, {34, 17}, {36, 10}, {41, 15}, {45, 9}, {48, 16}, {60, 20}, {69, 31}, {73, 47},
                      {72, 64}, {70, 80}}),
          Finish::Relief);
    // A jewelled bridle and a stone for the eye.
    f.line(polyline({{18, 50}, {34, 36}, {47, 22}}), 1.4, 1);
    // The stones lie on the bridle's line: on its first stretch, x = 22 gives y = 46.5. Move the
    // line and these points must move too.
    for (QPointF at : {QPointF(22, 46.5), QPointF(34, 36), QPointF(43, 26.5)}) addGem(f, at.x(), at.y(), 2.3);
    f.add(ellipse(32, 27, 2.4, 2.2), Finish::Flat, 3, 0);
    f.line(smoothPath({{52, 19}, {64, 28}, {69.5, 44}, {69, 62}, {67, 76}, {67.3, 76}, {69.3, 62}, {69.8, 44},
                       {64.3, 28}, {52.3, 19}}),
           1.1);
    return f;
}

Figure bishop() {
    Figure f;
    addBeadedBase(f, 23, 79);
    f.add(lathe({{6, 53}, {7, 59}, {11, 69}, {18, 77}, {20, 79}}));
    addCollar(f, 53, 15, 5);
    f.add(lathe({{2, 19}, {7.5, 23}, {12.5, 31}, {14, 39}, {12, 46}, {7, 50}}));
    f.line(polyline({{57, 26}, {43, 40}}), 1.4, 3);
    // Set over the middle of the cut, whose line passes about 2 units from the stone's centre.
    addGem(f, 50, 36, 3.6);
    addBall(f, 16.5, 4.2);
    return f;
}

Figure rook() {
    Figure f;
    addBeadedBase(f, 26, 79);
    f.add(lathe({{18, 42}, {18.5, 50}, {20, 68}, {23, 79}}));
    QPainterPath crown = lathe({{23, 23}, {23, 40}});
    // The notches are 6 deep from the edge at 23 and leave two narrow teeth, 3.5 wide, between
    // broad ones of 9.
    for (double x : {36.0, 46.5, 57.0}) crown = crown.subtracted(box(x, 21, 7, 8));
    f.add(crown);
    // Spans y 39.5 to 44.5 and covers the joint between the crown's bottom at 40 and the tower's
    // top at 42.
    addCollar(f, 42, 22, 5);
    // A band of stones round the tower.
    for (double x : {40.0, 50.0, 60.0}) addGem(f, x, 58, 3.2);
    return f;
}

Figure queen() {
    Figure f;
    addBeadedBase(f, 25, 79);
    f.add(lathe({{7, 42}, {8.5, 51}, {12.5, 65}, {19, 76}, {22, 79}}));
    addCollar(f, 43, 15, 5);
    // A tiara: a band with tall points, a pearl on each.
    f.add(polygon({{32, 41}, {30, 24}, {38, 32}, {41, 19}, {46, 30}, {50, 15}, {54, 30}, {59, 19}, {62, 32},
                   {70, 24}, {68, 41}}));
    // Each pearl is centred one unit above its point; the tallest point, in the middle, gets a
    // stone instead.
    for (QPointF at : {QPointF(30, 23), QPointF(41, 18), QPointF(59, 18), QPointF(70, 23)})
        f.add(ellipse(at.x(), at.y(), 2.6, 2.6), Finish::Turned, 0, 0.7);
    addGem(f, 50, 14, 3.4);
    addGem(f, 50, 35, 3.4);
    return f;
}

Figure king() {
    Figure f;
    addBeadedBase(f, 26, 79);
    f.add(lathe({{7, 42}, {8.5, 51}, {13, 65}, {19.5, 76}, {22.5, 79}}));
    addCollar(f, 43, 15.5, 5);
    // A crown of arches over its band, the orb and cross above.
    QPainterPath crown = lathe({{16, 24}, {16, 40}});
    // The ellipses are centred on the top edge and cut 6 deep, to y = 30, which leaves the band
    // below whole for the stones at 35.
    crown = crown.subtracted(ellipse(42, 24, 3.5, 6)).subtracted(ellipse(58, 24, 3.5, 6));
    f.add(crown);
    for (double x : {40.0, 50.0, 60.0}) addGem(f, x, 35, 2.6);
    // The orb reaches down to 24.5, just into the crown, and the cross's foot at 15 sinks into the
    // orb, whose top is at 13.5.
    addBall(f, 19, 5.5);
    f.add(box(47.5, 2, 5, 13, 0.6).united(box(43, 5.5, 14, 4.5, 0.6)), Finish::Relief);
    return f;
}

} // namespace

PieceDesign treasureDesign() {
    PieceDesign d;
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    // The two metal tones set a fourth value, which the stones and the line colour leave at its
    // default. Ambient is not set here, unlike in the other designs.
    d.white.tones[0] = {QColor(240, 194, 78), 0.8, 26, true};
    d.white.tones[1] = {QColor(250, 238, 200), 0.9, 40, true};
    d.white.tones[2] = {QColor(206, 24, 46), 1.0, 40};
    d.white.tones[3] = {QColor(110, 62, 8)};
    d.white.outline = QColor(88, 50, 6);
    d.black.tones[0] = {QColor(96, 102, 116), 0.8, 26, true};
    d.black.tones[1] = {QColor(60, 64, 76), 0.9, 40, true};
    d.black.tones[2] = {QColor(40, 96, 220), 1.0, 40};
    d.black.tones[3] = {QColor(210, 216, 230)};
    d.black.outline = QColor(12, 14, 20);
    d.black.rim = QColor(200, 206, 220, 70);
    return d;
}
