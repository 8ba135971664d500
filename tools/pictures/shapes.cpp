/*
 * Builds the painter paths that the chess pieces are composed of, each function returning a new
 * path and keeping no state. The turned shapes go through bothHalves, which mirrors a half profile
 * into a full outline; lathe then smooths it and mirroredPolygon joins it with straight edges. A
 * doubled point is the signal for a corner, passed from bothHalves or a caller to smoothPath.
 */
#include "shapes.h"

#include <QPolygonF>
#include <QTransform>

QPainterPath smoothPath(const std::vector<QPointF>& p) {
    QPainterPath path;
    const size_t n = p.size();
    // Too few points for a curve, so they are joined with straight lines.
    if (n < 3) return polygon(p);
    path.moveTo(p[0]);
    for (size_t i = 0; i < n; ++i) {
        const QPointF& p0 = p[(i + n - 1) % n];
        const QPointF& p1 = p[i];
        const QPointF& p2 = p[(i + 1) % n];
        const QPointF& p3 = p[(i + 2) % n];
        // A repeated point flattens the tangent there, which makes a corner.
        const QPointF c1 = p1 == p2 || p0 == p1 ? p1 : p1 + (p2 - p0) / 6;
        // Each control point lies a sixth of the chord between the neighbouring points away. With
        // p1 = (6, 0), p0 = (0, 0) and p2 = (12, 6), c1 is (8, 1).
        const QPointF c2 = p1 == p2 || p2 == p3 ? p2 : p2 - (p3 - p1) / 6;
        // The zero-length step between doubled points adds no segment.
        if (p1 != p2) path.cubicTo(c1, c2, p2);
    }
    path.closeSubpath();
    return path;
}

namespace {

// The outline of both halves; with `corners` the top and bottom edges run
// straight between sharp corners.
std::vector<QPointF> bothHalves(const std::vector<QPointF>& half, double axis, bool corners) {
    // Goes down the right side and back up the left, so the points run once round the outline. The
    // half {22, 23}, {22, 39} with corners gives eight points, each corner twice.
    std::vector<QPointF> points;
    const size_t n = half.size();
    for (size_t i = 0; i < n; ++i) {
        points.push_back({axis + half[i].x(), half[i].y()});
        if (corners && (i == 0 || i == n - 1)) points.push_back(points.back());
    }
    for (size_t i = n; i-- > 0;) {
        points.push_back({axis - half[i].x(), half[i].y()});
        if (corners && (i == 0 || i == n - 1)) points.push_back(points.back());
    }
    return points;
}

} // namespace

QPainterPath lathe(const std::vector<QPointF>& half, double axis) { return smoothPath(bothHalves(half, axis, true)); }

QPainterPath mirroredPolygon(const std::vector<QPointF>& half, double axis) { return polygon(bothHalves(half, axis, false)); }

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath polygon(const std::vector<QPointF>& points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    return path;
}

QPainterPath box(double x, double y, double w, double h, double radius) {
    QPainterPath path;
    if (radius > 0) path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else path.addRect(QRectF(x, y, w, h));
    return path;
}

QPainterPath rotated(const QPainterPath& path, QPointF centre, double degrees) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    // The last call acts first on a point: centre to the origin, turn, then back.
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

QPainterPath mirrored(const QPainterPath& path, double axis) {
    // Maps x to 2 * axis - x, so 30 becomes 70 about axis 50.
    QTransform t(-1, 0, 0, 1, 2 * axis, 0);
    return t.map(path);
}

QPainterPath polyline(const std::vector<QPointF>& points) {
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    return path;
}

QPainterPath band(const QPainterPath& shape, double y0, double y1) {
    QPainterPath cut;
    // Reaches past the grid on both sides, so only y limits the band.
    cut.addRect(QRectF(-10, y0, 120, y1 - y0));
    return shape.intersected(cut);
}
