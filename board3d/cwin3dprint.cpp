// Pictures of the 3D board window: the client area for the clipboard, and the
// scene drawn offscreen at any size for printing.
#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "board3d/cwin3d.h"

namespace {

constexpr int kMaxImageSide = 8192;
constexpr int kLargestPrintRender = 2400;

} // namespace

QImage CWin3D::CopyClient() {
    return grabFramebuffer();
}

void CWin3D::CopyToClipboard() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(CopyClient());
}

QImage CWin3D::renderToImage(int width, int height) {
    if (!m_scene || m_released || width <= 0 || height <= 0) return {};
    width = std::min(width, kMaxImageSide);
    height = std::min(height, kMaxImageSide);
    // The same field and depth as the window's view, at the asked size.
    pm::rm::Viewport vp(width, height);
    vp.setField(m_viewport.field());
    vp.setBack(m_viewport.back());
    auto list = std::make_shared<const pm::rm::DrawList>(pm::rm::snapshotScene(*m_scene, *m_camera, vp, Options()));
    return renderNow(QSize(width, height), pm::rm::kMultisamples, [list] { threadRenderer().render(*list); });
}

void CWin3D::DrawToPrinter(pm::print::PrintJob& job, int x, int y, int horizontal, int vertical) {
    if (std::min(horizontal, vertical) <= 0) return;
    QSize printed(width() * horizontal / 1600, height() * vertical / 1600);
    // A large window is made smaller, in its shape, rather than cut at the page's edge.
    const QSize room(job.width() - x, job.height() - y);
    if (printed.width() > room.width() || printed.height() > room.height())
        printed = printed.scaled(room, Qt::KeepAspectRatio);
    if (printed.isEmpty()) return;
    // The scene is rendered for the page's rectangle, not stretched onto it;
    // past a size the software renderer would be slow, the page scales it.
    QSize render = printed;
    if (std::max(render.width(), render.height()) > kLargestPrintRender)
        render = render.scaled(kLargestPrintRender, kLargestPrintRender, Qt::KeepAspectRatio);
    const QImage picture = renderToImage(render.width(), render.height());
    if (!picture.isNull()) job.drawImage(QRect(QPoint(x, y), printed), picture);
}
