/*
 * Paints two clock faces from filled polygons laid out in logical units and stretched to the given
 * area. The digital face uses a field of 311 x 160 and splits each time into six digits, whose
 * segments are looked up in a table. The analog face uses a field of 240 x 120 for two dials, one
 * painted per call. Both place their small square marks through DrawRaisedMark. No state is kept
 * between calls, but the painter comes back with its pen and brush changed.
 */
#include "board2d/clockdrawing.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <vector>

namespace {

using Shape = std::vector<QPointF>;

// Segments of a digit box 40 x 66.
const Shape kTop{{0, 1}, {40, 1}, {33, 8}, {7, 8}};
// Upper side segments end at y = 31 and lower ones start at 33, so a thin gap stays between them.
// The slanted ends match the slants of the neighbouring segments.
const Shape kUpperLeft{{0, 3}, {0, 31}, {7, 24}, {7, 10}};
const Shape kUpperRight{{33, 10}, {40, 3}, {40, 31}, {33, 24}};
const Shape kLowerLeft{{0, 33}, {0, 64}, {7, 57}, {7, 40}};
const Shape kLowerRight{{40, 33}, {33, 40}, {33, 57}, {40, 64}};
const Shape kBottom{{0, 66}, {7, 59}, {33, 59}, {40, 66}};
const Shape kMiddle{{2, 32}, {6, 36}, {34, 36}, {38, 32}, {34, 28}, {6, 28}};

// Returns the shapes to fill for one digit. A value outside 0 to 9 gives an empty list and so a
// blank place: 100 hours would ask for digit 10 in the tens.
const std::vector<const Shape*>& digitSegments(int d) {
    static const std::vector<const Shape*> digits[10] = {
        {&kTop, &kUpperLeft, &kUpperRight, &kLowerLeft, &kLowerRight, &kBottom},
        {&kUpperRight, &kLowerRight},
        {&kTop, &kUpperRight, &kLowerLeft, &kBottom, &kMiddle},
        {&kTop, &kUpperRight, &kLowerRight, &kBottom, &kMiddle},
        {&kUpperLeft, &kUpperRight, &kLowerRight, &kMiddle},
        {&kTop, &kUpperLeft, &kMiddle, &kLowerRight, &kBottom},
        {&kTop, &kUpperLeft, &kMiddle, &kLowerLeft, &kLowerRight, &kBottom},
        {&kTop, &kUpperRight, &kLowerRight},
        {&kTop, &kUpperLeft, &kUpperRight, &kLowerLeft, &kLowerRight, &kBottom, &kMiddle},
        {&kTop, &kUpperLeft, &kUpperRight, &kLowerRight, &kBottom, &kMiddle},
    };
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<const Shape*> none;
    return d >= 0 && d <= 9 ? digits[d] : none;
}

// Logical points scaled to the area with integer division, then offset.
QPolygonF scaled(const Shape& s, double dx, double dy, int width, int height, int logicalW, int logicalH) {
    QPolygonF out;
    for (const QPointF& pt : s)
        out << QPointF(static_cast<int>((pt.x() + dx) * width / logicalW),
                       static_cast<int>((pt.y() + dy) * height / logicalH));
    return out;
}

// For a digit at x = 58, y = 10 in an area of 622 x 320, the segment point (40, 1) becomes (98 *
// 622 / 311, 11 * 320 / 160) = (196, 22).
void drawDigit(QPainter& p, int d, int x, int y, int width, int height, const QColor& c) {
    p.setBrush(c);
    for (const Shape* seg : digitSegments(d)) p.drawPolygon(scaled(*seg, x, y, width, height, 311, 160));
}

} // namespace

// Sets its own pen and brushes and doesn't restore them, so a caller has to choose its brush again
// before filling anything else.
void DrawRaisedMark(QPainter& p, double x, double y, int n, double sx, double sy) {
    const double half = n / 2.0, bevel = (n + 1) / 2;
    const double l = x - half * sx, t = y - half * sy, r = x + half * sx, b = y + half * sy;
    const double L = x - bevel * sx, T = y - bevel * sy, R = x + bevel * sx, B = y + bevel * sy;
    p.setPen(Qt::NoPen);
    p.setBrush(kClockLightGrey);
    p.drawRect(QRectF(l, t, r - l, b - t));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(L, B), QPointF(L, T), QPointF(R, T), QPointF(r, t), QPointF(l, t), QPointF(l, b)}));
    p.setBrush(kClockDarkGrey);
    p.drawPolygon(QPolygonF({QPointF(R, T), QPointF(R, B), QPointF(L, B), QPointF(l, b), QPointF(r, b), QPointF(r, t)}));
}

void DrawDigitalClock(QPainter& p, int width, int height, const ClockTime& upper, const ClockTime& lower,
                      bool flipped) {
    p.setPen(Qt::NoPen);
    p.fillRect(0, 0, width, height, kClockBlue);
    // Left edges of the digits, in pairs for hours, minutes and seconds.
    const int xs[6] = {13, 58, 115, 160, 215, 260};
    auto row = [&](const ClockTime& t, int y, const QColor& c) {
        const int values[3] = {t.hours, t.minutes, t.seconds};
        for (int i = 0; i < 3; ++i) {
            // Tens, then units: 47 minutes draw 4 at x = 115 and 7 at x = 160.
            drawDigit(p, values[i] / 10, xs[2 * i], y, width, height, c);
            drawDigit(p, values[i] % 10, xs[2 * i + 1], y, width, height, c);
        }
    };
    // Digits are 66 units high, so the rows span 10 to 76 and 83 to 149 of the 160.
    row(upper, 10, flipped ? Qt::white : Qt::black);
    row(lower, 83, flipped ? Qt::black : Qt::white);
    const double sx = width / 311.0, sy = height / 160.0;
    const int colons[8][2] = {{103, 35}, {103, 48}, {204, 35}, {204, 48}, {103, 106}, {103, 119}, {204, 106}, {204, 119}};
    // The table holds corners and 3.5 leads to the centre: 103 + 3.5 = 106.5 is midway between the
    // hours, ending at 98, and the minutes, starting at 115.
    for (const auto& c : colons) DrawRaisedMark(p, (c[0] + 3.5) * sx, (c[1] + 3.5) * sy, 4, sx, sy);
}

void DrawAnalogDial(QPainter& p, int width, int height, bool left, const ClockTime& t) {
    const double sx = width / 240.0, sy = height / 120.0;
    const double cx = left ? width / 4.0 : 3.0 * width / 4.0, cy = height / 2.0;
    p.setPen(Qt::NoPen);
    // The right half is filled two pixels wider because width / 2 rounds down: a width of 241
    // gives 120 + 122, which covers the last column.
    p.fillRect(QRectF(left ? 0 : width / 2, 0, left ? width / 2 : width / 2 + 2, height), kClockBlue);
    for (int k = 1; k <= 12; ++k) {
        // One twelfth of a turn per mark; the marks at each quarter are larger.
        const double a = k * 0.5235987755;
        DrawRaisedMark(p, cx + std::sin(a) * -55 * sx, cy + std::cos(a) * 55 * sy, k % 3 == 0 ? 4 : 2, sx, sy);
    }
    const QColor hand = left ? QColor(Qt::black) : kClockDarkGrey;
    const double pi = 3.141592653, turn = 6.283185306;
    // A hand is two long triangles that share its centre line, one in the hand's colour and one
    // white. The tail reaches a little past the centre on the far side.
    auto drawHand = [&](double angle, double w, double length, double tail) {
        const double c = std::cos(angle), s = std::sin(angle);
        for (int side : {-1, 1}) {
            QPolygonF tri;
            for (QPointF pt : {QPointF(side * w, 0), QPointF(0, length), QPointF(0, -tail)})
                tri << QPointF(cx + (pt.x() * c - pt.y() * s) * sx, cy + (pt.y() * c + pt.x() * s) * sy);
            p.setBrush(side < 0 ? hand : QColor(Qt::white));
            p.drawPolygon(tri);
        }
    };
    const double h = t.hours, m = t.minutes, s = t.seconds;
    // An unturned hand points down, as y grows downward, so half a turn is added to make zero
    // point up.
    drawHand(s * turn / 60 + pi, 1, 50, 8);
    drawHand((m + s / 60) * turn / 60 + pi, 2, 45, 6);
    // Minutes and seconds move the hour hand on between marks: 3:30 gives 3.5 / 12 of a turn, or
    // 105 degrees. Hours above 12 simply go round again. Drawn last, it lies over the other two.
    drawHand((h + m / 60 + s / 3600) * turn / 12 + pi, 3, 40, 5);
}
