#pragma once
// Chess pieces drawn from the DejaVu Sans chess glyphs: the outline glyph
// gives the lines, the region inside its outer contours the body. Each piece
// is drawn large, scaled down smoothly and thresholded, so pure black stays
// the transparent colour and the edge pixels take the piece's own line colour.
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

// A 6 x 2 sheet: White's pawn, knight, bishop, rook, queen, king on top,
// Black's below; (0,0,0) everywhere outside the pieces.
QImage paintPieceSheet(int cellWidth, int cellHeight, const PieceStyle& style);
// The same sheet of the cells a painter gives (kind 0 pawn .. 5 king).
QImage paintSheet(int cellWidth, int cellHeight, const std::function<QImage(int kind, bool black)>& piece);

// One piece (kind 0 pawn .. 5 king) in a cell of its own, black around it.
QImage paintPiece(int cellWidth, int cellHeight, int kind, bool black, const PieceStyle& style);

// Makes every pixel either pure black (transparent) or an opaque colour other
// than pure black, from an image with alpha.
QImage thresholdToSprite(const QImage& argb);
