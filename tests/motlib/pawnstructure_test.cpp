// Pawn-structure score, fronts, the rule of the square and the square distance.
#include "aideanalyse.h"
#include "motlib/pawnstructure.h"
#include "motlib/roottables.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

// Score of the pawns of a FEN with every root table cleared.
int Score(const char* fen, int endgame, int phase = 2) {
    PositionVide(fen);
    EndgameFlag = static_cast<int16_t>(endgame);
    GamePhase = phase;
    BuildPawnMasks();
    EXPECT_EQ(ScorePawnStructure(), ScorePawnStructureByMasks());
    return ScorePawnStructure();
}

struct ScoreCase {
    const char* fen;
    int endgame;
    int expected;
    const char* why;
};

TEST(PawnStructure, HandCheckedScores) {
    const ScoreCase cases[] = {
        // d2 alone: backward -1, isolated -12: raw -13, two thirds -8.
        {"4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", 0, -8, "isolated"},
        // d2, d3: d3 backward -1 and doubled -9; file: isolated and doubled -9 -12 -9: raw -40.
        {"4k3/8/8/8/8/3P4/3P4/4K3 w - - 0 1", 0, -26, "isolated doubled"},
        // d6, e6 in the endgame: connected 70, second on rank 6 +150, group -5: raw 215.
        {"k7/8/3PP3/8/8/8/8/4K3 w - - 0 1", 1, 143, "connected passers"},
        // The same for black on d3, e3: the mirror.
        {"4k3/8/8/8/8/3pp3/8/K7 w - - 0 1", 1, -143, "black connected passers"},
        // d2 isolated against a black d7: -1 backward for each, -10 each in the file terms.
        {"4k3/3p4/8/8/8/8/3P4/4K3 w - - 0 1", 0, 0, "isolated both"},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Score(c.fen, c.endgame), c.expected);
    }
}

TEST(PawnStructure, RootTablesEnterTheScore) {
    PositionVide("4k3/8/8/8/8/8/3P4/4K3 w - - 0 1");
    BuildPawnMasks();
    int base = ScorePawnStructure();
    passblanc[1] = 30;                       // the d-pawn is passed
    NoPawnFileValue[0][FileBitOf(0)] = 3;    // white has no a-pawn
    NoPawnFileValue[1][FileBitOf(0)] = -3;   // nor has black
    StrongSquares[0][FileBitOf(2)][2] = 6;   // c3, which the pawn attacks
    // raw -13 + 30 + 3 - 3 + 6 = 23.
    EXPECT_EQ(base, -8);
    EXPECT_EQ(ScorePawnStructure(), (2 * 23) / 3);
}

TEST(PawnStructure, MasksFromTheBoard) {
    PositionVide("4k3/p7/8/8/4P3/8/7P/4K3 w - - 0 1");
    BuildPawnMasks();
    EXPECT_EQ(WhitePawnRanks[1], 0x01); // h2
    EXPECT_EQ(WhitePawnRanks[3], 0x08); // e4
    EXPECT_EQ(BlackPawnRanks[6], 0x80); // a7
    EXPECT_EQ(SquareFileBit[Sq("a7")], 0x80);
    EXPECT_EQ(SquareFileBit[Sq("a1")], 0);
    EXPECT_EQ(SquareRank[Sq("e4")], 3);
}

TEST(PawnStructure, FrontsStopAtEnemyPawns) {
    // White c2 walks up until c5 is attacked by the black pawns on b6 and d6 with no cover.
    PositionVide("4k3/8/1p1p4/8/8/8/2P5/4K3 w - - 0 1");
    BuildPawnMasks();
    uint8_t wf[8], bf[8];
    const uint8_t c = 1 << FileBitOf(2);
    PawnFrontsMiddlegame(wf, bf);
    EXPECT_EQ(wf[1] & c, c);
    EXPECT_EQ(wf[3] & c, c);
    EXPECT_EQ(wf[4] & c, 0);
    EXPECT_EQ(wf[6] & c, 0);
    PawnFronts(wf, bf);
    EXPECT_EQ(wf[3] & c, c);
    EXPECT_EQ(wf[4] & c, 0);
    // The black b-pawn walks down to b4; b3 is attacked by c2 and not covered.
    const uint8_t b = 1 << FileBitOf(1);
    EXPECT_EQ(bf[3] & b, b);
    EXPECT_EQ(bf[2] & b, 0);
    EXPECT_EQ(bf[1] & b, 0);
}

TEST(PawnStructure, RuleOfTheSquare) {
    struct Case {
        const char* pawn;
        const char* king;
        int white;
    } cases[] = {
        {"a2", "h6", 0}, // outside
        {"a2", "f6", 1}, // inside (the double step counted)
        {"a4", "f8", 2}, // on the edge: file difference n + 1
        {"a4", "e8", 1},
        {"a4", "b2", 0}, // behind the pawn
        {"a4", "b3", 2}, // one row behind: the edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pawn) + " " + c.king);
        EXPECT_EQ(PawnSquareWhite(Sq(c.pawn), Sq(c.king)), c.white);
        // The mirrored black pawn against the mirrored white king answers the same.
        std::string p{c.pawn[0], static_cast<char>('1' + '8' - c.pawn[1])};
        std::string k{c.king[0], static_cast<char>('1' + '8' - c.king[1])};
        EXPECT_EQ(PawnSquareBlack(Sq(p.c_str()), Sq(k.c_str())), c.white);
    }
}

TEST(PawnStructure, SquareDistanceIsTheKingDistance) {
    EXPECT_EQ(SquareDistance(Sq("a1"), Sq("h8")), 7);
    EXPECT_EQ(SquareDistance(Sq("e4"), Sq("f6")), 2);
    EXPECT_EQ(SquareDistance(Sq("c3"), Sq("c3")), 0);
}

} // namespace
