/*
 * Paints wood, chess glyphs, chalk, shadows and the lit look with QPainter. Chessmen are glyph
 * outlines scaled into a box, and a chalk line is handed on as a path to the general chalk stroke.
 * The lit look works on pixels: a yellow halo made from the layer's alpha is spread by the box
 * blur, then a brightened copy is painted over it. woodRect leaves its pen and brush on the
 * painter, while the chessman, chalk and shadow helpers restore its state.
 */
#include "tools/classroom/artkit.h"

#include <QFont>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

void woodRect(QPainter& p, const QRectF& r, const QColor& base, double radius) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(1, base.darker(112));
    p.setPen(QPen(base.darker(160), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

QPainterPath glyphPath(QChar glyph, const QRectF& r) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(200);
    QPainterPath path;
    path.addText(0, 0, f, QString(glyph));
    const QRectF b = path.boundingRect();
    // The smaller ratio keeps the shape: a glyph 100 by 150 in a box 20 by 20 is scaled by 20/150.
    const double s = std::min(r.width() / b.width(), r.height() / b.height());
    QTransform t;
    // Points go through these calls in reverse: the glyph's bottom centre moves to the origin, is
    // scaled there, then lands on the bottom centre of r. Men of different heights thus stand on
    // one line.
    t.translate(r.center().x(), r.bottom());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.bottom());
    return t.map(path);
}

void drawChessman(QPainter& p, int type, bool white, const QRectF& r) {
    // The filled glyph gives the body, the outline glyph its drawing.
    static const char16_t solid[6] = {u'\u265F', u'\u265E', u'\u265D', u'\u265C', u'\u265B', u'\u265A'};
    static const char16_t outline[6] = {u'\u2659', u'\u2658', u'\u2657', u'\u2656', u'\u2655', u'\u2654'};
    // Types run from 1 (pawn) to 6 (king); 0 draws a pawn and 9 a king.
    const int i = std::clamp(type, 1, 6) - 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath body = glyphPath(QChar(solid[i]), r);
    const QPainterPath lines = glyphPath(QChar(outline[i]), r);
    p.setPen(Qt::NoPen);
    p.fillPath(body, white ? QColor(250, 246, 234) : QColor(38, 36, 42));
    p.fillPath(lines, white ? QColor(40, 34, 30) : QColor(110, 108, 120));
    p.restore();
}

void chalkLine(QPainter& p, QPointF a, QPointF b, double width) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    chalkPath(p, path, width);
}

void chalkPath(QPainter& p, const QPainterPath& path, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The first stroke is centred, full width and strongest; the other two are fainter, 0.6 as
    // wide and slightly shifted, which roughens the edge.
    const double offsets[3][2] = {{0, 0}, {0.6, -0.4}, {-0.5, 0.5}};
    const int alphas[3] = {170, 90, 70};
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(QColor(236, 240, 232, alphas[k]), width * (k ? 0.6 : 1.0), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawPath(path.translated(offsets[k][0], offsets[k][1]));
    }
    p.restore();
}

void softShadow(QPainter& p, const QRectF& r, double radius, double spread, int alpha) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int steps = 6;
    // The largest rectangle comes first and the layers overlap inwards, so the shadow is darkest
    // near the object. The alpha is shared by integer division: 60 gives 10 a layer.
    for (int i = steps; i >= 1; --i) {
        const double grow = spread * i / steps;
        p.setBrush(QColor(40, 24, 10, alpha / steps));
        p.drawRoundedRect(r.adjusted(-grow, -grow, grow, grow).translated(0, spread / 2), radius + grow,
                          radius + grow);
    }
    p.restore();
}

void blurAlpha(QImage& image, int radius, int passes) {
    const int w = image.width(), h = image.height();
    std::vector<int> a(static_cast<size_t>(w * h)), t(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<size_t>(y * w + x)] = qAlpha(image.pixel(x, y));
    // A running sum slides along each row or column, so the cost per pixel does not grow with the
    // radius.
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            int sum = 0;
            auto at = [&](int i) -> int& {
                return horizontal ? a[static_cast<size_t>(l * w + i)] : a[static_cast<size_t>(i * w + l)];
            };
            // Indexes past an end repeat the edge pixel: with radius 4 the first sum counts pixel
            // 0 five times.
            for (int i = -radius; i <= radius; ++i)
                sum += at(std::clamp(i, 0, n - 1));
            for (int i = 0; i < n; ++i) {
                (horizontal ? t[static_cast<size_t>(l * w + i)] : t[static_cast<size_t>(i * w + l)]) =
                    sum / (2 * radius + 1);
                // Moves the window one pixel on: the value entering on the right is added, the one
                // leaving on the left taken off.
                sum += at(std::min(i + radius + 1, n - 1)) - at(std::max(i - radius, 0));
            }
        }
        // The result becomes the input of the next pass.
        a.swap(t);
    };
    for (int k = 0; k < passes; ++k) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            image.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), a[static_cast<size_t>(y * w + x)]));
        }
}

QImage litLayer(const QImage& layer) {
    QImage halo(layer.size(), QImage::Format_ARGB32);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            halo.setPixel(x, y, qRgba(255, 226, 120, std::min(255, qAlpha(layer.pixel(x, y)) * 2)));
    // Until here the halo has the object's own outline, with its alpha doubled. Three passes of
    // radius 4 carry it up to 12 pixels beyond.
    blurAlpha(halo, 4, 3);
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, halo);
    QImage bright = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bright.height(); ++y)
        for (int x = 0; x < bright.width(); ++x) {
            const QRgb c = bright.pixel(x, y);
            if (qAlpha(c) == 0) continue;
            // Goes 30 percent of the way to 255 in whole numbers: 100 becomes 146. Blue is left as
            // it is, which makes the colours warmer.
            auto up = [](int v) { return v + (255 - v) * 30 / 100; };
            bright.setPixel(x, y, qRgba(up(qRed(c)), std::min(255, up(qGreen(c)) + 4), qBlue(c), qAlpha(c)));
        }
    p.drawImage(0, 0, bright);
    return out;
}

} // namespace art
