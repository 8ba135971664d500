/*
 * Decides where a dragged man ends without changing the board. A negative palette index selects
 * the rules for a man already on the board; other indexes go through the palette rules, which also
 * limit the men of a side.
 */
#include "board3d/setupdrop.h"

namespace pm::b3d {
namespace {

bool isKing(int code) { return code == 6 || code == 22; }

// Codes 1 to 16 count as White, 17 and more as Black.
int menOfSide(const int32_t (&board)[8][8], bool black) {
    int n = 0;
    for (const auto& file : board)
        for (int code : file)
            if (code != 0 && (code >= 17) == black) ++n;
    return n;
}

} // namespace

// Indexes 0 to 4 give codes 1 to 5 and 5 to 9 give 17 to 21, so the kings, 6 and 22, cannot come
// from the palette.
int PalettePieceCode(int index) { return index < 5 ? index + 1 : index + 12; }

void PalettePlace(int index, int& file, int& rank) {
    file = index < 5 ? -2 : 9;
    rank = index < 5 ? index : index - 2;
}

SetupDropResult JudgeSetupDrop(const int32_t (&board)[8][8], int paletteIndex, int fromFile, int fromRank, int toFile,
                               int toRank) {
    const bool onBoard = toFile >= 0 && toFile < 8 && toRank >= 0 && toRank < 8;
    if (paletteIndex < 0) {
        // Read before the target is checked, so the from square must lie on the board here.
        const int code = board[fromFile][fromRank];
        if (!onBoard) return {isKing(code) ? SetupDrop::ReturnToSquare : SetupDrop::Remove, false};
        if (toFile == fromFile && toRank == fromRank) return {SetupDrop::Stay, true};
        const int target = board[toFile][toRank];
        if (target == 0) return {SetupDrop::Move, true};
        return {isKing(target) ? SetupDrop::ReturnToSquare : SetupDrop::Capture, true};
    }
    if (!onBoard || paletteIndex >= kPaletteSize) return {SetupDrop::ReturnToPalette, false};
    // At most sixteen men a side: the seventeenth is refused without a sound.
    if (menOfSide(board, PalettePieceCode(paletteIndex) >= 17) > 15) return {SetupDrop::ReturnToPalette, false};
    // The count above comes first: a full side is refused even where the new man would replace one
    // of its own.
    if (isKing(board[toFile][toRank])) return {SetupDrop::ReturnToPalette, true};
    return {SetupDrop::Place, true};
}

} // namespace pm::b3d
