/*
 * Draws a title as filled letter outlines, centred in its rectangle and edged for contrast.
 * WritelnXY splits the text at its last line feed, turns the cell height into a font size and
 * lowers that until the text fits. It then passes each line's left edge and baseline to drawLine.
 */
#include "tutorial/writeln.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>

namespace {

// Liberation Sans's cell is 1.15 of its em.
QFont titleFont(int cellHeight, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Rounds to the nearest pixel: a cell of 16 gives 14, a cell of 14 gives 12.
    f.setPixelSize(std::max(6, static_cast<int>(cellHeight / 1.15 + 0.5)));
    f.setBold(bold);
    return f;
}

constexpr int kSmallestEdged = 16;

void drawLine(QPainter& p, const QFont& f, double x, double baseline, const QString& text,
              const QColor& colour) {
    QPainterPath path;
    path.addText(x, baseline, f, text);
    // Small letters keep only the thin dark edge that a very pale colour
    // needs on a pale card; a thick one would blur them.
    const bool large = f.pixelSize() >= kSmallestEdged;
    const bool light = colour.lightnessF() > (large ? 0.6 : 0.8);
    if (large || light) {
        p.setPen(QPen(light ? QColor(30, 40, 30, 200) : QColor(255, 255, 250, 140), large ? 2.4 : 1.6,
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The edge is stroked before the fill, which then covers its inner half and keeps the
        // letters' shape clear.
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

} // namespace

void WritelnXY(QPainter& p, const QRect& r, const QColor& colour, int height, const QString& text,
               bool bold) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int feed = text.lastIndexOf(QLatin1Char('\n'));
    const QString first = feed < 0 ? text : text.left(feed);
    const QString second = feed < 0 ? QString() : text.mid(feed + 1);
    QFont f = titleFont(height, bold);
    const int lines = feed < 0 ? 1 : 2;
    // Leaves 8 pixels free on each side. The smallest size tried here is 7, and it is kept even if
    // the text is still too large.
    for (int size = f.pixelSize(); size > 6; --size) {
        f.setPixelSize(size);
        const QFontMetricsF m(f);
        if (std::max(m.horizontalAdvance(first), m.horizontalAdvance(second)) <= r.width() - 16 &&
            lines * m.height() <= r.height())
            break;
    }
    const QFontMetricsF m(f);
    const double h = m.height();
    if (feed < 0) {
        const double y = r.top() + (r.height() - h) / 2 + m.ascent();
        drawLine(p, f, r.left() + (r.width() - m.horizontalAdvance(first)) / 2, y, first, colour);
    } else {
        const double top = r.top() + (r.height() - 2 * h) / 2;
        drawLine(p, f, r.left() + (r.width() - m.horizontalAdvance(first)) / 2, top + m.ascent(), first,
                 colour);
        drawLine(p, f, r.left() + (r.width() - m.horizontalAdvance(second)) / 2, top + h + m.ascent(), second,
                 colour);
    }
    p.restore();
}
