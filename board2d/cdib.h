#pragma once
// A bitmap together with the palette that suits it; empty (drawing nothing)
// when its picture could not be loaded.
#include "platform/gdi/devicecontext.h"

#include <QImage>
#include <string>
#include <vector>

class CDib {
public:
    // Loads the named file, or bitmap resource <name> (a number) when fromResource is set.
    CDib(pm::gdi::DeviceContext* dc, const std::string& name, bool fromResource);
    // Wraps an existing bitmap, without a palette.
    explicit CDib(QImage bitmap);
    virtual ~CDib() = default;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    void Draw(pm::gdi::DeviceContext& dc, int x, int y) const;
    void DrawPart(pm::gdi::DeviceContext& dc, int x, int y, const QRect& source) const;
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsEmpty() const { return bitmap_.isNull(); }
    const QImage& Bitmap() const { return bitmap_; }
    // The palette entries; a halftone palette for true-colour pictures.
    const std::vector<QRgb>& Palette() const { return palette_; }
    bool HasPalette() const { return !palette_.empty(); }
    const std::string& LoadError() const { return error_; }

protected:
    QImage bitmap_;
    std::vector<QRgb> palette_;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

// The halftone palette given to pictures deeper than 8 bits: a 6x6x6 colour
// cube and a ramp of greys.
const std::vector<QRgb>& HalftonePalette();
