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
