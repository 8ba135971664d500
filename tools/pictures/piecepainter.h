#pragma once
// The piece sheets' common ground: the colours of the animal chessmen, the
// 6 x 2 layout, and the thresholding that keeps pure black the transparent
// colour while edge pixels take the piece's own colour.
#include <QColor>
#include <QImage>
#include <functional>

struct PieceStyle {
    QColor whiteLight, whiteShade, whiteLine; // body gradient and lines of White's pieces
    QColor blackLight, blackShade, blackLine; // body gradient and inner lines of Black's pieces
    QColor blackEdge;                         // outer edge of Black's pieces
    double height = 0.86;                     // king height as a share of the cell
    double lineWeight = 1.0;                  // extra thickness of the lines
};

// A 6 x 2 sheet of the cells a painter gives (kind 0 pawn .. 5 king): White's
// pawn .. king on top, Black's below, (0,0,0) everywhere outside the pieces.
QImage paintSheet(int cellWidth, int cellHeight, const std::function<QImage(int kind, bool black)>& piece);

// Makes every pixel either pure black (transparent) or an opaque colour other
// than pure black, from an image with alpha.
QImage thresholdToSprite(const QImage& argb);
