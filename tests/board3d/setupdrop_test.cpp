// The drop rules of the 3D board's position setup.
#include <gtest/gtest.h>

#include <cstring>

#include "board3d/setupdrop.h"

using namespace pm::b3d;

namespace {

struct Board {
    // Indexed by file, then rank. Zero is an empty square, White's men are 1 to 6 and Black's are
    // the same codes plus 16, so the kings are 6 and 22.
    int32_t b[8][8] = {};
    Board() {
        b[4][0] = 6;  // Ke1
        b[4][7] = 22; // ke8
        b[0][0] = 4;  // Ra1
        b[3][6] = 17; // pd7
    }
};

// Sixteen white men: the king, eight pawns and seven pieces.
Board fullWhite() {
    Board s;
    // The constructor has already placed four men. Without clearing them the black pawn on d7
    // would remain and the board would not be just White's sixteen and a king.
    std::memset(s.b, 0, sizeof s.b);
    s.b[4][0] = 6;
    s.b[4][7] = 22;
    for (int f = 0; f < 8; ++f) s.b[f][1] = 1;
    // All seven are rooks because only the number of men matters here: 1 + 8 + 7 = 16. File 4 is
    // skipped because the king stands there.
    for (int f : {0, 1, 2, 3, 5, 6, 7}) s.b[f][0] = 4;
    return s;
}

} // namespace

TEST(SetupDrop, PaletteHoldsTheMenBesideTheBoard) {
    // White pawn to queen at file -2, ranks 0-4; black ones at file 9, ranks 3-7.
    const int codes[kPaletteSize] = {1, 2, 3, 4, 5, 17, 18, 19, 20, 21};
    // The codes leave out 6 and 22, so no king can come from the palette. For Black the rank is i
    // - 2: index 5 stands at rank 3 and index 9 at rank 7.
    for (int i = 0; i < kPaletteSize; ++i) {
        EXPECT_EQ(PalettePieceCode(i), codes[i]) << i;
        int f, r;
        PalettePlace(i, f, r);
        EXPECT_EQ(f, i < 5 ? -2 : 9) << i;
        EXPECT_EQ(r, i < 5 ? i : i - 2) << i;
    }
}

TEST(SetupDrop, WhereADraggedManEnds) {
    const Board start;
    const Board full = fullWhite();
    // A palette index of -1 means the man comes from the board square given. Otherwise the index
    // names the man, as 6 is code 18, a black knight, and the from square is just filler. A target
    // of -1, -1 is off the board. A palette man dropped on an enemy gives Place, while a man from
    // the board gives Capture.
    struct Case {
        const char* name;
        const Board& board;
        int palette, fromFile, fromRank, toFile, toRank;
        SetupDrop action;
        // True when the man lands on a board square, even if a king there sends him back. It is
        // false off the board and when a side's seventeenth man is refused.
        bool sound;
    } cases[] = {
        {"a rook moves to an empty square", start, -1, 0, 0, 0, 4, SetupDrop::Move, true},
        {"a rook takes a pawn", start, -1, 0, 0, 3, 6, SetupDrop::Capture, true},
        {"a rook dropped on a king goes back", start, -1, 0, 0, 4, 7, SetupDrop::ReturnToSquare, true},
        {"a man back on its own square", start, -1, 0, 0, 0, 0, SetupDrop::Stay, true},
        {"a rook off the board is taken away", start, -1, 0, 0, -1, -1, SetupDrop::Remove, false},
        {"a king off the board returns", start, -1, 4, 0, -1, -1, SetupDrop::ReturnToSquare, false},
        {"a black king off the board returns", start, -1, 4, 7, -1, -1, SetupDrop::ReturnToSquare, false},
        {"a king moves like any man", start, -1, 4, 0, 4, 1, SetupDrop::Move, true},
        {"a king does not take a king", start, -1, 4, 0, 4, 7, SetupDrop::ReturnToSquare, true},
        {"a palette queen on an empty square", start, 4, 0, 0, 3, 3, SetupDrop::Place, true},
        {"a palette knight replaces a pawn", start, 6, 0, 0, 3, 6, SetupDrop::Place, true},
        {"a palette man on a king goes back", start, 0, 0, 0, 4, 0, SetupDrop::ReturnToPalette, true},
        {"a palette man off the board goes back", start, 0, 0, 0, -1, -1, SetupDrop::ReturnToPalette, false},
        {"a seventeenth white man is refused", full, 3, 0, 0, 3, 4, SetupDrop::ReturnToPalette, false},
        {"Black may still add with sixteen white men", full, 8, 0, 0, 3, 4, SetupDrop::Place, true},
    };
    for (const Case& c : cases) {
        const SetupDropResult r = JudgeSetupDrop(c.board.b, c.palette, c.fromFile, c.fromRank, c.toFile, c.toRank);
        EXPECT_EQ(r.action, c.action) << c.name;
        EXPECT_EQ(r.sound, c.sound) << c.name;
    }
}
