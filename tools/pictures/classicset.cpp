// The figures of printed diagrams: flat, boldly inked, black pieces solid
// with their inner lines in white.
#include "piecedesigns.h"
#include "shapes.h"

namespace {

// Centred on x = 50, from y = 83 to 93; a halfWidth of 24 spans 26..74.
void addBar(Figure& f, double halfWidth) { f.add(box(50 - halfWidth, 83, 2 * halfWidth, 10, 2.5), Finish::Flat); }

Figure pawn() {
    Figure f;
    addBar(f, 24);
    f.add(lathe({{8, 45}, {10.5, 54}, {16, 70}, {21, 83}}), Finish::Flat);
    f.add(ellipse(50, 37, 11, 11), Finish::Flat);
    return f;
}

Figure knight() {
    Figure f;
    // There is no addBar here: the outline itself runs down to y = 93, level with the bars of the
    // other pieces.
    f.add(smoothPath({{24, 93}, {24, 93}, {26, 80}, {33, 69}, {40, 61}, {31, 62}, {22, 66}, {15, 62}, {14, 54},
                      {23, 44}, {30, 34}, {33, 25}, {36, 17}, {40, 11}, {45, 17}, {55, 17}, {67, 24}, {76, 40},
                      {80, 60}, {80, 93}, {80, 93}}),
          Finish::Flat);
    // The mane runs down and comes back 0.3 units to the right, so the two strokes, 2 units wide,
    // merge into one line.
    f.line(smoothPath({{48, 19}, {62, 27}, {70, 42}, {73, 62}, {73, 88}, {73.3, 88}, {73.3, 62}, {70.3, 42},
                       {62.3, 27}, {48.3, 19}}),
           2);
    // Tone 3 contrasts with the body on either side, and weight 0 keeps paintFigure from inking an
    // edge around so small a part.
    f.add(ellipse(35, 31, 3, 2.6), Finish::Flat, 3, 0);
    f.add(ellipse(19, 58, 1.8, 1.8), Finish::Flat, 3, 0);
    f.line(polyline({{27, 88}, {77, 88}}), 2);
    return f;
}

Figure bishop() {
    Figure f;
    addBar(f, 25);
    f.add(lathe({{8, 61}, {9.5, 69}, {14, 78}, {16.5, 83}}), Finish::Flat);
    f.add(lathe({{1.5, 19}, {8, 24}, {14.5, 33}, {16, 43}, {13.5, 53}, {8, 59.5}, {9.5, 62}}), Finish::Flat);
    f.add(ellipse(50, 16, 4.5, 4.5), Finish::Flat);
    f.line(polyline({{50, 32}, {50, 48}}), 2.2);
    f.line(polyline({{43, 40}, {57, 40}}), 2.2);
    f.line(polyline({{38, 66}, {62, 66}}), 2);
    return f;
}

Figure rook() {
    Figure f;
    addBar(f, 26);
    f.add(box(30, 40, 40, 44), Finish::Flat);
    QPainterPath top = box(25, 21, 50, 20);
    // The notches start at y = 19, above the block's top at 21, so they cut right through its
    // upper edge and go 5.5 units deep. They leave battlements 9, 5.5, 5.5 and 9 units wide.
    for (double x : {34.0, 46.5, 59.0}) top = top.subtracted(box(x, 19, 7, 8.5));
    f.add(top, Finish::Flat);
    f.line(polyline({{30, 47}, {70, 47}}), 2);
    f.line(polyline({{30, 76}, {70, 76}}), 2);
    return f;
}

Figure queen() {
    Figure f;
    addBar(f, 27);
    // Five points over a waisted body, a ball on each point.
    f.add(polygon({{29, 83}, {24, 48}, {18, 26}, {35, 52}, {36, 22}, {45, 50}, {50, 19}, {55, 50}, {64, 22},
                   {65, 52}, {82, 26}, {76, 48}, {71, 83}}),
          Finish::Flat);
    // Each ball sits 2 or 2.5 units above its point and is added after the body, so it covers the
    // tip.
    for (QPointF at : {QPointF(18, 24), QPointF(36, 20), QPointF(50, 16.5), QPointF(64, 20), QPointF(82, 24)})
        f.add(ellipse(at.x(), at.y(), 4.5, 4.5), Finish::Flat);
    f.line(polyline({{27, 70}, {73, 70}}), 2);
    return f;
}

Figure king() {
    Figure f;
    addBar(f, 28);
    f.add(box(47.3, 5, 5.4, 30, 1), Finish::Flat);
    f.add(box(41, 11, 18, 5.4, 1), Finish::Flat);
    f.add(smoothPath({{28, 83}, {28, 83}, {24, 64}, {19, 50}, {24, 38}, {36, 36}, {47, 44}, {50, 38}, {53, 44},
                      {64, 36}, {76, 38}, {81, 50}, {76, 64}, {72, 83}, {72, 83}}),
          Finish::Flat);
    f.line(polyline({{50, 44}, {50, 70}}), 2);
    f.line(polyline({{27, 70}, {73, 70}}), 2);
    return f;
}

} // namespace

PieceDesign classicDesign() {
    PieceDesign d;
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    // With no specular and an ambient of 1, shade returns the colour unchanged, which gives the
    // flat print look. The figures here use tones 0 and 3, so 1 and 2 stay unset.
    d.white.tones[0] = {QColor(255, 255, 252), 0, 1};
    d.white.tones[3] = {QColor(14, 14, 14)};
    d.white.outline = QColor(10, 10, 10);
    d.white.ambient = 1;
    d.black.tones[0] = {QColor(26, 26, 28), 0, 1};
    d.black.tones[3] = {QColor(250, 250, 250)};
    d.black.outline = QColor(6, 6, 6);
    d.black.ambient = 1;
    d.outline = 1.25;
    // This also sets the least line width in paintFigure: in a 48-pixel cell 1.2 * 0.9 * 100 / 48
    // = 2.25 grid units, so lines of weight 2 are widened to that.
    d.edges = 0.9;
    return d;
}
