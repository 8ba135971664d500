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

// Every pawn and file term, each case built around a few of them, with root
// tables filled so that each input shows: the raw sum before the two thirds.
TEST(PawnStructure, TermsTable) {
    struct Case {
        const char* fen;
        int raw;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/2p5/8/3P4/4K3 w - - 0 1", -25, "backward, a black pawn two ranks ahead"},
        {"4k3/8/8/2p5/8/8/3P4/4K3 w - - 0 1", -26, "backward, a black front two ranks ahead"},
        {"4k3/8/8/2pp4/3P4/8/8/4K3 w - - 0 1", -47, "a lever, a blocked pawn and an open neighbour file"},
        {"4k3/3p4/3P4/8/8/8/8/4K3 w - - 0 1", 61, "blocked on the sixth rank"},
        {"4k3/8/8/8/8/3p4/3P4/4K3 w - - 0 1", -99, "blocked on the second rank"},
        {"4k3/3p4/8/8/8/3P4/3P4/4K3 w - - 0 1", -21, "doubled and isolated against a black pawn"},
        {"4k3/8/2P5/8/1P6/8/8/4K3 w - - 0 1", 167, "passed pawns two ranks apart"},
        {"4k3/8/8/2PP4/8/8/8/4K3 w - - 0 1", 218, "two passed pawns on the fifth rank"},
        {"4k3/8/3P4/8/3P4/8/8/4K3 w - - 0 1", 68, "a passed pawn behind its own pawn"},
        {"4k3/8/8/3P4/2P5/8/8/4K3 w - - 0 1", 195, "a passed pawn backed diagonally"},
        {"4k3/8/2p5/8/3P4/8/8/4K3 w - - 0 1", -5, "a candidate"},
        {"4k3/8/8/1p6/8/2P5/8/4K3 w - - 0 1", -11, "a candidate without support"},
        {"4k3/8/2p5/8/3P4/4P3/8/4K3 w - - 0 1", 83, "a candidate whose front reaches the seventh rank"},
        {"4k3/8/4p3/3p4/8/2P5/8/4K3 w - - 0 1", -102, "a black candidate whose front reaches the second rank"},
        {"4k3/3p4/8/8/2P5/8/8/4K3 w - - 0 1", 5, "a black backward pawn"},
        {"4k3/3p4/3p4/8/8/8/8/4K3 w - - 0 1", -18, "black doubled and isolated"},
        {"4k3/8/8/8/3p4/2p5/8/4K3 w - - 0 1", -268, "a black passed pawn backed diagonally"},
        {"4k3/8/8/3p4/8/2P5/8/4K3 w - - 0 1", -11, "a black candidate"},
        {"4k3/8/8/8/8/2pp4/8/4K3 w - - 0 1", -416, "two black passed pawns on the third rank"},
        {"4k3/pp6/8/8/8/8/5PPP/4K3 w - - 0 1", 66, "pawn groups pay once"},
    };
    auto fill = [] {
        RookFactor[0] = 4, RookFactor[1] = 6;
        for (int k = 0; k < 8; ++k) {
            for (int r = 0; r < 8; ++r) StrongSquares[0][k][r] = 2 * r + k % 3, StrongSquares[1][k][r] = 3 * (7 - r) + k % 2;
            FilePlanValue[k] = k + 1;
            FilePlanOffset[k] = 2 * k + 3;
            PassedFileBonus[0][k] = k + 2, PassedFileBonus[1][k] = 9 - k;
        }
        const int pb[8] = {0, 10, 20, 33, 47, 61, 90, 0}, pn[8] = {0, 95, 64, 51, 37, 22, 11, 0};
        const int nw[8] = {1, -1, 2, -2, 3, -3, 4, -4}, nb[8] = {-2, 2, -3, 3, -1, 1, 0, 0};
        for (int i = 0; i < 8; ++i) passblanc[i] = pb[i], passnoir[i] = pn[i], NoPawnFileValue[0][i] = nw[i],
                                    NoPawnFileValue[1][i] = nb[i];
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PositionVide(c.fen);
        fill();
        EndgameFlag = 0;
        GamePhase = 2;
        BuildPawnMasks();
        EXPECT_EQ(RawPawnStructureScore(), c.raw);
        EXPECT_EQ(ScorePawnStructure(), 2 * c.raw / 3);
    }
    // In the king-and-pawn phase a diagonally backed passed pawn earns 78, not 26.
    for (auto [fen, raw] : {std::pair{"4k3/8/8/3P4/2P5/8/8/4K3 w - - 0 1", 195 + 52},
                            std::pair{"4k3/8/8/8/3p4/2p5/8/4K3 w - - 0 1", -268 - 52}}) {
        SCOPED_TRACE(fen);
        PositionVide(fen);
        fill();
        EndgameFlag = 0;
        GamePhase = 3;
        BuildPawnMasks();
        EXPECT_EQ(RawPawnStructureScore(), raw);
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
