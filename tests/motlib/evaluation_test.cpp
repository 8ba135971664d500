// The leaf evaluation: material draws, mating patterns, passed pawns, pawn hash, symmetry.
#include "aideanalyse.h"
#include "motlib/evaluation.h"
#include "motlib/hashkeys.h"
#include "motlib/kpk.h"
#include "motlib/lonekingtable.h"
#include "motlib/mobility.h"
#include "motlib/pawnhash.h"
#include "motlib/pawnstructure.h"
#include "motlib/recherche.h"
#include "motlib/searchstate.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

// The side that made the last move in a FEN position: the one not to move.
int32_t Mover() { return Trait == 0 ? kSearchBlack : kSearchWhite; }

class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override {
        OptMobilite = OptSecuriteRoi = OptStructurePions = 1;
        RootMoveBonus = 0;
        Contempt = 7;
        VideEtatRecherche();
        GenereCles();
        VidePionsHash();
        OubliePionsHashCache();
        PionsHashUtilise = 1;
    }
    void TearDown() override { Contempt = 0; }
    // Evaluation at ply 1 (the root side moved), a first-level quiescence node.
    int32_t Eval(const std::string& fen, int32_t running = 0) {
        PlateauRecherche(fen);
        NodeDepth[1] = 0;
        return Evaluation(Mover(), running, 1);
    }
};

TEST_F(EvaluationTest, MaterialDraws) {
    // The root side (which moved into ply 1) is offered Contempt for a draw.
    for (const char* fen : {"4k3/8/8/8/8/8/8/1N2KN2 b - - 0 1", "4k3/8/8/8/8/8/8/4KN2 b - - 0 1",
                            "4k3/8/8/8/8/8/8/4KB2 b - - 0 1", "4k3/8/8/8/8/8/8/4K3 b - - 0 1",
                            "2b1k3/8/8/8/8/8/8/4K3 w - - 0 1"}) {
        SCOPED_TRACE(fen);
        EXPECT_EQ(Eval(fen, 300), Contempt);
    }
}

TEST_F(EvaluationTest, BishopAndKnightDriveToTheBishopsCorner) {
    // Dark bishop (the a1 colour), bare king on a1: 620 + 500 - king distance 2.
    EXPECT_EQ(Eval("8/8/8/8/8/1K6/8/k1B1N3 b - - 0 1"), 620 + 500 - 2);
    // On h1, the wrong corner for that bishop: 240 + 500 - 5.
    EXPECT_EQ(Eval("8/8/8/8/8/2K5/8/2B1N2k b - - 0 1"), 240 + 500 - 5);
    // Seen by the bare king's side, the negation.
    EXPECT_EQ(Eval("8/8/8/8/8/1K6/8/k1B1N3 w - - 0 1"), -(620 + 500 - 2));
}

TEST_F(EvaluationTest, BareKingAgainstAQueen) {
    // 500 + 128 x 9 - LoneKingTable(d5) - 2 x king distance (e3-d5: 2), running score ignored.
    EXPECT_EQ(Eval("8/8/8/3k4/8/4K3/8/7Q b - - 0 1", 999), 500 + 128 * 9 - 72 - 4);
}

TEST_F(EvaluationTest, KingAndPawnAgainstKing) {
    const char* won = "k7/8/4P3/8/8/8/8/4K3 b - - 0 1"; // e6, black king a8: outside the square
    PlateauRecherche(won);
    const int expected = KpkEval(0, Sq("e1"), Sq("a8"), Sq("e6"), 1);
    EXPECT_EQ(expected, 500 + 50 * 6);
    EXPECT_EQ(Eval(won, 123), expected);
    // Drawn: the rook pawn with the king in front gives Contempt.
    EXPECT_EQ(Eval("8/k7/8/8/P7/8/8/1K6 b - - 0 1", 123), Contempt);
}

TEST_F(EvaluationTest, PawnOnTheSeventh) {
    // e7 with e8 free and unattacked; black has a knight far away on a1.
    PlateauRecherche("7k/4P3/8/8/8/8/8/n3K3 w - - 0 1");
    EXPECT_EQ(AdvancedPawnTerm(true) - AdvancedPawnTerm(false), 100);
    EXPECT_EQ(AdvancedPawnTerm(true), 40 + 50 + 200);
    // A rook behind it on the file costs 30 and counts against the square ahead.
    PlateauRecherche("7k/4P3/8/8/8/8/8/4r1K1 w - - 0 1");
    EXPECT_EQ(AdvancedPawnTerm(true), 40 - 30);
}

TEST_F(EvaluationTest, BishopKnightMateTableOfTheText) {
    const int a1Colour[8][8] = {
        {240, 260, 320, 380, 440, 500, 560, 620}, {260, 230, 280, 340, 400, 460, 520, 560},
        {320, 280, 220, 260, 280, 320, 460, 500}, {380, 340, 260, 200, 200, 280, 400, 440},
        {440, 400, 280, 200, 200, 260, 340, 380}, {500, 460, 320, 280, 260, 220, 280, 320},
        {560, 520, 460, 400, 340, 280, 230, 260}, {620, 560, 500, 440, 380, 320, 260, 240},
    };
    for (int r = 0; r < 8; ++r)
        for (int f = 0; f < 8; ++f) {
            EXPECT_EQ(BishopKnightMateTable[0][r][f], a1Colour[r][f]) << r << " " << f;
            EXPECT_EQ(BishopKnightMateTable[1][r][f], a1Colour[7 - r][f]) << r << " " << f;
        }
    // Through the evaluation: the bare king on e5 (200) and b7 (230) against a dark bishop.
    EXPECT_EQ(Eval("8/8/8/4k3/8/8/8/2B1N1K1 b - - 0 1"), 200 + 500 - 4);
    EXPECT_EQ(Eval("8/1k6/8/8/8/8/8/2B1N1K1 b - - 0 1"), 230 + 500 - 6);
}

// Passed pawns on the sixth and seventh ranks, counted by hand from the text.
TEST_F(EvaluationTest, AdvancedPawnCases) {
    struct Case {
        const char* fen;
        int whiteMoved, blackMoved;
        const char* why;
    } cases[] = {
        {"7k/8/4P3/8/8/8/8/n3K3 w - - 0 1", 20 + 15 + 40, 75, "sixth rank, both squares ahead free"},
        {"5k2/8/4P3/8/8/8/8/n3K3 w - - 0 1", 20, 20, "the black king holds e7"},
        {"5k2/8/3KP3/8/8/8/8/n7 w - - 0 1", 20 + 15 - 20, 15, "e7 held, e8 attacked and lost"},
        {"7k/3K4/4P3/8/8/8/8/4r3 w - - 0 1", 20 - 20 + 15 + 40, 55, "a rook behind, the king in front"},
        {"6bk/8/4P3/8/2K5/8/8/8 w - - 0 1", 20 - 15, 5, "pinned on the diagonal"},
        {"r7/3KP1k1/8/8/8/8/8/8 w - - 0 1", 40 - 35 + 50 + 75, 40 - 35 + 50 + 37, "seventh rank, e8 attacked and held"},
        {"7k/3KP3/8/8/8/8/8/4r3 w - - 0 1", 40 - 30 + 50 + 200, 40 - 30 + 50 + 100, "seventh rank, a rook behind"},
        {"5b1k/4P3/8/2K5/8/8/8/8 w - - 0 1", 40 - 30, 10, "pinned on the seventh rank"},
        {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", 0, 0, "black has no piece"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlateauRecherche(c.fen);
        EXPECT_EQ(AdvancedPawnTerm(true), c.whiteMoved);
        EXPECT_EQ(AdvancedPawnTerm(false), c.blackMoved);
        // Black's pawns are the mirror, with the mover's pair the other way round.
        PlateauRecherche(MiroirCouleurs(c.fen));
        EXPECT_EQ(AdvancedPawnTerm(false), -c.whiteMoved);
        EXPECT_EQ(AdvancedPawnTerm(true), -c.blackMoved);
    }
}

TEST_F(EvaluationTest, RookPairsAndTheBlockedCPawn) {
    struct Case {
        const char* fen;
        int white;
        const char* why;
    } cases[] = {
        {"6k1/RRp5/8/8/8/8/8/6K1 w - - 0 1", 40 + 50, "on the seventh, with a black pawn there and the king behind"},
        {"8/RR6/8/8/8/8/7k/4K3 w - - 0 1", 0, "on the seventh, nothing to attack"},
        {"6k1/8/8/8/8/8/3R4/3R2K1 w - - 0 1", 10 + 8 + 4, "doubled on an open file"},
        {"6k1/8/3p4/8/8/8/3R4/3R2K1 w - - 0 1", 10 + 8, "doubled on a half-open file"},
        {"6k1/8/8/8/3P4/8/3R4/3R2K1 w - - 0 1", 10, "doubled behind the own pawn"},
        {"6k1/8/8/8/8/8/3R4/4R1K1 w - - 0 1", 0, "on two files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlateauRecherche(c.fen);
        EXPECT_EQ(RookPairTerm(0), c.white);
        PlateauRecherche(MiroirCouleurs(c.fen));
        EXPECT_EQ(RookPairTerm(1), c.white);
    }
    PlateauRecherche("4k3/2p5/2n5/8/8/2N5/2P5/4K3 w - - 0 1");
    BlockedCPawnPenalty[0] = 12, BlockedCPawnPenalty[1] = 14;
    EXPECT_EQ(BlockedCPawnTerm(0), 12);
    EXPECT_EQ(BlockedCPawnTerm(1), 14);
    PlateauRecherche("4k3/2p5/2p5/8/8/2P5/2P5/4K3 w - - 0 1"); // pawns in front are no blockers
    BlockedCPawnPenalty[0] = 12, BlockedCPawnPenalty[1] = 14;
    EXPECT_EQ(BlockedCPawnTerm(0), 0);
    EXPECT_EQ(BlockedCPawnTerm(1), 0);
    BlockedCPawnPenalty[0] = BlockedCPawnPenalty[1] = 0;
}

// The main path adds its terms from White's view, takes 5 off for the mover and
// makes the result even; the bishop pair and a blocked c-pawn enter it.
TEST_F(EvaluationTest, MainPathSum) {
    const char* fen = "4k3/pppn4/8/8/8/8/PPPN4/4K3 b - - 0 1";
    PlateauRecherche(fen);
    NodeDepth[1] = 0;
    const int e = PawnHashProbe() + Mobility() + KingSafety();
    for (int running : {40, 41}) {
        OubliePionsHashCache();
        int expected = e - 5 + running;
        expected += expected % 2 != 0;
        EXPECT_EQ(Eval(fen, running), expected) << running;
    }
    // Two white bishops for the knight: the pair counts for White, the mover.
    PlateauRecherche("4k3/pppn4/8/8/8/8/PPP5/3BKB2 b - - 0 1");
    BishopPairBonus = 30;
    NodeDepth[1] = 0;
    const int withPair = Evaluation(Mover(), 40, 1);
    BishopPairBonus = 0;
    OubliePionsHashCache();
    EXPECT_EQ(Evaluation(Mover(), 40, 1), withPair - 30);
    // A knight in front of c2 costs White the penalty.
    PlateauRecherche("4k3/pppn4/8/8/8/2N5/PPP5/4K3 b - - 0 1");
    BlockedCPawnPenalty[0] = 20;
    NodeDepth[1] = 0;
    const int blocked = Evaluation(Mover(), 40, 1);
    BlockedCPawnPenalty[0] = 0;
    OubliePionsHashCache();
    EXPECT_EQ(Evaluation(Mover(), 40, 1), blocked + 20);
}

TEST_F(EvaluationTest, PawnRaceDecidesAtOnce) {
    // Black's b3 queens two moves ahead of white's a4: the race score plus the running score.
    const char* fen = "7k/8/8/8/P7/1p6/8/7K w - - 0 1";
    EXPECT_EQ(Eval(fen, 40), -(4 * 2 - 650) + 40); // black moved: black's view
}

TEST_F(EvaluationTest, PawnHashReusesTheLastScore) {
    PlateauRecherche("4k3/pp6/8/8/8/8/3P4/4K3 w - - 0 1");
    const int score = PawnHashProbe();
    EXPECT_EQ(score, static_cast<int16_t>(ScorePawnStructure()));
    // The entry written on the miss; a changed table entry is not seen behind the cache.
    PawnHashEntry* entry = nullptr;
    for (PawnHashEntry& e : PawnHashTable)
        if (e.key == PawnHashKey && e.check == PawnCheckWord && e.useCount == 0) entry = &e;
    ASSERT_NE(entry, nullptr);
    entry->score = 1234;
    EXPECT_EQ(PawnHashProbe(), score);
    EXPECT_EQ(entry->useCount, 0);
    // Without the cache the table answers and counts the use.
    OubliePionsHashCache();
    EXPECT_EQ(PawnHashProbe(), 1234);
    EXPECT_EQ(entry->useCount, 1);
    OptStructurePions = 0;
    EXPECT_EQ(PawnHashProbe(), 0);
    OptStructurePions = 1;
    // A board without pawns has keys 0, like an empty entry, and is still scored.
    PlateauRecherche("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    OubliePionsHashCache();
    NoPawnFileValue[0][0] = 9;
    EXPECT_EQ(PawnHashKey, 0u);
    EXPECT_EQ(PawnHashProbe(), (2 * 9) / 3);
}

TEST_F(EvaluationTest, ResultIsEvenAndMirrorsColours) {
    const char* positions[] = {
        kKiwipete,
        "r1bq1rk1/1p2bppp/p1n1pn2/3p4/3P4/2NBPN2/PP3PPP/R1BQ1RK1 w - - 0 1",
        "6k1/1R3ppp/8/8/8/8/r4PPP/1R4K1 b - - 0 1",
        "8/5pk1/6p1/8/8/3B4/5PPP/2r3K1 w - - 0 1",
        "4k3/8/3P4/8/8/8/7n/4K3 b - - 0 1",
    };
    for (const char* fen : positions) {
        SCOPED_TRACE(fen);
        BishopPairBonus = 30;
        const int a = Eval(fen, 18);
        EXPECT_EQ(a % 2, 0);
        OubliePionsHashCache();
        BishopPairBonus = 30;
        EXPECT_EQ(Eval(MiroirCouleurs(fen), 18), a);
    }
}

TEST_F(EvaluationTest, QuiescenceReusesThePositionalTerm) {
    PlateauRecherche(kKiwipete);
    NodeDepth[1] = -1;
    PositionalTerm = 0;
    const int deep = Evaluation(Mover(), 0, 1);
    PositionalTerm = 50;
    EXPECT_EQ(Evaluation(Mover(), 0, 1), deep + (Trait == 0 ? -50 : 50));
    // A first-level node recomputes it.
    NodeDepth[1] = 0;
    Evaluation(Mover(), 0, 1);
    EXPECT_EQ(PositionalTerm, Mobility() + KingSafety());
}

} // namespace
