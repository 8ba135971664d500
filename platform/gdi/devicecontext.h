#pragma once
// A drawing target: an image with the colour depth it stands for and, for a
// window's retained surface, a presenter that shows each changed rectangle at
// once (sprites read back what is on the "screen", so the surface is the screen).
#include "platform/gdi/raster.h"

#include <QColor>
#include <QImage>
#include <functional>
#include <string>

namespace pm::gdi {

class DeviceContext {
public:
    using Presenter = std::function<void(const QRect&)>;

    DeviceContext() = default;
    explicit DeviceContext(QImage* target, int colorDepth = 32, Presenter presenter = {})
        : target_(target), depth_(colorDepth), presenter_(std::move(presenter)) {}

    bool valid() const { return target_ && !target_->isNull(); }
    QImage& image() { return *target_; }
    const QImage& image() const { return *target_; }
    int colorDepth() const { return depth_; }
    int width() const { return valid() ? target_->width() : 0; }
    int height() const { return valid() ? target_->height() : 0; }

    void bitBlt(int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop = Rop::SrcCopy);
    void patBlt(int x, int y, int w, int h, QRgb brush, Rop rop = Rop::PatCopy);
    // Draws with a painter on the target and presents the given rectangle.
    void paint(const QRect& area, const std::function<void(QPainter&)>& draw);
    // Presents a rectangle drawn on the image by other means.
    void show(const QRect& area) { present(area.x(), area.y(), area.width(), area.height()); }

private:
    void present(int x, int y, int w, int h);

    QImage* target_ = nullptr;
    int depth_ = 32;
    Presenter presenter_;
};

// Colour depth (planes x bits per pixel) and width of the screen; tests and
// the palette-screen mode set them.
int screenColorDepth();
int screenWidth();
void setScreenOverride(int colorDepth, int width);
void clearScreenOverride();

// Depths of 1, 4 or 8 bits count as a palette screen.
inline bool isPaletteDepth(int depth) { return depth == 1 || depth == 4 || depth == 8; }

} // namespace pm::gdi
