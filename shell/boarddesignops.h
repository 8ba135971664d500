#pragma once
// What the Design menu does to the board windows in a slot: their look,
// size, orientation, coordinates and render device. The board links fill
// these over the real windows; tests fill them with fakes. An empty one does
// nothing, and a question it cannot answer gets the neutral answer.
#include <functional>
#include <string>

namespace pm {

struct Board2DDesignOps {
    // Loads the board picture and piece sheet and stores the set index as
    // both of the window's indices.
    std::function<void(int slot, const std::string& board, const std::string& pieces, int setIndex)> applySet;
    std::function<int(int slot)> boardSetIndex;
    std::function<bool(int slot)> turned;
    std::function<void(int slot)> flip;
    // 0 framed, 1 bare, 2 position set-up.
    std::function<int(int slot)> layout;
    std::function<void(int slot)> toggleCoordinates;
    // 1 big, 2 medium, 3 small.
    std::function<int(int slot)> sizeCode;
    std::function<void(int slot, int sizeCode)> setSize;
    // Ends a pick of the mouse entry without playing it.
    std::function<void(int slot)> dropPick;
    std::function<void(int slot)> moveSpeedDialog;
};
Board2DDesignOps& board2DDesignOps();

struct Board3DDesignOps {
    // Design type 1 without texture mapping, 2 mapped.
    std::function<void(int slot, const std::string& name, const std::string& meshFile, int designType)> applyDesign;
    std::function<void(int slot)> rotate;
    // Builds the window's render device anew; false when it cannot.
    std::function<bool(int slot)> resetDevice;
};
Board3DDesignOps& board3DDesignOps();

} // namespace pm
