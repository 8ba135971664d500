#pragma once
// Small drawing helpers shared by the classroom scene and the menu pages:
// chess glyphs as paths, chalk strokes, soft shadows, and the lit look of an
// object (a warm halo and lighter colours).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace art {

inline const QColor kWood(150, 98, 56), kWoodDark(104, 64, 34), kWoodLight(196, 146, 96);

// A piece of wood, lit from above.
void woodRect(QPainter& p, const QRectF& r, const QColor& base, double radius = 2);

// A chess glyph of DejaVu Sans ("\u2654".. "\u265F") fitted into r, keeping its shape.
QPainterPath glyphPath(QChar glyph, const QRectF& r);
// A chessman drawn as a piece of a set: white or black body with its outline.
void drawChessman(QPainter& p, int type, bool white, const QRectF& r);
// A line drawn in chalk on a blackboard: a few thin strokes close together.
void chalkLine(QPainter& p, QPointF a, QPointF b, double width = 2.0);
void chalkPath(QPainter& p, const QPainterPath& path, double width = 2.0);
// A soft shadow of a rounded rectangle, drawn before it.
void softShadow(QPainter& p, const QRectF& r, double radius, double spread, int alpha);
// The lit look of an object drawn alone on a transparent layer.
QImage litLayer(const QImage& layer);
// Blurs the alpha channel of an image in place, `passes` box passes of `radius`.
void blurAlpha(QImage& image, int radius, int passes);

} // namespace art
