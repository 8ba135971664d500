#pragma once
// The picture sets we draw, by file stem, each a board style and a piece style.
#include "boardpainter.h"
#include "piecepainter.h"

#include <vector>

struct LookStyle {
    const char* stem;
    BoardStyle board;
    PieceStyle pieces;
    bool animals = false; // the animal chessmen in place of the classic shapes
};

std::vector<LookStyle> lookStyles();

// The pieces of the built-in sheets.
PieceStyle builtInPieceStyle();
