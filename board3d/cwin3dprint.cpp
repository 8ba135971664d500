// Pictures of the 3D board window: the client area for the clipboard, and the
// scene drawn offscreen at any size for printing.
#include <QClipboard>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>

#include "board3d/cwin3d.h"

namespace {

constexpr int kMaxImageSide = 8192;

} // namespace

QImage CWin3D::CopyClient() { return grabFramebuffer(); }

void CWin3D::CopyToClipboard() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(CopyClient());
}

QImage CWin3D::renderToImage(int width, int height) {
    if (!m_scene || m_released || width <= 0 || height <= 0) return {};
    width = std::min(width, kMaxImageSide);
    height = std::min(height, kMaxImageSide);
    // The window's own context when it has one, else a context of its own
    // for a window that was never shown.
    std::unique_ptr<QOpenGLContext> ownContext;
    std::unique_ptr<QOffscreenSurface> ownSurface;
    std::unique_ptr<pm::rm::GlRenderer> ownRenderer;
    pm::rm::GlRenderer* renderer = &m_renderer;
    if (m_glReady && context()) {
        makeCurrent();
    } else {
        ownContext = std::make_unique<QOpenGLContext>();
        QSurfaceFormat f;
        f.setVersion(3, 3);
        f.setProfile(QSurfaceFormat::CoreProfile);
        f.setDepthBufferSize(24);
        ownContext->setFormat(f);
        if (!ownContext->create()) return {};
        ownSurface = std::make_unique<QOffscreenSurface>();
        ownSurface->setFormat(ownContext->format());
        ownSurface->create();
        if (!ownContext->makeCurrent(ownSurface.get())) return {};
        ownRenderer = std::make_unique<pm::rm::GlRenderer>();
        if (!ownRenderer->initialize()) return {};
        renderer = ownRenderer.get();
    }
    QImage image;
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        QOpenGLFramebufferObject fbo(width, height, format);
        if (fbo.isValid() && fbo.bind()) {
            // The same field and depth as the window's view, at the asked size.
            pm::rm::Viewport vp(width, height);
            vp.setField(m_viewport.field());
            vp.setBack(m_viewport.back());
            renderer->render(*m_scene, *m_camera, vp, Options());
            fbo.release();
            image = fbo.toImage();
        }
    }
    if (ownRenderer) {
        ownRenderer->release();
        ownContext->doneCurrent();
    } else {
        doneCurrent();
    }
    return image;
}

void CWin3D::DrawToPrinter(QPainter& painter, int x, int y, int hScale, int vScale) {
    if (std::min(hScale, vScale) <= 0) return;
    const int w = width() * hScale / 1600, h = height() * vScale / 1600;
    if (w <= 0 || h <= 0) return;
    const QImage picture = renderToImage(w, h);
    if (!picture.isNull()) painter.drawImage(QRect(x, y, w, h), picture);
}
