#pragma once
// The tutorial's titles: one line centred in a rectangle, or two lines (the
// text holds a line feed) centred one above the other.
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

// height is the font's cell height in pixels, as the pages give it. A title
// wider or taller than its rectangle is drawn smaller so that it fits. Light colours
// get a dark edge and dark colours a light one, so both read on any card;
// small letters keep only a thin edge round the palest colours.
void WritelnXY(QPainter& p, const QRect& r, const QColor& colour, int height, const QString& text,
               bool bold = false);
