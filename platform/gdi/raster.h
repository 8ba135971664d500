#pragma once
// Block transfers with the raster operations the 2D views rely on. Images are
// 32-bit RGB; rectangles are clipped to both images, so any coordinates are safe.
#include <QImage>

namespace pm::gdi {

enum class Rop {
    SrcCopy,  // destination = source
    SrcAnd,   // destination = source AND destination
    SrcPaint, // destination = source OR destination
    PatCopy,  // destination = brush
    DstInvert // destination = NOT destination
};

// Copies the w x h block of src at (sx, sy) onto dst at (x, y) with rop.
void bitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop = Rop::SrcCopy);

// A block operation without a source: PatCopy fills with the brush, DstInvert inverts.
void patBlt(QImage& dst, int x, int y, int w, int h, QRgb brush, Rop rop = Rop::PatCopy);

// A new 32-bit image of the given size, filled with black.
QImage makeBitmap(int w, int h);

} // namespace pm::gdi
