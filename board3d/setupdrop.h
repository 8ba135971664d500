#pragma once
// The rules of a drop in the 3D board's position setup: where a man dragged
// from the board or from the palette beside it ends, as a pure function of
// the board, so that the window only carries the verdict out.
#include <cstdint>

namespace pm::b3d {

enum class SetupDrop {
    Stay,            // dropped back on its own square
    ReturnToSquare,  // back where it was (a king off the board, any man on a king)
    Remove,          // off the board: taken away
    Move,            // onto an empty square
    Capture,         // onto a man (not a king), which goes
    ReturnToPalette, // a palette man that does not come onto the board
    Place,           // a palette man put on a square (a man there goes)
};

struct SetupDropResult {
    SetupDrop action = SetupDrop::Stay;
    bool sound = false; // the set-down sound (effect 5)
};

// The palette's ten men: white pawn, knight, bishop, rook, queen, then the black ones.
constexpr int kPaletteSize = 10;
int PalettePieceCode(int index);
// Palette places beside the board: white at file -2 ranks 0-4, black at file 9 ranks 3-7.
void PalettePlace(int index, int& file, int& rank);

// paletteIndex -1 for a man of the board on (fromFile, fromRank); toFile -1
// for a drop off the board.
SetupDropResult JudgeSetupDrop(const int32_t (&board)[8][8], int paletteIndex, int fromFile, int fromRank, int toFile,
                               int toRank);

} // namespace pm::b3d
