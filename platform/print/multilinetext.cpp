/*
 * Measures and draws print text with one shared font and one rounding rule, so a width from
 * MeasureText matches the width DrawMultilineText hands to the layout when both use the same
 * device.
 */
#include "platform/print/multilinetext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/gdi/textdraw.h"

namespace pm::print {

namespace {

// The small allowance keeps floating-point noise from adding a pixel: 12.0000001 stays 12, while
// 12.3 becomes 13.
int roundedUp(qreal v) {
    return static_cast<int>(std::ceil(v - 1e-6));
}

} // namespace

QFont PrintFont(int height) {
    QFont font = pm::gdi::fontFor("Arial", height, true);
    font.setWeight(QFont::ExtraBold);
    // Paper has no pixel grid to snap to; hinting would shift the metrics.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QSize MeasureText(const QString& text, int height, const QPaintDevice* device) {
    const QFont font = PrintFont(height);
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return {roundedUp(metrics.horizontalAdvance(text)), roundedUp(metrics.height())};
}

void DrawMultilineText(QPainter& painter, const QString& text, const QRect& box, int height, QColor colour,
                       bool centre, bool fit, int offset) {
    const QFont font = PrintFont(height);
    const QFontMetricsF metrics(font, painter.device());
    const auto widthOf = [&](const QString& s) { return roundedUp(metrics.horizontalAdvance(s)); };
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The layout gives each line's top, but drawText at a point expects the baseline, so the
    // ascent is added: a top of 100 with an ascent of 18.5 draws at 118.5.
    for (const TextLine& line :
         LayoutMultilineText(text, box, roundedUp(metrics.height()), centre, fit, offset, widthOf))
        painter.drawText(QPointF(line.topLeft.x(), line.topLeft.y() + metrics.ascent()), line.text);
    painter.restore();
}

} // namespace pm::print
