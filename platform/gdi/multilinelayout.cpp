/*
 * Splits a text into lines and gives each the point and string to draw, measuring widths with the
 * caller's function. Only the last line is ever shortened to the box width, and only on request.
 */
#include "platform/gdi/multilinelayout.h"

#include <QStringList>

namespace pm::gdi {

namespace {

QStringList splitLines(QString text) {
    // The first quote of a pair becomes a space, so a""b turns into a "b; of a longer run only the
    // last quote remains.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('"') && text[i + 1] == QLatin1Char('"')) text[i] = QLatin1Char(' ');
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(line);
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else {
            line.append(c);
        }
    }
    // Added even when empty, so there is at least one line, and a final line break gives an empty
    // last one.
    lines.append(line);
    return lines;
}

QString longestFittingPart(const QString& line, int boxWidth,
                           const std::function<int(const QString&)>& widthOf) {
    if (widthOf(line) < boxWidth) return line;
    // Widths grow with the length, so the longest part that fits is found by halving.
    qsizetype low = 0, high = line.size();
    while (low < high) {
        // Rounds up so that low = mid makes progress: with low 3 and high 4, rounding down would
        // give 3 for ever.
        const qsizetype mid = (low + high + 1) / 2;
        if (widthOf(line.left(mid)) < boxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    return line.left(low);
}

} // namespace

std::vector<TextLine> LayoutMultilineText(const QString& text, const QRect& box, int lineHeight, bool centre,
                                          bool fit, int offset,
                                          const std::function<int(const QString&)>& widthOf) {
    const QStringList lines = splitLines(text);
    std::vector<TextLine> out;
    out.reserve(size_t(lines.size()));
    // An offset of 0 selects vertical centring of the first line: box height 40 and line height 16
    // give 12. Later lines follow below it.
    const int down = offset != 0 ? offset : (box.height() - lineHeight) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (fit && i + 1 == lines.size()) line = longestFittingPart(line, box.width(), widthOf);
        if (centre) {
            const int x = box.left() + (box.width() - widthOf(line)) / 2;
            out.push_back({QPoint(x, box.top() + int(i) * lineHeight + down), line});
        } else {
            out.push_back({box.topLeft(), line});
        }
    }
    return out;
}

} // namespace pm::gdi
