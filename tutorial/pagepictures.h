#pragma once
// The tutorial's page pictures, drawn at build time into the data folder's
// tutres folder and loaded by number as the pages ask for them: 1 the
// presentation page, 4 to 14 the lesson menu pages, 15 the promotion chooser.
#include <QImage>
#include <string>

// The picture of a number, or a null image when it is not installed.
QImage LoadResBitmap(int id);
// A named picture of the same folder ("mascot").
QImage LoadResPicture(const std::string& name);
