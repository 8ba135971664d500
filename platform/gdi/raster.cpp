/*
 * Copies, combines and fills pixel blocks in 32-bit QImage pictures. bitBlt hands the two
 * operations that need no source to patBlt; otherwise both bring the target to a 32-bit format,
 * narrow the rectangle with clip and write row by row. Pixels are written with alpha 255 whatever
 * the operation.
 */
#include "platform/gdi/raster.h"

#include <algorithm>

namespace pm::gdi {

namespace {

// Narrows a transfer so that both rectangles lie inside their images.
bool clip(int& x, int& y, int& w, int& h, int& sx, int& sy, const QSize& dst, const QSize& src) {
    // Cutting one side must move the other by the same amount, or the picture would shift: x = 1,
    // w = 10, sx = -3 becomes x = 4, w = 7, sx = 0. The source goes first; the later cut of x only
    // raises sx, so sx cannot turn negative again.
    if (sx < 0) x -= sx, w += sx, sx = 0;
    if (sy < 0) y -= sy, h += sy, sy = 0;
    if (x < 0) sx -= x, w += x, x = 0;
    if (y < 0) sy -= y, h += y, y = 0;
    w = std::min({w, dst.width() - x, src.width() - sx});
    h = std::min({h, dst.height() - y, src.height() - sy});
    return w > 0 && h > 0;
}

void ensureRgb32(QImage& image) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage makeBitmap(int w, int h) {
    // At least 1 x 1, since a QImage of zero width or height is null and the transfers ignore null
    // images.
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    image.fill(0xFF000000u);
    return image;
}

void bitBlt(QImage& dst, int x, int y, int w, int h, const QImage& srcIn, int sx, int sy, Rop rop) {
    // The brush is 0 here, so PatCopy through this call paints black.
    if (rop == Rop::PatCopy || rop == Rop::DstInvert) return patBlt(dst, x, y, w, h, 0, rop);
    if (dst.isNull() || srcIn.isNull()) return;
    ensureRgb32(dst);
    const bool same = &srcIn == &dst;
    QImage converted;
    const QImage* src = &srcIn;
    if (srcIn.format() != QImage::Format_RGB32 && srcIn.format() != QImage::Format_ARGB32) {
        converted = srcIn.convertToFormat(QImage::Format_RGB32);
        src = &converted;
    } else if (same) {
        converted = srcIn.copy(); // overlapping blocks read the picture before the copy
        src = &converted;
    }
    if (!clip(x, y, w, h, sx, sy, dst.size(), src->size())) return;
    for (int row = 0; row < h; ++row) {
        const auto* s = reinterpret_cast<const QRgb*>(src->constScanLine(sy + row)) + sx;
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y + row)) + x;
        switch (rop) {
        case Rop::SrcCopy:
            for (int i = 0; i < w; ++i) d[i] = s[i] | 0xFF000000u;
            break;
        case Rop::SrcAnd:
            for (int i = 0; i < w; ++i) d[i] = (d[i] & s[i]) | 0xFF000000u;
            break;
        case Rop::SrcPaint:
            for (int i = 0; i < w; ++i) d[i] = (d[i] | s[i]) | 0xFF000000u;
            break;
        default:
            break;
        }
    }
}

void patBlt(QImage& dst, int x, int y, int w, int h, QRgb brush, Rop rop) {
    if (dst.isNull()) return;
    ensureRgb32(dst);
    int sx = 0, sy = 0;
    if (!clip(x, y, w, h, sx, sy, dst.size(), dst.size())) return;
    for (int row = 0; row < h; ++row) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y + row)) + x;
        // Inverting flips alpha too, so it is set again: 0xFF112233 becomes 0xFFEEDDCC.
        for (int i = 0; i < w; ++i) d[i] = rop == Rop::DstInvert ? (~d[i] | 0xFF000000u) : (brush | 0xFF000000u);
    }
}

} // namespace pm::gdi
