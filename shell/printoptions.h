#pragma once
// The choices of a run of diagram sheets and the layout of their pages.
#include <cstdint>

namespace pm {

struct PrintOptions {
    int firstMove = 0; // plies from the start to the first printed position
    int lastMove = 0;
    int perPage = 2; // 2, 6, 12, 20 or 30
    uint8_t analysis = 0;
};

// The cells of a page of W x H device pixels; the board is a square of side,
// its caption a line of lineHeight under it.
struct DiagramLayout {
    int cellWidth = 0, cellHeight = 0;
    int captionHeight = 0; // font height of captions and analysis lines
    int boardWidth = 0, boardHeight = 0;
    int side = 0;
    int lineHeight = 0;
};

// The layout for 2, 6, 12, 20 or 30 diagrams a page; any other count is
// laid out as 2.
DiagramLayout DiagramLayoutFor(int width, int height, int perPage);

} // namespace pm
