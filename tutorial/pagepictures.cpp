/*
 * Finds a picture by name in the tutres folder and returns it as 32-bit RGB, null when the search
 * fails.
 */
#include "tutorial/pagepictures.h"

#include "platform/fs/datafilesearch.h"

QImage LoadResPicture(const std::string& name) {
    std::string path;
    if (!ChercheLeFichier("tutres\\" + name + ".png", path)) return {};
    QImage image(QString::fromStdString(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage LoadResBitmap(int id) {
    return LoadResPicture(std::to_string(id));
}
