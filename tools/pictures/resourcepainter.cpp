/*
 * Paints small images in memory with Qt: a fixed 256-colour palette and its picture, a row of
 * editor buttons, hand cursors and two knight icons, and maps any image to the nearest colours of
 * a palette. Buttons and cursors are drawn at four times their size and scaled down smoothly. The
 * buttons then go through thresholdToSprite, where pure black means transparent, while cursors and
 * icons carry alpha instead. Both icons start from the same knight picture and drop its black
 * pixels.
 */
#include "resourcepainter.h"
#include "piecedesigns.h"
#include "piecepainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

// The order matters, since an entry's index is its place in the picture: 16 + 216 + 24 gives
// exactly the 256 entries that paintPaletteBitmap reads.
std::vector<QRgb> programPalette() {
    std::vector<QRgb> p = {qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                           qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                           qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
                           qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // Blue runs fastest, so a cube colour has index 16 + 36r + 6g + b: r = 1, g = 2, b = 3 is
    // entry 67, (51, 102, 153). Black, white and the other full-strength colours occur a second
    // time here.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p.push_back(qRgb(r * 51, g * 51, b * 51));
    // The greys run from 8 to 238 in steps of 10; black and white are already in the list.
    for (int i = 0; i < 24; ++i) {
        const int v = 8 + i * 10;
        p.push_back(qRgb(v, v, v));
    }
    return p;
}

QImage paintPaletteBitmap() {
    const std::vector<QRgb> palette = programPalette();
    QImage img(16, 16, QImage::Format_RGB32);
    for (int i = 0; i < 256; ++i) img.setPixel(i % 16, i / 16, palette[size_t(i)]);
    return img;
}

// Works on a converted copy and returns it fully opaque. A colour other than black becomes black
// only if the palette offers nothing else, as when it is empty.
QImage quantize(const QImage& source, const std::vector<QRgb>& palette) {
    QImage img = source.convertToFormat(QImage::Format_RGB32);
    // Remembers the last colour looked up, so a run of equal pixels searches the palette once.
    // haveLast is needed because a black first pixel would equal the initial lastIn and take a
    // lastOut without its alpha byte.
    QRgb lastIn = 0, lastOut = 0;
    bool haveLast = false;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            if (haveLast && c == lastIn) {
                line[x] = lastOut;
                continue;
            }
            QRgb best = 0;
            long bestD = -1;
            for (QRgb p : palette) {
                // With programPalette a pixel of (1, 1, 1) skips the black entries and lands on
                // the grey (8, 8, 8), so it stays visible.
                if ((p & 0xFFFFFF) == 0 && c != 0) continue; // only transparent stays pure black
                const long dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c);
                // Squared distance with green weighted most and blue least: a difference of 10
                // costs 400 in green, 300 in red and 200 in blue.
                const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                // The strict comparison keeps the first of equally near entries, so duplicates in
                // the palette do no harm.
                if (bestD < 0 || d < bestD) bestD = d, best = p;
            }
            lastIn = c, lastOut = best | 0xFF000000u, haveLast = true;
            line[x] = lastOut;
        }
    }
    return img;
}

namespace {

// QChar holds one UTF-16 unit, so the code must lie in the basic plane. The size is a share of the
// rectangle's height, but at least 6 pixels.
void drawSymbol(QPainter& p, const QRectF& r, char16_t code, const QColor& colour, double share) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(6, int(r.height() * share)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, QString(QChar(code)));
}

} // namespace

QImage paintEditorButtons(int cell, bool paletteScreen) {
    const int S = 4; // drawn large, then scaled down and thresholded like the pieces
    QImage big(6 * cell * S, cell * S, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < 6; ++i) {
        // The margin of S on each side becomes one pixel after scaling.
        const QRectF r(i * cell * S + S, S, cell * S - 2 * S, cell * S - 2 * S);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        face.setColorAt(0, QColor(250, 248, 242));
        // On a palette screen the gradient ends in a grey that is itself an entry of
        // programPalette.
        face.setColorAt(1, paletteScreen ? QColor(192, 192, 192) : QColor(206, 200, 188));
        p.setPen(QPen(QColor(70, 60, 50), S * 1.2));
        p.setBrush(face);
        p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
        const QRectF in = r.adjusted(r.width() * 0.14, r.height() * 0.14, -r.width() * 0.14, -r.height() * 0.14);
        switch (i) {
        case 0: { // a little board: the editor itself
            const double q = in.width() / 4;
            p.setPen(Qt::NoPen);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    p.setBrush((x + y) % 2 ? QColor(150, 105, 65) : QColor(240, 220, 180));
                    p.drawRect(QRectF(in.x() + x * q, in.y() + y * q, q, q));
                }
            break;
        }
        case 1: drawSymbol(p, in, 0x21BA, QColor(30, 80, 170), 1.0); break;  // restore
        case 2: drawSymbol(p, in, 0x2659, QColor(40, 32, 24), 1.0); break;   // start position
        case 3: {                                                           // two kings
            // The two boxes meet at the middle of the inner square and stick out 12% on either
            // side, which still stays within the button's face.
            drawSymbol(p, QRectF(in.x() - in.width() * 0.12, in.y(), in.width() * 0.62, in.height()), 0x2654,
                       QColor(40, 32, 24), 0.85);
            drawSymbol(p, QRectF(in.x() + in.width() * 0.5, in.y(), in.width() * 0.62, in.height()), 0x265A,
                       QColor(40, 32, 24), 0.85);
            break;
        }
        case 4: drawSymbol(p, in, 0x2714, QColor(20, 140, 40), 1.0); break;  // end of setup
        case 5: drawSymbol(p, in, 0x2718, QColor(190, 30, 30), 1.0); break;  // cancel
        }
    }
    p.end();
    // Smooth scaling leaves half-transparent edge pixels; the threshold makes each either opaque
    // or pure black.
    return thresholdToSprite(big.scaled(6 * cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage paintHandCursor(bool closed, bool mirrored) {
    QImage big(128, 128, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill); // overlapping parts join instead of cancelling
    hand.addRoundedRect(QRectF(30, 58, 64, 50), 18, 18); // palm
    const double tops[4] = {22, 12, 14, 24};
    for (int f = 0; f < 4; ++f) {
        const double x = 32 + f * 15.5;
        const double top = closed ? 46 : tops[f];
        // The height makes every finger end at y = 80 whatever its top, so the rounded lower end
        // is hidden in the palm, which spans 58 to 108.
        hand.addRoundedRect(QRectF(x, top, 14, 70 - top + 10), 7, 7);
    }
    if (closed)
        hand.addRoundedRect(QRectF(14, 66, 34, 14), 7, 7); // thumb across
    else {
        QPainterPath thumb;
        thumb.addRoundedRect(QRectF(-7, -30, 14, 44), 7, 7);
        // The transform's last call acts first: the thumb is turned about the origin, leaning
        // left, then moved to the side of the palm.
        hand.addPath(QTransform().translate(28, 80).rotate(-42).map(thumb));
    }
    // Merges the parts into one outline, so the pen does not stroke the edges where they overlap.
    hand = hand.simplified();
    // The gaps between the fingers, drawn as short lines from the tips down.
    QPainterPath gaps;
    for (int f = 1; f < 4; ++f) {
        // The middle of the 1.5 wide gap: finger 0 ends at 46, finger 1 starts at 47.5, and the
        // line stands at 46.75.
        const double x = 32 + f * 15.5 - 0.75;
        gaps.moveTo(x, (closed ? 46 : std::max(tops[f - 1], tops[f])) + 8);
        gaps.lineTo(x, closed ? 60 : 66);
    }
    // Maps x to 128 - x. Hand and gaps need the same flip or the lines would miss the fingers.
    if (mirrored) gaps = QTransform(-1, 0, 0, 1, 128, 0).map(gaps);
    if (mirrored) hand = QTransform(-1, 0, 0, 1, 128, 0).map(hand);
    p.setPen(QPen(QColor(10, 10, 10), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(hand);
    p.setPen(QPen(QColor(10, 10, 10), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(gaps);
    p.end();
    return big.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

namespace {

// The pro set's white knight, the programs' emblem.
QImage whiteKnight(int cell) {
    const PieceDesign pro = proDesign();
    return paintFigure(cell, pro.figure(1), pro.white, pro);
}

} // namespace

QImage paintBoardIcon() {
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const QImage knight = whiteKnight(64);
    // Pure black in the knight's picture counts as background, so those pixels stay transparent in
    // the icon.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((knight.pixel(x, y) & 0xFFFFFF) != 0) icon.setPixel(x, y, knight.pixel(x, y));
    return icon;
}

QImage paint3DBoardIcon() {
    // A board seen from the front and above, the knight standing on it.
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF farLeft(14, 34), farRight(50, 34), nearLeft(2, 62), nearRight(62, 62);
    // Maps the unit square onto the trapezium, u from left to right and v from far to near:
    // at(0.5, 0.5) is (32, 48).
    auto at = [&](double u, double v) {
        const QPointF left = farLeft + (nearLeft - farLeft) * v, right = farRight + (nearRight - farRight) * v;
        return left + (right - left) * u;
    };
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < 4; ++f) {
            const double u0 = f / 4.0, u1 = (f + 1) / 4.0, v0 = r / 4.0, v1 = (r + 1) / 4.0;
            const QPointF quad[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
            p.setPen(Qt::NoPen);
            p.setBrush((f + r) % 2 ? QColor(150, 92, 52) : QColor(244, 232, 204));
            p.drawPolygon(quad, 4);
        }
    p.setPen(QPen(QColor(90, 52, 28), 1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF frame[4] = {farLeft, farRight, nearRight, nearLeft};
    p.drawPolygon(frame, 4);
    const QImage knight = whiteKnight(44);
    // Drawn directly, the knight's black background would cover the board, so only its coloured
    // pixels are copied to a transparent image first.
    QImage masked(44, 44, QImage::Format_ARGB32);
    masked.fill(Qt::transparent);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x)
            if ((knight.pixel(x, y) & 0xFFFFFF) != 0) masked.setPixel(x, y, knight.pixel(x, y));
    p.drawImage(QPointF(10, 2), masked);
    return icon;
}
