#pragma once
// Text in the faces the program names: "Arial" and "Arial CE" are Liberation
// Sans (metric-compatible), "MS Sans Serif" the platform's interface font.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <string>

namespace pm::gdi {

// A font for a face name as the program asks for it, of a pixel height.
QFont fontFor(const std::string& face, int pixelHeight, bool bold);

// Bold "Arial" of the given pixel height in the colour on a transparent
// background, its lines where LayoutMultilineText puts them.
void drawTextBlock(QImage& target, const std::string& utf8, const QRect& rect, int pixelHeight, QColor color,
                   bool centre, bool fit, int verticalOffset = 0);

} // namespace pm::gdi
