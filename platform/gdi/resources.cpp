/*
 * Turns a numeric resource id into a file path under the res folder and loads the file as a
 * bitmap, cursor or icon; the three loaders share resourcePath.
 */
#include "platform/gdi/resources.h"

#include "platform/core/paths.h"
#include "platform/fs/datafilesearch.h"

#include <QPixmap>

namespace pm::gdi {

// With root /opt/pm, id 12 and .bmp this gives /opt/pm/res/12.bmp; an empty root leaves a path
// relative to the working directory.
std::string resourcePath(int id, const char* extension) {
    std::string root = dataRoots().install.empty() ? installRoot() : dataRoots().install;
    if (!root.empty() && root.back() != '/') root += '/';
    return root + "res/" + std::to_string(id) + extension;
}

Result<BmpImage> loadBitmapResource(int id) { return readBmpFile(resourcePath(id, ".bmp")); }

QCursor loadCursorResource(int id) {
    QPixmap pixmap(QString::fromStdString(resourcePath(id, ".png")));
    if (pixmap.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

QIcon loadIconResource(int id) {
    const QPixmap pixmap(QString::fromStdString(resourcePath(id, ".png")));
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace pm::gdi
