/*
 * Draws the tutorial's page ground, board, pieces, marks and small icons in code, straight onto
 * the painter it is given. The functions keep no state between calls, and those that change pen,
 * brush, font or position save the painter and restore it, so they can be called in any mix. What
 * is drawn later covers what is there, so the order is up to the caller: page first, then pieces,
 * then marks. drawLessonPage puts the fixed parts together from the smaller functions.
 */
#include "tutorial/pageart.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

namespace pageart {

namespace {
const QColor kLight(238, 218, 178);
const QColor kDark(160, 110, 70);
const QColor kFrame(92, 56, 30);
} // namespace

// The gradient spans the full 480 rows, so the whole 640 by 480 page is covered and anything drawn
// before is lost.
void drawBackdrop(QPainter& p, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(0, 0, 640, 480), g);
}

void drawPanel(QPainter& p, const QRect& r, bool lit, const QColor& base) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Lit changes only the base colour; the shading from lighter at the top to darker at the
    // bottom is then made from it in both states.
    const QColor c = lit ? base.lighter(135) : base;
    g.setColorAt(0, c.lighter(115));
    g.setColorAt(1, c.darker(115));
    p.setBrush(g);
    p.setPen(QPen(QColor(40, 30, 20), 2));
    // Moved in by one pixel so that the outline, two wide, stays inside the rectangle.
    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 10, 10);
    p.restore();
}

void drawBoardSquares(QPainter& p) {
    // An odd sum of file and rank is light: a1 gives 0 and is dark, h1 gives 7 and is light.
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            p.fillRect(QRect(squareOrigin(f, r), QSize(kSquare, kSquare)), (f + r) % 2 ? kLight : kDark);
}

void drawLessonPage(QPainter& p) {
    drawBackdrop(p, QColor(38, 70, 56), QColor(18, 38, 30));
    // Text box.
    drawPanel(p, QRect(8, 12, 474, 84), false, QColor(28, 40, 92));
    // Board frame with its file letters and rank digits.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kFrame);
    p.setPen(QPen(QColor(50, 28, 12), 2));
    // The frame is a filled block 22 pixels larger than the board on each side. The squares are
    // drawn over its middle further down, which leaves the border with the letters and digits.
    p.drawRoundedRect(QRect(kBoardX - 22, kBoardY - 22, 8 * kSquare + 44, 8 * kSquare + 44), 6, 6);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(240, 220, 170));
    for (int i = 0; i < 8; ++i) {
        const QString file(QChar('a' + i));
        const QString rank(QChar('1' + i));
        p.drawText(QRect(kBoardX + i * kSquare, kBoardY + 8 * kSquare + 2, kSquare, 18), Qt::AlignCenter,
                   file);
        // Rows count down from the top while ranks count up, hence 7 - i: the digit 1 stands
        // beside the lowest row.
        p.drawText(QRect(kBoardX - 22, kBoardY + (7 - i) * kSquare, 22, kSquare), Qt::AlignCenter, rank);
    }
    p.restore();
    drawBoardSquares(p);
    // Mascot frame.
    drawPanel(p, QRect(478, 14, 147, 147), false, QColor(70, 50, 90));
}

// Codes 1 to 6 are the white pieces from pawn to king and 17 to 22 the black ones in the same
// order; for any other code, 0 for an empty square included, nothing is drawn.
void drawPiece(QPainter& p, int code, const QRectF& r) {
    static const char16_t white[6] = {u'\u2659', u'\u2658', u'\u2657', u'\u2656', u'\u2655', u'\u2654'};
    static const char16_t black[6] = {u'\u265F', u'\u265E', u'\u265D', u'\u265C', u'\u265B', u'\u265A'};
    int index = code >= 17 ? code - 17 : code - 1;
    if (index < 0 || index > 5) return;
    const bool isWhite = code <= 16;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(static_cast<int>(r.height() * 0.86));
    QPainterPath path;
    // Both colours use the solid chess symbol as the body and the outlined one for the lines over
    // it. The outlined symbol alone would let the square show through a white piece.
    const QString body{QChar(black[index])};
    const QString outline{QChar(white[index])};
    path.addText(0, 0, f, body);
    const QRectF b = path.boundingRect();
    // Centred by the shape's real bounds, as a font's own spacing would set the pieces unevenly.
    // The shift is taken from the body and moves the painter, so the outline drawn afterwards
    // stays in line with it.
    const QPointF shift = r.center() - b.center();
    p.translate(shift);
    p.fillPath(path, isWhite ? QColor(250, 248, 240) : QColor(30, 30, 34));
    QPainterPath edge;
    edge.addText(0, 0, f, outline);
    p.fillPath(edge, isWhite ? QColor(20, 20, 20) : QColor(120, 120, 130));
    p.restore();
}

// Fills the same solid symbol, at the same size and centre as drawPiece, so the two match for the
// same rectangle. It is plain black at that very place: an offset must come from the rectangle and
// a softer look from the painter's opacity.
void drawPieceShadow(QPainter& p, int code, const QRectF& r) {
    static const char16_t black[6] = {u'\u265F', u'\u265E', u'\u265D', u'\u265C', u'\u265B', u'\u265A'};
    const int index = code >= 17 ? code - 17 : code - 1;
    if (index < 0 || index > 5) return;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(static_cast<int>(r.height() * 0.86));
    QPainterPath path;
    path.addText(0, 0, f, QString(QChar(black[index])));
    path.translate(r.center() - path.boundingRect().center());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, Qt::black);
    p.restore();
}

void drawCross(QPainter& p, const QRect& sq, bool aroundPiece) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
    // Around a piece the cross starts nearer the corners, so that more of its arms shows beside
    // the piece.
    const int inset = aroundPiece ? 3 : 9;
    const QRect r = sq.adjusted(inset, inset, -inset, -inset);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    p.restore();
}

void drawCircle(QPainter& p, const QRect& sq, bool aroundPiece) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 170, 60), 4));
    p.setBrush(Qt::NoBrush);
    // Half of the pen's width of 4 falls outside the ellipse, so even the smaller inset of 2.5
    // keeps the ring within its square.
    const double inset = aroundPiece ? 2.5 : 5;
    p.drawEllipse(QRectF(sq).adjusted(inset, inset, -inset, -inset));
    p.restore();
}

void drawArrow(QPainter& p, QPoint tip) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The path starts at the tip, which is the point passed in, and the arrow stands above it
    // pointing down: a head 26 wide and 15 high, then a shaft 10 wide up to 36 above the tip.
    QPainterPath a;
    a.moveTo(tip);
    a.lineTo(tip + QPoint(-13, -15));
    a.lineTo(tip + QPoint(-5, -15));
    a.lineTo(tip + QPoint(-5, -36));
    a.lineTo(tip + QPoint(5, -36));
    a.lineTo(tip + QPoint(5, -15));
    a.lineTo(tip + QPoint(13, -15));
    a.closeSubpath();
    p.setPen(QPen(QColor(90, 20, 0), 2));
    p.setBrush(QColor(255, 170, 20));
    p.drawPath(a);
    p.restore();
}

void drawHand(QPainter& p, QPoint at) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 50, 30), 2));
    p.setBrush(QColor(250, 210, 170));
    // A pointing hand: the palm and the raised index finger.
    p.drawRoundedRect(QRect(at + QPoint(12, 18), QSize(22, 20)), 6, 6);
    // Drawn after the palm and reaching 6 pixels into it, so that it covers the palm's outline
    // where the two join. The fingertip is near (16, 2) from the given point, which is not itself
    // the tip.
    p.drawRoundedRect(QRect(at + QPoint(12, 2), QSize(8, 22)), 4, 4);
    p.restore();
}

void drawClickIcon(QPainter& p, QPoint at, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The given point is the top left corner of a 32 by 32 field. The three lines make an open
    // triangle pointing right, and lit changes colours only.
    const QRect r(at, QSize(32, 32));
    p.setBrush(lit ? QColor(255, 220, 60) : QColor(120, 100, 40));
    p.setPen(QPen(QColor(40, 30, 10), 2));
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.setPen(QPen(lit ? QColor(120, 40, 0) : QColor(60, 50, 20), 3));
    p.drawLine(r.center() + QPoint(-5, -7), r.center() + QPoint(-5, 7));
    p.drawLine(r.center() + QPoint(-5, 7), r.center() + QPoint(6, 1));
    p.drawLine(r.center() + QPoint(6, 1), r.center() + QPoint(-5, -7));
    p.restore();
}

void drawReturnBadges(QPainter& p, const QRect& house, const QRect& arrow, bool housePressed,
                      bool arrowPressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The disc of a pressed badge moves one pixel right and down. The lambda leaves its pen and
    // brush set, so each symbol drawn after it chooses its own.
    const auto badge = [&](const QRect& r, bool pressed) {
        p.setPen(QPen(QColor(60, 40, 20), 1.5));
        p.setBrush(pressed ? QColor(50, 70, 110) : QColor(250, 240, 214));
        p.drawEllipse(r.translated(pressed ? 1 : 0, pressed ? 1 : 0));
    };
    badge(house, housePressed);
    badge(arrow, arrowPressed);
    const QColor ink = QColor(160, 50, 40);
    // The house stands one pixel below the badge's centre and, when pressed, moves by the same one
    // pixel as its disc.
    const QPoint h = house.center() + QPoint(housePressed ? 1 : 0, housePressed ? 2 : 1);
    QPolygon roof;
    roof << h + QPoint(-10, -1) << h + QPoint(0, -10) << h + QPoint(10, -1);
    p.setPen(QPen(housePressed ? QColor(250, 250, 250) : ink, 1.5));
    p.setBrush(housePressed ? QColor(250, 250, 250) : ink);
    p.drawPolygon(roof);
    // Without a brush the walls are only an outline, and the solid roof drawn before them is not
    // painted over.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(h + QPoint(-7, -1), QSize(14, 10)));
    const QPoint a = arrow.center() + QPoint(arrowPressed ? 1 : 0, arrowPressed ? 1 : 0);
    p.setPen(
        QPen(arrowPressed ? QColor(250, 250, 250) : QColor(50, 80, 140), 3, Qt::SolidLine, Qt::RoundCap));
    // The shaft runs from 9 right of the centre to 8 left of it, and both strokes of the head
    // start at that left end, so the arrow points back to the left.
    p.drawLine(a + QPoint(9, 0), a + QPoint(-8, 0));
    p.drawLine(a + QPoint(-8, 0), a + QPoint(-2, -6));
    p.drawLine(a + QPoint(-8, 0), a + QPoint(-2, 6));
    p.restore();
}

} // namespace pageart
