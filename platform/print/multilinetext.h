#pragma once
// The program's multiline text on a device: bold Arial (Liberation Sans) of
// a pixel height, lines ended by carriage returns, centred one under the
// other or each drawn at the box's corner, the last line cut to fit.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "platform/gdi/multilinelayout.h"

class QPainter;
class QPaintDevice;

namespace pm::print {

using pm::gdi::LayoutMultilineText;
using pm::gdi::TextLine;

// The bold face of the height, as the texts on paper use it.
QFont PrintFont(int height);

// Draws the text with the layout above through the painter, in the font's
// metrics on the painter's device.
void DrawMultilineText(QPainter& painter, const QString& text, const QRect& box, int height, QColor colour,
                       bool centre, bool fit, int offset);

// Width and line height of a one-line text in PrintFont(height) on a device
// (null: device-independent pixels).
QSize MeasureText(const QString& text, int height, const QPaintDevice* device);

} // namespace pm::print
