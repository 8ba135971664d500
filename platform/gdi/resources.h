#pragma once
// The program's bitmap and cursor resources, kept as files that the picture
// generator writes under the install root's "res" folder (res/<id>.bmp and
// res/<id>.png for cursors).
#include "platform/core/result.h"
#include "platform/gdi/bmpcodec.h"

#include <QCursor>
#include <QIcon>
#include <string>

namespace pm::gdi {

std::string resourcePath(int id, const char* extension);
Result<BmpImage> loadBitmapResource(int id);
// The cursor with its hot spot in the middle; the arrow when the file is missing.
QCursor loadCursorResource(int id);
// A window icon; an empty icon when the file is missing.
QIcon loadIconResource(int id);

} // namespace pm::gdi
