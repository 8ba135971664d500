#pragma once
// The picture sets we draw, by file stem, each a board style and a piece style.
#include "boardpainter.h"
#include "piecepainter.h"

#include <functional>
#include <vector>

struct LookStyle {
    const char* stem;
    BoardStyle board;
    std::function<QImage(int cell)> pieces; // the 6 x 2 piece sheet for square cells of that size
};

std::vector<LookStyle> lookStyles();

// The pieces of the built-in sheets.
PieceStyle builtInPieceStyle();
