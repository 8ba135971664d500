#include "board3d/offscreenglwidget.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QResizeEvent>

namespace pm::b3d {

namespace {

// The context of every 3D view, made with the first view that draws and
// deleted with the last view, before the application and its window system go.
struct SharedContext {
    QOpenGLContext context;
    QOffscreenSurface surface;
    int users = 0;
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
    delete g_shared;
    g_shared = nullptr;
}

} // namespace

OffscreenGlWidget::OffscreenGlWidget(QWidget* parent) : QWidget(parent) {
    // The picture covers the whole widget: nothing is erased under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

OffscreenGlWidget::~OffscreenGlWidget() {
    if (!holdsContext_) return;
    if (g_shared->context.makeCurrent(&g_shared->surface)) {
        fbo_.reset();
        g_shared->context.doneCurrent();
    } else {
        fbo_.release(); // without its context the frame buffer cannot be deleted, only forgotten
    }
    releaseContext();
}

bool OffscreenGlWidget::makeCurrent() {
    if (!holdsContext_) {
        if (!acquireContext()) return false;
        holdsContext_ = true;
    }
    if (!g_shared->context.makeCurrent(&g_shared->surface)) return false;
    if (fbo_) fbo_->bind();
    if (!initialized_) {
        initialized_ = true;
        initializeGL();
    }
    return true;
}

void OffscreenGlWidget::doneCurrent() {
    if (holdsContext_) g_shared->context.doneCurrent();
}

QOpenGLContext* OffscreenGlWidget::context() const { return holdsContext_ ? &g_shared->context : nullptr; }

bool OffscreenGlWidget::prepareFrameBuffer() {
    const QSize size = this->size() * devicePixelRatioF();
    if (fbo_ && fbo_->size() == size) return false;
    fbo_.reset();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setInternalTextureFormat(GL_RGBA8);
    fbo_ = std::make_unique<QOpenGLFramebufferObject>(size, format);
    fbo_->bind();
    return true;
}

// As a QOpenGLWidget does, the new size is drawn at once, ahead of the
// window system's next paint.
void OffscreenGlWidget::resizeEvent(QResizeEvent* e) {
    if (e->size().isEmpty() || !makeCurrent()) return;
    prepareFrameBuffer();
    resizeGL(width(), height());
    render();
}

bool OffscreenGlWidget::render() {
    if (width() <= 0 || height() <= 0 || !makeCurrent()) return false;
    if (prepareFrameBuffer()) resizeGL(width(), height());
    if (!fbo_->isValid()) return false;
    paintGL();
    fbo_->bind();
    QOpenGLContext& c = g_shared->context;
    if (c.isOpenGLES()) {
        picture_ = fbo_->toImage();
    } else {
        // Read as the picture's own byte order, then turned right way up in place.
        if (picture_.size() != fbo_->size() || picture_.format() != QImage::Format_RGB32)
            picture_ = QImage(fbo_->size(), QImage::Format_RGB32);
        QOpenGLFunctions* f = c.functions();
        f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        f->glReadPixels(0, 0, picture_.width(), picture_.height(), GL_BGRA, GL_UNSIGNED_BYTE, picture_.bits());
        picture_.mirror();
        // Translucent frames leave alpha below one; the picture is opaque.
        auto* pixel = reinterpret_cast<QRgb*>(picture_.bits());
        for (qsizetype i = 0, n = picture_.width() * qsizetype(picture_.height()); i < n; ++i) pixel[i] |= 0xff000000u;
    }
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
