#include "piecepainter.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>

namespace {

constexpr int kSupersample = 6;

QFont chessFont() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(400);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The outline glyph of a piece: White's symbols U+2654 (king) .. U+2659 (pawn).
QPainterPath outlineGlyph(int kind) {
    static const char16_t codes[6] = {0x2659, 0x2658, 0x2657, 0x2656, 0x2655, 0x2654};
    QPainterPath path;
    path.addText(0, 0, chessFont(), QString(QChar(codes[kind])));
    if (kind == 0) {
        // The font's pawn wears a small ring on its head; a plain ball reads better.
        const QRectF box = path.boundingRect();
        QPainterPath keep;
        keep.addRect(box.left() - 1, box.top() + box.height() * 0.185, box.width() + 2, box.height());
        path = path.intersected(keep);
    }
    return path;
}

// Everything inside the glyph's outer contours: the holes filled.
QPainterPath bodyOf(const QPainterPath& glyph) {
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    for (const QPolygonF& polygon : glyph.toSubpathPolygons()) {
        QPainterPath part;
        part.addPolygon(polygon);
        part.closeSubpath();
        body = body.united(part);
    }
    return body.simplified();
}

} // namespace

QImage thresholdToSprite(const QImage& source) {
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(s[x]) < 128) {
                d[x] = qRgb(0, 0, 0);
                continue;
            }
            const int r = std::max(qRed(s[x]), 1), g = std::max(qGreen(s[x]), 1), b = std::max(qBlue(s[x]), 1);
            d[x] = qRgb(r, g, b);
        }
    }
    return out;
}

QImage paintPiece(int cellWidth, int cellHeight, int kind, bool black, const PieceStyle& style) {
    const int W = cellWidth * kSupersample, H = cellHeight * kSupersample;
    QImage big(W, H, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);

    // 1. One scale for the whole set, from the king; every piece stands on one base line.
    const QRectF kingBox = outlineGlyph(5).boundingRect();
    const double scale = std::min(H * style.height / kingBox.height(), W * 0.94 / kingBox.width());
    const QPainterPath glyph = outlineGlyph(kind);
    const QRectF box = glyph.boundingRect();
    QTransform place;
    place.translate(W / 2.0 - box.center().x() * scale, H * (0.5 + style.height / 2) - box.bottom() * scale);
    place.scale(scale, scale);
    const QPainterPath lines = place.map(glyph);
    const QPainterPath body = place.map(bodyOf(glyph));
    const QRectF area = body.boundingRect();

    // 2. Body with a light from the upper left, then the lines.
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QLinearGradient shade(area.topLeft(), area.bottomRight());
    shade.setColorAt(0, black ? style.blackLight : style.whiteLight);
    shade.setColorAt(1, black ? style.blackShade : style.whiteShade);
    p.setBrush(shade);
    p.drawPath(body);
    // Lines thickened a little, more so in small cells, so thin parts stay visible.
    const double boost = kSupersample * std::clamp(36.0 / cellHeight, 0.6, 1.3) * style.lineWeight;
    if (!black) {
        p.setBrush(style.whiteLine);
        p.setPen(QPen(style.whiteLine, boost, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(lines);
    } else {
        // Light inner lines, kept off the outer edge, which stays dark.
        QPainterPathStroker edge;
        edge.setWidth(area.height() * 0.13);
        const QPainterPath inside = body.subtracted(edge.createStroke(body));
        p.setBrush(style.blackEdge);
        p.setPen(QPen(style.blackEdge, boost, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(lines);
        p.setPen(QPen(style.blackLine, boost * 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(style.blackLine);
        p.setClipPath(inside);
        p.drawPath(lines);
        p.setClipping(false);
    }
    p.end();
    return thresholdToSprite(big.scaled(cellWidth, cellHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage paintSheet(int cellWidth, int cellHeight, const std::function<QImage(int kind, bool black)>& piece) {
    QImage sheet(6 * cellWidth, 2 * cellHeight, QImage::Format_RGB32);
    sheet.fill(qRgb(0, 0, 0));
    QPainter p(&sheet);
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 6; ++kind) p.drawImage(kind * cellWidth, side * cellHeight, piece(kind, side == 1));
    return sheet;
}

QImage paintPieceSheet(int cellWidth, int cellHeight, const PieceStyle& style) {
    return paintSheet(cellWidth, cellHeight, [&](int kind, bool black) {
        return paintPiece(cellWidth, cellHeight, kind, black, style);
    });
}
