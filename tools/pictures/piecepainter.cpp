/*
 * Turns pictures with alpha into sprites on a pure black background, and lays single pieces out in
 * a sheet.
 */
#include "piecepainter.h"

#include <QPainter>
#include <algorithm>

QImage thresholdToSprite(const QImage& source) {
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Alpha 127 becomes background, 128 stays and turns fully opaque.
            if (qAlpha(s[x]) < 128) {
                d[x] = qRgb(0, 0, 0);
                continue;
            }
            // Lifts opaque black to (1, 1, 1), so that it is not taken for background.
            const int r = std::max(qRed(s[x]), 1), g = std::max(qGreen(s[x]), 1), b = std::max(qBlue(s[x]), 1);
            d[x] = qRgb(r, g, b);
        }
    }
    return out;
}

QImage paintSheet(int cellWidth, int cellHeight, const std::function<QImage(int kind, bool black)>& piece) {
    QImage sheet(6 * cellWidth, 2 * cellHeight, QImage::Format_RGB32);
    sheet.fill(qRgb(0, 0, 0));
    QPainter p(&sheet);
    // Side 0 is the white row on top, side 1 the black row below.
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 6; ++kind) p.drawImage(kind * cellWidth, side * cellHeight, piece(kind, side == 1));
    return sheet;
}
