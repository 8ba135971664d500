#pragma once
// A colour table of at most 256 entries fitted to one picture by median cut,
// for the 8-bit copies of the picture sets. Pure black gets an entry of its
// own when the picture has it, and no other entry is pure black, so the
// transparent colour of piece sheets survives exactly.
#include <QImage>
#include <vector>

std::vector<QRgb> medianCutPalette(const QImage& image, int entries = 256);
