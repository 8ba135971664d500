#pragma once
// Where the lines of the program's multiline texts go, on the screen and on
// paper alike: lines ended by carriage returns, centred one under the other
// or each at the box's corner, the last one cut to the box.
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace pm::gdi {

struct TextLine {
    QPoint topLeft; // top of the line's cell
    QString text;
};

// A doubled double quote loses its first quote to a blank and tabs become
// blanks; lines end at "\r" (the "\n" after it is skipped) or at a lone
// "\n". Centred: line i at top + i x lineHeight plus offset, or plus half of
// (box height - lineHeight) when offset is 0. Not centred: every line at the
// box's top left. With fit the last line keeps its longest leading part
// narrower than the box.
std::vector<TextLine> LayoutMultilineText(const QString& text, const QRect& box, int lineHeight, bool centre,
                                          bool fit, int offset,
                                          const std::function<int(const QString&)>& widthOf);

} // namespace pm::gdi
