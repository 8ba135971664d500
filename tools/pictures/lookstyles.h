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

// A built-in sheet: the pro pieces in cells of that size.
QImage paintBuiltInSheet(int cell);
