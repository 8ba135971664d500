#pragma once
// Paths the piece designs are drawn with, on the 100 x 100 grid.
#include <QPainterPath>
#include <QPointF>
#include <vector>

// A smooth closed curve through the points (Catmull-Rom); a point given twice
// in a row is a sharp corner.
QPainterPath smoothPath(const std::vector<QPointF>& points);

// A solid of revolution seen from the side: its right half as (half width,
// y) from top to bottom, mirrored about x = axis. Repeated points are corners.
QPainterPath lathe(const std::vector<QPointF>& halfProfile, double axis = 50);

// The same outline with straight edges only.
QPainterPath mirroredPolygon(const std::vector<QPointF>& halfProfile, double axis = 50);

QPainterPath ellipse(double cx, double cy, double rx, double ry);
QPainterPath polygon(const std::vector<QPointF>& points);
QPainterPath box(double x, double y, double w, double h, double radius = 0);
QPainterPath rotated(const QPainterPath& path, QPointF centre, double degrees);
QPainterPath mirrored(const QPainterPath& path, double axis = 50);
QPainterPath polyline(const std::vector<QPointF>& points);

// A band across a turned shape: the part of `shape` between y0 and y1.
QPainterPath band(const QPainterPath& shape, double y0, double y1);
