// The 3D board on paper: the scene rendered off the screen at the size it
// takes on the page, so the picture is as sharp as the printer allows.
#include <QOpenGLFramebufferObject>

#include <algorithm>

#include "board3d/cwin3d.h"

namespace {

// Renders larger than this are scaled up on the page instead: the software
// renderer of a machine without a graphics card stays quick.
constexpr int kLargestRender = 2400;

} // namespace

QImage CWin3D::RenderForPrint(QSize size) {
    if (!m_glReady || !m_scene || !m_camera || size.isEmpty() || !context()) return grabFramebuffer();
    makeCurrent();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(4);
    QOpenGLFramebufferObject target(size, format);
    QImage picture;
    if (target.isValid() && target.bind()) {
        pm::rm::Viewport view(size.width(), size.height());
        view.setField(m_viewport.field());
        view.setBack(m_viewport.back());
        m_renderer.render(*m_scene, *m_camera, view, m_shadeMode);
        picture = target.toImage();
        target.release();
    }
    doneCurrent();
    return picture.isNull() ? grabFramebuffer() : picture;
}

void CWin3D::DrawToPrinter(pm::print::PrintJob& job, int x, int y, int horizontal, int vertical) {
    if (std::min(horizontal, vertical) <= 0) return;
    QSize printed(width() * horizontal / 1600, height() * vertical / 1600);
    // A large window is made smaller, in its shape, rather than cut at the page's edge.
    const QSize room(job.width() - x, job.height() - y);
    if (printed.width() > room.width() || printed.height() > room.height())
        printed = printed.scaled(room, Qt::KeepAspectRatio);
    if (printed.isEmpty()) return;
    QSize render = printed;
    if (std::max(render.width(), render.height()) > kLargestRender)
        render = render.scaled(kLargestRender, kLargestRender, Qt::KeepAspectRatio);
    const QImage picture = RenderForPrint(render);
    if (!picture.isNull()) job.drawImage(QRect(QPoint(x, y), printed), picture);
}
