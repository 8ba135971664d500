#pragma once
// The bitmap resources: the palette picture, the editor's buttons and the
// hand cursors.
#include <QImage>
#include <vector>

// 256 colours: the 16 standard ones, a 6x6x6 cube and 24 greys.
std::vector<QRgb> programPalette();
// The palette as a 16 x 16 picture, one pixel per entry.
QImage paintPaletteBitmap();
// Nearest palette colour of every pixel; pure black only stays pure black.
QImage quantize(const QImage& image, const std::vector<QRgb>& palette);

// Six editor buttons in a row (none, restore, start position, two kings, done, cancel).
QImage paintEditorButtons(int cell, bool paletteScreen);

// 32 x 32 cursors with alpha: 156 open hand, 157 closed hand, 158 open hand turned.
QImage paintHandCursor(bool closed, bool mirrored);

// The window icon: a knight.
QImage paintBoardIcon();
// The 3D board windows' icon: the knight on a board in perspective.
QImage paint3DBoardIcon();
