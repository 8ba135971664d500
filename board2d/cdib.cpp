/*
 * Holds a picture read from a numbered resource or a BMP file, or taken over from a QImage, and
 * copies it unscaled to a device context. A failed load keeps the error text and leaves the
 * picture empty, and the drawing methods then do nothing.
 */
#include "board2d/cdib.h"

#include "platform/gdi/bmpcodec.h"
#include "platform/gdi/resources.h"

#include <cstdlib>

CDib::CDib(pm::gdi::DeviceContext*, const std::string& name, bool fromResource) {
    // 1. The picture at its own size.
    pm::Result<pm::gdi::BmpImage> read = pm::fail("no name");
    if (fromResource) {
        char* end = nullptr;
        const long id = std::strtol(name.c_str(), &end, 10);
        // The whole name must be a number: "121" loads resource 121, while "12a" stops at the a
        // and fails.
        if (!name.empty() && end && *end == '\0')
            read = pm::gdi::loadBitmapResource(int(id));
        else
            read = pm::fail("resource names are numbers: " + name);
    } else if (!name.empty()) {
        read = pm::gdi::readBmpFile(name);
    }
    if (!read.ok()) {
        error_ = read.error();
        return;
    }
    // 2. Size; 3. palette by the picture's own depth.
    bitmap_ = std::move(read->image);
    width_ = bitmap_.width();
    height_ = bitmap_.height();
    // Pictures of 4 bits get no palette here, others up to 8 bits keep their own, and deeper ones
    // share the halftone palette.
    if (read->bitsPerPixel == 4) return;
    if (read->bitsPerPixel <= 8)
        palette_ = std::move(read->colorTable);
    else
        palette_ = HalftonePalette();
}

CDib::CDib(QImage bitmap) : bitmap_(std::move(bitmap)) {
    if (bitmap_.isNull()) return;
    if (bitmap_.format() != QImage::Format_RGB32) bitmap_ = bitmap_.convertToFormat(QImage::Format_RGB32);
    width_ = bitmap_.width();
    height_ = bitmap_.height();
}

void CDib::Draw(pm::gdi::DeviceContext& dc, int x, int y) const {
    if (IsEmpty()) return;
    dc.bitBlt(x, y, width_, height_, bitmap_, 0, 0);
}

void CDib::DrawPart(pm::gdi::DeviceContext& dc, int x, int y, const QRect& source) const {
    if (IsEmpty()) return;
    dc.bitBlt(x, y, source.width(), source.height(), bitmap_, source.x(), source.y());
}

const std::vector<QRgb>& HalftonePalette() {
    static const std::vector<QRgb> palette = [] {
        std::vector<QRgb> p;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) p.push_back(qRgb(r * 51, g * 51, b * 51));
        // The 216 cube colours and these 40 greys make 256 entries. The greys run from 6 to 248,
        // since the cube already has black and white.
        for (int i = 1; i <= 40; ++i) p.push_back(qRgb(i * 255 / 41, i * 255 / 41, i * 255 / 41));
        return p;
    }();
    return palette;
}
