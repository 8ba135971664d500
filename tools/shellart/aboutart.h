#pragma once
// The About box's pictures and the engine sheet's icon, written as bitmap
// resources res/<id>.bmp (and .png for the icon).
#include <QImage>
#include <QPainterPath>
#include <QString>

// The outline of a chess glyph of DejaVu Sans, fitted into the box and
// standing on its bottom edge.
QPainterPath glyphPath(QChar c, const QRectF& box);

// 14 frames of a gold medallion turning once about its upright axis, in one
// row on pure black (the sprite's transparent colour).
QImage medallionStrip(int cell, int frames);
// The banner under the title: the six chessmen lined up on a board's edge.
QImage aboutBanner();
// The maker's emblem in the box's frame.
QImage makerEmblem();
// The engine sheet's window icon: a gear behind a pawn.
QImage engineIcon(int size);

// Writes them all under <share>/res; false when a file could not be written.
bool writeAboutArt(const QString& shareFolder);
