#include "board3d/offscreenglwidget.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <memory>

namespace pm::b3d {

namespace {

// What every 3D view draws with, made with the first view that draws and
// deleted with the last view, before the application and its window system
// go. Views draw one after the other, each over the whole of its rectangle,
// so one frame buffer to draw in (multisampled when asked) and one to
// resolve it into serve them all.
struct SharedContext {
    QOpenGLContext context;
    QOffscreenSurface surface;
    // Multisampled views draw in draw and are resolved into resolve; views
    // drawn without samples draw in plain.
    std::unique_ptr<QOpenGLFramebufferObject> draw, resolve, plain;
    int drawSamples = -1;
    int users = 0;
    bool rendererKnown = false, softwareRenderer = false;
};
SharedContext* g_shared = nullptr;

SharedContext* acquireContext() {
    if (!g_shared) {
        auto made = std::make_unique<SharedContext>();
        made->context.setFormat(QSurfaceFormat::defaultFormat());
        if (!made->context.create()) return nullptr;
        made->surface.setFormat(made->context.format());
        made->surface.create();
        if (!made->surface.isValid()) return nullptr;
        g_shared = made.release();
    }
    ++g_shared->users;
    return g_shared;
}

void releaseContext() {
    if (!g_shared || --g_shared->users > 0) return;
    if (g_shared->context.makeCurrent(&g_shared->surface)) {
        g_shared->draw.reset();
        g_shared->resolve.reset();
        g_shared->plain.reset();
        g_shared->context.doneCurrent();
    } else {
        // Without their context the frame buffers cannot be deleted, only forgotten.
        (void)g_shared->draw.release();
        (void)g_shared->resolve.release();
        (void)g_shared->plain.release();
    }
    delete g_shared;
    g_shared = nullptr;
}

std::unique_ptr<QOpenGLFramebufferObject> makeFrameBuffer(QSize room, int samples) {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(samples);
    return std::make_unique<QOpenGLFramebufferObject>(room, format);
}

bool fits(const std::unique_ptr<QOpenGLFramebufferObject>& fb, QSize size) {
    return fb && fb->width() >= size.width() && fb->height() >= size.height();
}

// The frame buffer a view of the size draws in, grown to hold it and bound.
QOpenGLFramebufferObject* bindFrameBuffers(QSize size, int samples) {
    SharedContext& s = *g_shared;
    if (samples <= 0) {
        if (!fits(s.plain, size)) s.plain = makeFrameBuffer(s.plain ? size.expandedTo(s.plain->size()) : size, 0);
        return s.plain->isValid() && s.plain->bind() ? s.plain.get() : nullptr;
    }
    if (!fits(s.draw, size) || s.drawSamples != samples) {
        const QSize room = s.draw ? size.expandedTo(s.draw->size()) : size;
        s.draw.reset();
        s.resolve.reset();
        s.draw = makeFrameBuffer(room, samples);
        s.resolve = std::make_unique<QOpenGLFramebufferObject>(room);
        s.drawSamples = samples;
    }
    return s.draw->isValid() && s.draw->bind() ? s.draw.get() : nullptr;
}

// Mesa's software rasterisers draw every sample of a pixel: four cost two
// to three times one.
bool softwareRenderer() {
    SharedContext& s = *g_shared;
    if (!s.rendererKnown) {
        s.rendererKnown = true;
        const auto* name = reinterpret_cast<const char*>(s.context.functions()->glGetString(GL_RENDERER));
        const QByteArray renderer = name ? QByteArray(name).toLower() : QByteArray();
        s.softwareRenderer = renderer.contains("llvmpipe") || renderer.contains("softpipe") ||
                             renderer.contains("software rasterizer");
    }
    return s.softwareRenderer;
}

} // namespace

OffscreenGlWidget::OffscreenGlWidget(QWidget* parent) : QWidget(parent), format_(QSurfaceFormat::defaultFormat()) {
    // The picture covers the whole widget: nothing is erased under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

OffscreenGlWidget::~OffscreenGlWidget() {
    if (holdsContext_) releaseContext();
}

QSize OffscreenGlWidget::pixelSize() const { return size() * devicePixelRatioF(); }

bool OffscreenGlWidget::makeCurrent() {
    if (!holdsContext_) {
        if (!acquireContext()) return false;
        holdsContext_ = true;
    }
    if (!g_shared->context.makeCurrent(&g_shared->surface)) return false;
    if (!pixelSize().isEmpty() && !bindFrameBuffers(pixelSize(), samplesNow())) return false;
    if (!initialized_) {
        initialized_ = true;
        initializeGL();
    }
    return true;
}

void OffscreenGlWidget::doneCurrent() {
    if (holdsContext_) g_shared->context.doneCurrent();
}

int OffscreenGlWidget::samplesNow() const {
    return draft_ && softwareRenderer() ? 0 : std::max(format_.samples(), 0);
}

QOpenGLContext* OffscreenGlWidget::context() const { return holdsContext_ ? &g_shared->context : nullptr; }

// As a QOpenGLWidget does, the new size is drawn at once, ahead of the
// window system's next paint.
void OffscreenGlWidget::resizeEvent(QResizeEvent* e) {
    if (e->size().isEmpty() || !makeCurrent()) return;
    drawnSize_ = pixelSize();
    resizeGL(width(), height());
    render();
}

bool OffscreenGlWidget::render() {
    if (pixelSize().isEmpty() || !makeCurrent()) return false;
    const QSize size = pixelSize();
    if (size != drawnSize_) {
        drawnSize_ = size;
        resizeGL(width(), height());
        if (!makeCurrent()) return false;
    }
    paintGL();
    SharedContext& s = *g_shared;
    const bool multisampled = samplesNow() > 0;
    QOpenGLFramebufferObject* drawn = multisampled ? s.draw.get() : s.plain.get();
    QOpenGLFramebufferObject* read = drawn;
    const QRect area(QPoint(0, 0), size);
    if (multisampled) {
        QOpenGLFramebufferObject::blitFramebuffer(s.resolve.get(), area, s.draw.get(), area);
        read = s.resolve.get();
    }
    read->bind();
    if (s.context.isOpenGLES()) {
        picture_ = read->toImage().copy(QRect(QPoint(0, read->height() - size.height()), size));
    } else {
        // Read in the picture's own byte order, then turned right way up in place.
        if (picture_.size() != size || picture_.format() != QImage::Format_RGB32)
            picture_ = QImage(size, QImage::Format_RGB32);
        QOpenGLFunctions* f = s.context.functions();
        f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        f->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_BYTE, picture_.bits());
        picture_.mirror();
        // Translucent frames leave alpha below one; the picture is opaque.
        auto* pixel = reinterpret_cast<QRgb*>(picture_.bits());
        for (qsizetype i = 0, n = picture_.width() * qsizetype(picture_.height()); i < n; ++i) pixel[i] |= 0xff000000u;
    }
    drawn->bind();
    picture_.setDevicePixelRatio(devicePixelRatioF());
    return true;
}

void OffscreenGlWidget::paintEvent(QPaintEvent*) {
    if (!render()) return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), picture_);
}

QImage OffscreenGlWidget::grabFramebuffer() {
    if (!render()) return {};
    QImage picture = picture_;
    picture.setDevicePixelRatio(1);
    return picture;
}

} // namespace pm::b3d
