// The tall French café pattern: slim stems on small bases, a horse's head
// on a collar for the knight, flared tops, balls for finials.
#include "piecedesigns.h"
#include "shapes.h"
#include "turnedparts.h"

namespace {

// The collar, y 56.25 to 59.75, takes in both the stem's top at 57 and the bottom of the ball at
// 57.5, so the three parts join without a gap.
Figure pawn() {
    Figure f;
    addPlinth(f, 20, 84);
    f.add(lathe({{4.5, 57}, {5, 64}, {8, 74}, {13.5, 82}, {15.5, 84}}));
    addCollar(f, 58, 11.5, 3.5);
    addBall(f, 46, 11.5);
    return f;
}

Figure knight() {
    Figure f;
    addPlinth(f, 21, 84);
    f.add(lathe({{9, 64}, {9.5, 70}, {12.5, 79}, {16, 84}}));
    f.add(smoothPath({{39, 66}, {38, 59}, {31, 55}, {22, 54}, {16, 50}, {17, 43}, {24, 36}, {30, 28}, {34, 21},
                      {37, 14}, {41, 19}, {49, 18}, {59, 23}, {66, 34}, {67, 49}, {63, 66}}),
          Finish::Relief);
    // Spans y 63 to 67 and so covers the seam where the head, ending at 66, overlaps the stem,
    // starting at 64. It is 32 wide against the head's 24 at the base.
    addCollar(f, 65, 16, 4);
    f.line(smoothPath({{47, 21}, {58, 27}, {63, 38}, {63.5, 50}, {61, 62}, {61.3, 62}, {63.8, 50}, {63.3, 38},
                       {58.3, 27}, {47.3, 21}}),
           1.1);
    f.add(ellipse(33.5, 30, 2.3, 2), Finish::Flat, 3, 0);
    f.add(ellipse(19.5, 47, 1.4, 1.4), Finish::Flat, 3, 0);
    return f;
}

Figure bishop() {
    Figure f;
    addPlinth(f, 20, 84);
    f.add(lathe({{5, 53}, {6, 62}, {9, 73}, {14, 82}, {16, 84}}));
    addCollar(f, 54, 12.5, 4);
    f.add(lathe({{1.5, 17}, {5.5, 22}, {9.5, 30}, {11, 38}, {9.5, 45}, {5.5, 50.5}}));
    addBall(f, 14.5, 3.6);
    f.line(polyline({{56, 25}, {45.5, 36}}), 1.6);
    return f;
}

Figure rook() {
    Figure f;
    addPlinth(f, 22, 84);
    f.add(lathe({{11, 40}, {11.5, 52}, {14, 72}, {18.5, 84}}));
    // A bowl flaring up to a crenellated rim.
    QPainterPath bowl = lathe({{18.5, 22}, {18.5, 29}, {14, 36}, {11, 41}});
    // The boxes reach above the rim at y = 22, so the notches open upwards and are 4.5 deep. They
    // leave teeth 7, 5.5, 5.5 and 7 wide.
    for (double x : {38.5, 48.0, 57.5}) bowl = bowl.subtracted(box(x, 20, 4, 6.5));
    f.add(bowl);
    addCollar(f, 41, 14.5, 3.5);
    return f;
}

// A crown of six notches on a cup, for the queen and the king.
QPainterPath crown(double top, double w) {
    // All widths scale with w while the height stays 13, so queen and king share one shape:
    // crown(24, 13) runs from y 24 to 37 and narrows from 13 to 7.15.
    QPainterPath cup = lathe({{w, top}, {w, top + 4}, {w * 0.72, top + 9}, {w * 0.55, top + 13}});
    // The ellipses are centred on the top edge, so only their lower halves bite, 2.8 deep.
    for (double x : {-0.6, 0.0, 0.6}) cup = cup.subtracted(ellipse(50 + x * w, top, w * 0.17, 2.8));
    return cup;
}

Figure queen() {
    Figure f;
    addPlinth(f, 22, 84);
    f.add(lathe({{5.5, 38}, {6.5, 48}, {10, 66}, {15.5, 80}, {18, 84}}));
    addCollar(f, 39.5, 12.5, 4);
    f.add(crown(24, 13));
    // The dome ends at 24.5, just below the crown's edge at 24, and so closes the cup from above.
    f.add(lathe({{3, 16}, {8.5, 20}, {11.5, 24.5}}), Finish::Turned, 0, 0.8);
    addBall(f, 14, 4);
    return f;
}

Figure king() {
    Figure f;
    addPlinth(f, 23, 84);
    f.add(lathe({{6, 35}, {7, 46}, {11, 64}, {16.5, 80}, {19, 84}}));
    addCollar(f, 36.5, 13, 4);
    addCollar(f, 32.5, 10, 3);
    f.add(crown(19, 14));
    f.add(lathe({{3.5, 11}, {9.5, 15}, {12.5, 19.5}}), Finish::Turned, 0, 0.8);
    // The cross's foot at y = 12 sinks one unit into the dome. Both boxes are centred on x = 50.
    f.add(box(47.8, 1, 4.4, 11, 0.6).united(box(44, 3.5, 12, 4, 0.6)), Finish::Relief);
    return f;
}

} // namespace

PieceDesign standardDesign() {
    PieceDesign d;
    // The list order gives the kind numbers, so it must stay pawn to king.
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    d.white.tones[0] = {QColor(240, 220, 184), 0.25, 18};
    d.white.tones[3] = {QColor(110, 70, 40)};
    d.white.outline = QColor(70, 44, 24);
    d.white.ambient = 0.55;
    d.black.tones[0] = {QColor(104, 38, 30), 0.45, 26};
    d.black.tones[3] = {QColor(232, 196, 170)};
    d.black.outline = QColor(34, 10, 8);
    d.black.rim = QColor(230, 160, 130, 70);
    d.black.ambient = 0.45;
    return d;
}
