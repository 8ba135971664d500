/*
 * Draws a small text label into an image and repaints that image as the pointer moves. show keeps
 * the image while the row stays the same and works out its place again on each call. Since the row
 * alone is compared, new text for the same row appears only after clear.
 */
#include "tutorial/hoverlabel.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>

namespace {
QFont labelFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(17);
    f.setBold(true);
    return f;
}
} // namespace

QImage HoverLabel::build(const QString& first, const QString& second) {
    const QFont f = labelFont();
    const QFontMetrics m(f);
    const int lines = first.isEmpty() ? 1 : 2;
    // The 8 extra pixels leave 4 on each side for the dark edge, whose 3.5 pixel pen reaches 1.75
    // beyond the letters.
    const int w = std::max(m.horizontalAdvance(first), m.horizontalAdvance(second)) + 8;
    QImage image(w, lines * kLine, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Letters in gold with a dark edge, so that they read over any part of a page.
    auto line = [&](const QString& text, int row) {
        QPainterPath path;
        path.addText((w - m.horizontalAdvance(text)) / 2.0,
                     row * kLine + (kLine + m.ascent() - m.descent()) / 2.0, f, text);
        p.setPen(QPen(QColor(40, 24, 8), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The edge is stroked first, so that the fill then covers its inner half and the letters
        // keep their full shape.
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(row == 0 && lines == 2 ? QColor(255, 236, 150) : QColor(255, 255, 246));
        p.drawPath(path);
    };
    if (lines == 2) line(first, 0);
    line(second, lines - 1);
    return image;
}

QPoint HoverLabel::place(QPoint p, QSize s) {
    // A label 100 wide for x 20 would start at -30 and is moved to 0; for x 630 it starts at 540,
    // not 580.
    const int x = std::clamp(p.x() - s.width() / 2, 0, std::max(0, 640 - s.width()));
    const int y = std::clamp(p.y() - s.height(), 0, 480 - s.height());
    return {x, y};
}

void HoverLabel::show(int row, const QString& first, const QString& second, QPoint p) {
    if (row != row_ || image_.isNull()) {
        image_ = build(first, second);
        row_ = row;
    }
    at_ = place(p, image_.size());
    visible_ = true;
}

void HoverLabel::clear() {
    row_ = -1;
    visible_ = false;
    image_ = QImage();
}

void HoverLabel::paint(QPainter& p) const {
    if (visible_ && !image_.isNull()) p.drawImage(at_, image_);
}
