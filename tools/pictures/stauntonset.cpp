// The broad original pattern: heavy bases, deep collars, an arched knight
// with a carved mane, a cut mitre and a crown with a flared cross.
#include "piecedesigns.h"
#include "shapes.h"
#include "turnedparts.h"

namespace {

// The ball's lower edge at y = 56 meets the middle of the collar, which spans 53.25 to 58.75 and
// also takes in the stem's top at 55.
Figure pawn() {
    Figure f;
    addPlinth(f, 27, 77);
    f.add(lathe({{7.5, 55}, {9, 60}, {13.5, 68}, {21, 75}, {23, 77}}));
    addCollar(f, 56, 17.5, 5.5);
    addBall(f, 42.5, 13.5);
    return f;
}

Figure knight() {
    Figure f;
    addPlinth(f, 28, 77);
    f.add(smoothPath({{30, 78}, {30.5, 69}, {33, 62}, {27, 58}, {19, 57}, {12, 55}, {9, 50}, {11, 43}, {17, 36},
                      {23, 28}, {27, 21}, {29, 15}, {31, 9}, {35, 14}, {39, 8}, {43, 14}, {54, 16}, {65, 23},
                      {73, 36}, {77, 52}, {76, 68}, {73, 78}}),
          Finish::Relief);
    // The mane in carved locks along the crest.
    for (int i = 0; i < 6; ++i) {
        // t runs from 0 to 1 along the crest, from (50, 19) to (66, 69); the squared term bends
        // the line so that it moves right ever more slowly.
        const double t = i / 5.0, x = 50 + 22 * t - 6 * t * t, y = 19 + 50 * t;
        // Each lock is an open hook 8 high, and the locks start 10 apart, which leaves 2 between
        // them.
        f.line(polyline({{x - 4, y - 1}, {x + 1.5, y + 3}, {x - 2, y + 7}}), 1.1);
    }
    // The jaw goes up and returns almost on itself, because smoothPath would otherwise close it
    // into a wide loop.
    f.line(smoothPath({{34, 61}, {38, 55}, {38.5, 47}, {34.5, 41}, {34.6, 41}, {38.7, 47}, {38.2, 55}, {34.2, 61}}), 1.2);
    f.add(ellipse(30, 26.5, 2.6, 2.2), Finish::Flat, 3, 0);
    f.add(ellipse(14.5, 47, 1.6, 1.8), Finish::Flat, 3, 0);
    f.line(polyline({{10, 52}, {19, 52.5}}), 1.1);
    return f;
}

Figure bishop() {
    Figure f;
    addPlinth(f, 27, 77);
    f.add(lathe({{7.5, 52}, {9, 57}, {13, 66}, {20.5, 75}, {23, 77}}));
    addCollar(f, 53, 17.5, 5.5);
    QPainterPath mitre = lathe({{2, 19}, {9, 23}, {15, 31}, {16.5, 39}, {14.5, 46}, {9, 50.5}});
    // The cut is a real slot in the shape, not a line drawn on it. Its upper end lies outside the
    // mitre, so it opens at the right edge and stops inside, left of the middle.
    mitre = mitre.subtracted(polygon({{60, 22}, {63.5, 25.5}, {49, 39.5}, {46.5, 37}}));
    f.add(mitre);
    addBall(f, 16, 4.6);
    return f;
}

Figure rook() {
    Figure f;
    addPlinth(f, 29, 79);
    f.add(lathe({{19.5, 38}, {20, 50}, {22, 68}, {25.5, 79}}));
    addCollar(f, 38, 24.5, 5.5);
    QPainterPath crown = lathe({{23.5, 21}, {23.5, 35.5}});
    // The notches open through the top edge at 21 and go down to 26.5, leaving teeth 9, 5.5, 5.5
    // and 9 wide.
    for (double x : {35.5, 47.0, 58.5}) crown = crown.subtracted(box(x, 19, 6, 7.5));
    f.add(crown);
    return f;
}

Figure queen() {
    Figure f;
    addPlinth(f, 28, 77);
    f.add(lathe({{7.5, 38}, {9.5, 48}, {14, 62}, {21, 74}, {24, 77}}));
    addCollar(f, 41, 16.5, 5.5);
    addCollar(f, 36.5, 12.5, 4);
    // A coronet of seven points over a flared cup.
    std::vector<QPointF> rim;
    // Even steps are tips at 19.5 and odd ones valleys at 27, so 13 points from x 32 to 68 give
    // seven tips, the middle one at x = 50.
    for (int i = 0; i <= 12; ++i) rim.push_back({32 + 3 * i, i % 2 ? 27.0 : 19.5});
    // The last four points form the cup, in mirrored pairs about x = 50; polygon closes the
    // outline back to the first tip.
    rim.push_back({65, 28.5});
    rim.push_back({59, 34.5});
    rim.push_back({41, 34.5});
    rim.push_back({35, 28.5});
    f.add(polygon(rim), Finish::Turned);
    addBall(f, 17, 4.5);
    return f;
}

Figure king() {
    Figure f;
    addPlinth(f, 29, 77);
    f.add(lathe({{7.5, 35}, {9.5, 45}, {14, 61}, {21.5, 74}, {25, 77}}));
    addCollar(f, 38, 16.5, 5.5);
    addCollar(f, 33.5, 12.5, 4);
    f.add(lathe({{16.5, 20}, {15.5, 23}, {12, 27.5}, {10, 31.5}}));
    // The dome ends with half width 16.5 at y = 20, exactly where the cup above begins, so their
    // edges meet.
    f.add(lathe({{6, 14.5}, {14, 17.5}, {16.5, 20}}), Finish::Turned, 0, 0.8);
    // The cross, its arms flared at the ends.
    f.add(polygon({{47.8, 14}, {46.5, 9.5}, {43, 10.8}, {43, 5.2}, {46.5, 6.5}, {47.2, 2}, {52.8, 2}, {53.5, 6.5},
                   {57, 5.2}, {57, 10.8}, {53.5, 9.5}, {52.2, 14}}),
          Finish::Relief);
    return f;
}

} // namespace

PieceDesign stauntonDesign() {
    PieceDesign d;
    d.figure = byKind({pawn, knight, bishop, rook, queen, king});
    d.white.tones[0] = {QColor(252, 244, 222), 0.3, 22};
    d.white.tones[3] = {QColor(90, 76, 56)};
    d.white.outline = QColor(44, 38, 30);
    d.white.ambient = 0.6;
    d.black.tones[0] = {QColor(52, 50, 54), 0.6, 34};
    d.black.tones[3] = {QColor(196, 192, 186)};
    d.black.outline = QColor(10, 10, 12);
    d.black.rim = QColor(170, 170, 176, 80);
    d.black.ambient = 0.5;
    // The other three designs leave this value at its default.
    d.outline = 1.1;
    return d;
}
