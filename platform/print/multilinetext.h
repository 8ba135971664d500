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

class QPainter;
class QPaintDevice;

namespace pm::print {

struct TextLine {
    QPoint topLeft; // top of the line's cell
    QString text;
};

// Where each line of the text goes. A doubled double quote loses its first
// quote to a blank and tabs become blanks; lines end at "\r" (the "\n" after
// it is skipped) or at a lone "\n". Centred: line i at top + i x lineHeight
// plus offset, or plus half of (box height - lineHeight) when offset is 0.
// Not centred: every line at the box's top left. With fit the last line
// keeps its longest leading part narrower than the box.
std::vector<TextLine> LayoutMultilineText(const QString& text, const QRect& box, int lineHeight, bool centre,
                                          bool fit, int offset,
                                          const std::function<int(const QString&)>& widthOf);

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
