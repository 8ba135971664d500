/*
 * Chooses fonts by face name and paints multiline text into an image. drawTextBlock hands
 * LayoutMultilineText a measure taken from the very font it paints with, so the positions and the
 * cut of the last line fit the drawn glyphs.
 */
#include "platform/gdi/textdraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "platform/gdi/multilinelayout.h"

namespace pm::gdi {

QFont fontFor(const std::string& face, int pixelHeight, bool bold) {
    const QString name = QString::fromStdString(face).toLower();
    QFont font;
    if (name.startsWith(QStringLiteral("arial")) || name.isEmpty())
        font = QFont(QStringLiteral("Liberation Sans"));
    else if (name == QStringLiteral("ms sans serif"))
        font = QFont();
    else
        font = QFont(QString::fromStdString(face));
    // Qt ignores a pixel size of 0 or less, so the height is held to at least 1.
    font.setPixelSize(std::max(pixelHeight, 1));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawTextBlock(QImage& target, const std::string& utf8, const QRect& rect, int pixelHeight, QColor color,
                   bool centre, bool fit, int verticalOffset) {
    if (target.isNull()) return;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = fontFor("Arial", pixelHeight, true);
    // Must precede the QFontMetrics below, which does not follow later changes of the font.
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    const auto widthOf = [&](const QString& s) { return metrics.horizontalAdvance(s); };
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // QPainter takes the point as the baseline while topLeft is the top of the cell, so the ascent
    // is added: top 10 with ascent 15 draws at y = 25.
    for (const TextLine& line :
         LayoutMultilineText(text, rect, metrics.height(), centre, fit, verticalOffset, widthOf))
        painter.drawText(QPoint(line.topLeft.x(), line.topLeft.y() + metrics.ascent()), line.text);
}

} // namespace pm::gdi
