// Slender tournament pieces: tall stems, crisp collars, a sleek knight.
#include "piecedesigns.h"
#include "shapes.h"
#include "turnedparts.h"

namespace {

// The parts overlap so no gap opens: the collar spans y 54.75 to 59.25 and takes in the stem's top
// at 56, and the ball, from 32 to 56, reaches into the collar. Move one and its neighbours must
// follow.
Figure pawn() {
    Figure f;
    addPlinth(f, 22, 80);
    f.add(lathe({{6.5, 56}, {8, 62}, {11.5, 70}, {17.5, 77}, {19.5, 80}}));
    addCollar(f, 57, 15, 4.5);
    addBall(f, 44, 12);
    return f;
}

// smoothPath closes every curve, so the mane runs down five points and back up 0.2 further right,
// a sliver that reads as one stroke.
Figure knight() {
    Figure f;
    addPlinth(f, 24, 80);
    f.add(smoothPath({{34, 82}, {33, 72}, {35, 63}, {30, 57}, {23, 54}, {17, 52}, {14, 47}, {16, 41}, {23, 34},
                      {29, 26}, {33, 19}, {37, 14}, {41, 9}, {43, 15}, {50, 15}, {60, 19}, {68, 29}, {72, 44},
                      {72, 62}, {70, 82}}),
          Finish::Relief);
    // The mane, the jaw and the face.
    f.line(smoothPath({{52, 18}, {63, 26}, {69, 40}, {69.5, 56}, {67, 76}, {67.2, 76}, {69.7, 56}, {69.2, 40},
                       {63.2, 26}, {52.2, 18}}),
           1.1);
    f.line(polyline({{36, 57}, {40, 52}, {41, 45}, {38, 39}}), 1.1);
    f.add(ellipse(34.5, 28, 2.4, 2.0), Finish::Flat, 3, 0);
    f.add(ellipse(19.5, 45, 1.5, 1.5), Finish::Flat, 3, 0);
    f.line(polyline({{15.5, 49}, {23, 50.5}}), 1);
    return f;
}

Figure bishop() {
    Figure f;
    addPlinth(f, 23, 80);
    f.add(lathe({{6.5, 53}, {8, 60}, {11.5, 69}, {17.5, 77}, {20, 80}}));
    addCollar(f, 54, 15, 4.5);
    addCollar(f, 49.5, 11, 3.2);
    f.add(lathe({{2, 20}, {7, 24}, {11.5, 31}, {13, 38.5}, {11.5, 44.5}, {7, 48.5}}));
    addBall(f, 17.5, 4);
    f.line(polyline({{58, 27.5}, {46.5, 39}}), 1.8);
    return f;
}

Figure rook() {
    Figure f;
    addPlinth(f, 25, 80);
    f.add(lathe({{17, 42}, {17.5, 50}, {19.5, 69}, {22.5, 80}}));
    addCollar(f, 42, 21, 4.5);
    QPainterPath crown = lathe({{22, 23}, {22, 39}});
    // The boxes start at y = 21, above the crown's edge at 23, so the notches are open at the top.
    // Cutting 36 to 44 and 56 to 64 leaves teeth 8, 12 and 8 wide.
    for (double x : {36.0, 56.0}) crown = crown.subtracted(box(x, 21, 8, 8.5));
    f.add(crown);
    return f;
}

Figure queen() {
    Figure f;
    addPlinth(f, 24, 80);
    f.add(lathe({{7, 40}, {8.5, 50}, {12.5, 65}, {18.5, 76}, {21, 80}}));
    addCollar(f, 43, 14, 4.5);
    addCollar(f, 38.5, 10.5, 3.2);
    // The coronet: a flared cup with a ball on each point.
    QPainterPath cup = lathe({{17, 25}, {14, 29}, {10, 33}, {8.5, 37}});
    for (double x : {37.5, 45.8, 54.2, 62.5}) cup = cup.subtracted(ellipse(x, 24.5, 3, 3.6));
    f.add(cup);
    // One ball stands at each end of the cup and one between each pair of notches: 41.7 is about
    // midway between 37.5 and 45.8.
    for (double x : {33.5, 41.7, 50.0, 58.3, 66.5}) f.add(ellipse(x, 23, 3, 3), Finish::Turned, 0, 0.8);
    addBall(f, 16.5, 5);
    return f;
}

Figure king() {
    Figure f;
    addPlinth(f, 25, 80);
    f.add(lathe({{7, 37}, {8.5, 47}, {13, 64}, {19, 76}, {22, 80}}));
    addCollar(f, 40, 14.5, 4.5);
    addCollar(f, 35.5, 11, 3.2);
    f.add(lathe({{15, 22}, {13.5, 25}, {10.5, 29}, {8.5, 34}}));
    f.add(lathe({{5, 17.5}, {12.5, 20}, {15, 22}}), Finish::Turned, 0, 0.8);
    // The boxes are united so that the cross has one outline; its foot at 18.5 sinks into the
    // dome, which starts at 17.5.
    f.add(box(47, 2.5, 6, 16, 0.8).united(box(41.5, 7, 17, 5.5, 0.8)), Finish::Relief);
    return f;
}

} // namespace

PieceDesign proDesign() {
    PieceDesign d;
    // The order gives the kind number, pawn 0 to king 5; whiteKnight in resourcepainter.cpp relies
    // on figure(1) being the knight.
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    d.white.tones[0] = {QColor(240, 212, 156), 0.22, 16};
    d.white.tones[3] = {QColor(92, 60, 30)};
    d.white.outline = QColor(58, 38, 20);
    d.white.ambient = 0.55;
    d.black.tones[0] = {QColor(70, 58, 50), 0.5, 28};
    d.black.tones[3] = {QColor(190, 170, 150)};
    d.black.outline = QColor(16, 12, 10);
    d.black.rim = QColor(150, 132, 112, 90);
    d.black.ambient = 0.45;
    return d;
}
