/*
 * Draws on a target image and hands the changed rectangle to the presenter, if there is one. The
 * draw methods do nothing without a usable target; otherwise they draw first and present
 * afterwards, so the presenter sees finished pixels. Screen depth and width come from a shared
 * override or, while that is 0, from the primary screen.
 */
#include "platform/gdi/devicecontext.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace pm::gdi {

namespace {
int g_depthOverride = 0;
int g_widthOverride = 0;
} // namespace

void DeviceContext::bitBlt(int x, int y, int w, int h, const QImage& src, int sx, int sy, Rop rop) {
    if (!valid()) return;
    // The gdi:: prefix is needed, as the plain name would find this member instead.
    gdi::bitBlt(*target_, x, y, w, h, src, sx, sy, rop);
    present(x, y, w, h);
}

void DeviceContext::patBlt(int x, int y, int w, int h, QRgb brush, Rop rop) {
    if (!valid()) return;
    gdi::patBlt(*target_, x, y, w, h, brush, rop);
    present(x, y, w, h);
}

void DeviceContext::paint(const QRect& area, const std::function<void(QPainter&)>& draw) {
    if (!valid()) return;
    {
        // The inner block destroys the painter, which ends its drawing before the image is
        // presented.
        QPainter painter(target_);
        draw(painter);
    }
    present(area.x(), area.y(), area.width(), area.height());
}

void DeviceContext::present(int x, int y, int w, int h) {
    if (presenter_ && w > 0 && h > 0) presenter_(QRect(x, y, w, h).intersected(target_->rect()));
}

int screenColorDepth() {
    if (g_depthOverride) return g_depthOverride;
    if (QGuiApplication::instance())
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->depth();
    return 32;
}

int screenWidth() {
    if (g_widthOverride) return g_widthOverride;
    if (QGuiApplication::instance())
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().width();
    return 1024;
}

void setScreenOverride(int colorDepth, int width) {
    g_depthOverride = colorDepth;
    g_widthOverride = width;
}

void clearScreenOverride() { g_depthOverride = g_widthOverride = 0; }

} // namespace pm::gdi
