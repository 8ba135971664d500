#include "platform/gdi/textdraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>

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
    font.setPixelSize(std::max(pixelHeight, 1));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawTextBlock(QImage& target, const std::string& utf8, const QRect& rect, int pixelHeight, QColor color,
                   bool centre, bool clip, int verticalOffset) {
    if (target.isNull()) return;
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QPainter painter(&target);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = fontFor("Arial", pixelHeight, true);
    painter.setFont(font);
    painter.setPen(color);
    if (clip) painter.setClipRect(rect);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    int y = rect.top() + verticalOffset;
    if (centre) y += (rect.height() - lineHeight * int(lines.size())) / 2;
    for (const QString& line : lines) {
        const QRect lineRect(rect.left(), y, rect.width(), lineHeight);
        painter.drawText(lineRect, (centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

} // namespace pm::gdi
