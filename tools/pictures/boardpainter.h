#pragma once
// Board pictures in the layout the 2D window copies from: two columns of rank
// digits (turned, normal), the squares with a8 at the top left, the right
// frame, two extra columns of squares for the editor's palette and an end
// strip; rows: the name strip, the squares, file letters a-h, then h-a.
#include <QColor>
#include <QImage>
#include <cstdint>

struct BoardStyle {
    QColor light, dark;        // squares
    double grain = 0;          // strength of the wood grain on the squares, 0 for flat
    QColor frame, frameShade;  // frame, lit at the top and shaded at the bottom of each strip
    double frameGrain = 0;     // grain on the frame
    QColor text;               // coordinates
    QColor edgeDark, edgeLight; // bevel where the frame meets the squares, and the frame's outer edge
    uint32_t seed = 1;
};

QImage paintBoard(int square, int borderWidth, int borderHeight, const BoardStyle& style);

// The promotion chooser's background: four squares on the frame, 5s x 2s.
QImage paintPromotionBackground(int square, const BoardStyle& style);
