// Square-control weights and the values they give the men.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/squareweights.h"
#include "motlib/strategie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace motlibtest;

namespace {

int32_t* Mixed() { return CoefficientTable[0][0]; }

TEST(SquareWeights, SeedsOfTheOpening) {
    PositionVide(kStart);
    Initmfpos();
    Init_coeff();
    for (int side = 0; side < 2; ++side)
        for (int sq = 0; sq < 120; ++sq) EXPECT_EQ(SquareWeights[side][sq], 0); // 16 or more men at home
    EXPECT_EQ(Mixed()[Sq("d4")], 10);
    EXPECT_EQ(Mixed()[Sq("c3")], 3);
    EXPECT_EQ(Mixed()[Sq("b6")], 1);
    EXPECT_EQ(Mixed()[Sq("a4")], 0);
    EXPECT_EQ(Mixed()[Sq("e1")], 5);     // the king's own square
    EXPECT_EQ(Mixed()[Sq("e2")], 1 + 6); // next to it
    EXPECT_EQ(Mixed()[Sq("f1")], 6);
}

TEST(SquareWeights, SeedsPastTheOpening) {
    PositionVide("6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1");
    Initmfpos();
    Init_coeff();
    EXPECT_EQ(SquareWeights[0][Sq("d5")], 4);
    EXPECT_EQ(SquareWeights[1][Sq("e4")], 4);
    EXPECT_EQ(SquareWeights[1][Sq("b2")], 3);
    // Around the white king g1, black's weights: neighbour +3 (and camp +3 on f2), knight square +2.
    EXPECT_EQ(SquareWeights[1][Sq("f2")], 3 + 3);
    EXPECT_EQ(SquareWeights[1][Sq("e2")], 3 + 2);
    EXPECT_EQ(SquareWeights[1][Sq("g1")], 2 + 2);
}

// Init_coeff on white king g1, black king b8, four men at home: every seed
// of the text, in the middlegame (E = 0) and in the endgame (E = 1).
TEST(SquareWeights, SeedsTable) {
    struct Case {
        const char* sq;
        int mixed0, mixed1, white, black;
    } cases[] = {
        {"a1", 0, 0, 0, 0},  {"b2", 1, 1, 0, 3},  {"c3", 3, 2, 0, 2},  {"d4", 10, 6, 0, 4},
        {"e5", 10, 6, 4, 0}, {"c6", 3, 2, 4, 0},  {"b6", 1, 1, 4, 0},  {"e3", 3, 2, 0, 4},
        {"f1", 6, 2, 0, 5},  {"g1", 5, 1, 0, 4},  {"h1", 6, 2, 0, 3},  {"h2", 6, 2, 0, 3},
        {"f2", 7, 3, 0, 6},  {"g2", 7, 3, 0, 6},  {"e2", 1, 1, 0, 5},  {"f3", 3, 2, 0, 4},
        {"g3", 1, 1, 0, 4},  {"h3", 0, 0, 0, 2},  {"e1", 0, 0, 0, 4},  {"b1", 0, 0, 0, 2},
        {"b4", 1, 1, 0, 2},  {"g4", 1, 1, 0, 2},  {"b8", 5, 1, 4, 0},  {"a8", 6, 2, 3, 0},
        {"c8", 6, 2, 5, 0},  {"c7", 7, 3, 6, 0},  {"d7", 1, 1, 5, 0},  {"f7", 1, 1, 3, 0},
        {"d5", 10, 6, 4, 0}, {"e4", 10, 6, 0, 4},
    };
    for (int e = 0; e < 2; ++e) {
        PositionVide("1k6/pp6/8/8/8/8/6PP/6K1 w - - 0 1");
        Initmfpos();
        ASSERT_LT(MenOnHomeSquares, 16);
        EndgameFlag = static_cast<int16_t>(e);
        Init_coeff();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sq) + (e ? " endgame" : ""));
            EXPECT_EQ(Mixed()[Sq(c.sq)], e ? c.mixed1 : c.mixed0);
            EXPECT_EQ(SquareWeights[0][Sq(c.sq)], c.white);
            EXPECT_EQ(SquareWeights[1][Sq(c.sq)], c.black);
        }
        // Border entries in the number range: g1 + 2 (29), the jump g1 + 12 (39), g1 + 22 (49).
        EXPECT_EQ(SquareWeights[1][29], 2);
        EXPECT_EQ(SquareWeights[1][39], 2);
        EXPECT_EQ(SquareWeights[1][49], 2);
    }
}

// What Calcul_Coeffs adds on opposite wings, with the complication level
// below 2 and at 2: the king walks and the file weights.
TEST(SquareWeights, OppositeWingsTable) {
    struct Case {
        const char* sq;
        int white0, black0, white2, black2;
    } g1b8[] = {
        {"g1", 3, 7, 3, 7},   {"g2", 4, 8, 8, 12},  {"g3", 1, 5, 5, 9},   {"g4", -1, 2, 3, 6},
        {"f1", 4, 9, 8, 13},  {"e1", -1, 0, 3, 4},  {"h1", 4, 9, 8, 13},  {"h2", 4, 8, 8, 12},
        {"e3", -1, 0, 3, 4},  {"d4", -3, -2, 1, 2}, {"b8", 7, 3, 7, 3},   {"b7", 8, 4, 12, 8},
        {"b6", 5, 1, 9, 5},   {"c8", 9, 4, 13, 8},  {"d8", 0, -1, 4, 3},  {"a8", 9, 4, 13, 8},
        {"a1", 0, 0, 0, 0},   {"d1", -3, -2, 1, 2}, {"e8", -2, -3, 2, 1}, {"c3", 2, 1, 2, 1},
        {"e5", -2, -3, 2, 1}, {"h8", 0, 0, 0, 0},
    },
      c1g8[] = {
        {"g2", 1, 0, 1, 0}, {"g4", 3, 1, 3, 1},   {"f1", -3, -2, 1, 2}, {"e1", -1, 0, 3, 4},
        {"d8", -2, -3, 2, 1}, {"a1", 2, 7, 6, 11}, {"c1", 3, 7, 3, 7},   {"d1", 1, 2, 5, 6},
        {"h8", 9, 4, 13, 8}, {"f8", 9, 4, 13, 8},  {"b1", 4, 9, 8, 13},  {"c3", 1, 5, 5, 9},
        {"b6", 1, 2, 1, 2},
    };
    struct Setting {
        const char* fen;
        const Case* cases;
        size_t n;
    } settings[] = {{"1k6/pp6/8/8/8/8/6PP/6K1 w - - 0 1", g1b8, std::size(g1b8)},
                    {"6k1/6pp/8/8/8/8/PP6/2K5 w - - 0 1", c1g8, std::size(c1g8)}};
    for (const Setting& st : settings)
        for (int level : {0, 2}) {
            PositionVide(st.fen);
            Initmfpos();
            EndgameFlag = 0;
            Init_coeff();
            int16_t before[2][120];
            std::copy(&SquareWeights[0][0], &SquareWeights[0][0] + 240, &before[0][0]);
            const int32_t kings[2] = {Mixed()[PieceCensus.kingSquare[0]], Mixed()[PieceCensus.kingSquare[1]]};
            ComplicationLevel = level;
            Calcul_Coeffs();
            for (size_t i = 0; i < st.n; ++i) {
                const Case& c = st.cases[i];
                SCOPED_TRACE(std::string(st.fen) + " " + c.sq + " level " + std::to_string(level));
                const int sq = Sq(c.sq);
                EXPECT_EQ(SquareWeights[0][sq] - before[0][sq], level ? c.white2 : c.white0);
                EXPECT_EQ(SquareWeights[1][sq] - before[1][sq], level ? c.black2 : c.black0);
            }
            EXPECT_EQ(Mixed()[PieceCensus.kingSquare[0]], kings[0] + 1);
            EXPECT_EQ(Mixed()[PieceCensus.kingSquare[1]], kings[1] + 1);
        }
}

TEST(SquareWeights, OppositeWingsOnly) {
    // Same wing: nothing.
    PositionVide("6k1/8/8/8/8/8/8/6K1 w - - 0 1");
    Initmfpos();
    Init_coeff();
    const int16_t before = SquareWeights[0][Sq("g3")];
    Calcul_Coeffs();
    EXPECT_EQ(SquareWeights[0][Sq("g3")], before);
    // White h1 against black b8: the corner king writes the border entry 29 too.
    PositionVide("1k6/8/8/8/8/8/8/7K w - - 0 1");
    Initmfpos();
    Init_coeff();
    ComplicationLevel = 0;
    const int16_t w29 = SquareWeights[0][29], b29 = SquareWeights[1][29];
    Calcul_Coeffs();
    EXPECT_EQ(SquareWeights[0][29] - w29, 1);
    EXPECT_EQ(SquareWeights[1][29] - b29, 2);
}

TEST(SquareWeights, ControlWeightOfKingsAndPawns) {
    PositionVide("4k3/8/8/3p4/4K3/8/8/8 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0;
    Mixed()[Sq("e5")] = 10;
    Mixed()[Sq("e4")] = 5;
    EndgameFlag = 0;
    EXPECT_EQ(ControlWeight(ROI, Sq("e4")), 10 * 3 / 5); // no pawn contact, its own square ignored
    EndgameFlag = 1;
    // In the endgame without heavy pieces: pawn contact (none here) and three times its own square.
    EXPECT_EQ(ControlWeight(ROI, Sq("e4")), (0 + 15 + 10) * 3 / 5);
    // With a queen and two rooks on the board the endgame king is weighed as in the middlegame.
    PositionVide("r3k3/8/8/3p4/4K3/8/8/R2Q4 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = SquareWeights[1][sq] = 0;
    Mixed()[Sq("e5")] = 10;
    Mixed()[Sq("e4")] = 5;
    EndgameFlag = 1;
    EXPECT_EQ(ControlWeight(ROI, Sq("e4")), 10 * 3 / 5);
    PositionVide("4k3/8/8/3p4/4K3/8/8/8 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = SquareWeights[1][sq] = 0;
    Mixed()[Sq("e5")] = 10;
    Mixed()[Sq("e4")] = 5;
    EndgameFlag = 1;
    EXPECT_EQ(ControlWeight(PION, Sq("d4")), (10 + 0) * 3 / 5);
    EXPECT_EQ(ControlWeight(NOIR + PION, Sq("f6")), -3 * 10 / 5);
    // A knight on c4 reaches e5 (+21 is d6, +12 is e5).
    EXPECT_EQ(ControlWeight(CAVALIER, Sq("c4")), 10 * 3 / 5);
    EXPECT_EQ(ControlWeight(NOIR + CAVALIER, Sq("c4")), -10 * 3 / 5);
}

TEST(SquareWeights, KingPawnContact) {
    // Black pawn in front 15 and pawns beside 10 each; the black pawn diagonally behind counts nothing.
    PositionVide("4k3/8/8/4p3/3PKP2/3p4/8/8 w - - 0 1");
    EXPECT_EQ(KingPawnContactWhite(Sq("e4")), (15 + 10 + 10) / 6);
    EXPECT_EQ(KingPawnContactBlack(Sq("e8")), 0);
    // The mirror for black, negated.
    PositionVide("8/8/3P4/3pkp2/4P3/8/8/4K3 b - - 0 1");
    EXPECT_EQ(KingPawnContactBlack(Sq("e5")), -(15 + 10 + 10) / 6);
}

// Each contact term counted once, in sums that a wrong amount would move past
// a multiple of 6: the white king on e4, then the colour mirror for black.
TEST(SquareWeights, KingPawnContactTerms) {
    const char* fens[] = {
        "k7/8/3p4/3Pp3/4K3/8/3P4/8 w - - 0 1",  // e5 15, d5 10, d6 5, d2 5: 35 / 6
        "k7/8/3p4/3P4/3PK3/8/3P4/8 w - - 0 1",  // d5 10, d6 5, d4 beside 10, d2 5: 30 / 6
        "k7/8/3p4/4p3/4K3/3P4/8/8 w - - 0 1",   // e5 15, d6 5, d3 10: 30 / 6
        "k7/8/8/4p3/3PK3/3P4/8/8 w - - 0 1",    // e5 15, d4 10, d3 10: 35 / 6
        "k7/8/8/8/3pK3/8/8/8 w - - 0 1",        // a black pawn beside counts too: 10 / 6
        "k7/8/8/4P3/4K3/4P3/8/8 w - - 0 1",     // a white pawn in front, one behind: nothing
    };
    const int expected[] = {5, 5, 5, 5, 1, 0};
    for (size_t i = 0; i < std::size(fens); ++i) {
        SCOPED_TRACE(fens[i]);
        PositionVide(fens[i]);
        EXPECT_EQ(KingPawnContactWhite(Sq("e4")), expected[i]);
        PositionVide(MiroirCouleurs(fens[i]));
        EXPECT_EQ(KingPawnContactBlack(Sq("e5")), -expected[i]);
    }
}

TEST(SquareWeights, PawnsAndKnightsFromTheWeights) {
    PositionVide("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = SquareWeights[1][sq] = 0;
    Mixed()[Sq("d5")] = 10, Mixed()[Sq("f5")] = 10;
    EXPECT_EQ(ControlWeight(PION, Sq("e4")), 20 * 3 / 5);
    SquareWeights[1][Sq("d5")] = 3; // black's own weight of d5 counts for a black pawn only
    EXPECT_EQ(ControlWeight(PION, Sq("e4")), 12);
    EXPECT_EQ(ControlWeight(NOIR + PION, Sq("e6")), -3 * (13 + 10) / 5);
    // A knight on g7 reads e8, e6, f5 and h5 but not the border entry 99 (g7 + 12).
    Mixed()[Sq("e8")] = 5, Mixed()[99] = 30;
    EXPECT_EQ(ControlWeight(CAVALIER, Sq("g7")), (5 + 10) * 3 / 5);
}

TEST(SquareWeights, SliderLines) {
    // A white bishop behind its own knight counts the squares beyond at a third.
    PositionVide("4k3/8/8/8/8/4p3/3N4/2B1K3 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = 0;
    Mixed()[Sq("e3")] = 9;
    EXPECT_EQ(SliderLineValue(FOU, Sq("c1"), 4), 9 / 3);
    // A rook up the d-file at its own d3 pawn: d3's weight, half of d4's, then -3.
    PositionVide("4k3/8/8/8/8/3P4/8/3RK3 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = 0;
    Mixed()[Sq("d3")] = 6, Mixed()[Sq("d4")] = 8, Mixed()[Sq("d2")] = 3;
    EXPECT_EQ(SliderLineValue(TOUR, Sq("d1"), 1), 1 + 2 + 4 - 3);
    EXPECT_EQ(SliderLineValue(FOU, Sq("d1"), 1), 0); // a bishop has no orthogonal line
    PositionVide("4k3/8/8/8/3p4/3P4/8/3RK3 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = 0;
    Mixed()[Sq("d3")] = 6, Mixed()[Sq("d4")] = 8, Mixed()[Sq("d2")] = 3;
    EXPECT_EQ(SliderLineValue(TOUR, Sq("d1"), 1), 1 + 2 - 3);
    // A rook stopped by an enemy pawn: the weights so far, and +5 (for white).
    PositionVide("4k3/8/8/8/8/3p4/8/3RK3 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = 0;
    Mixed()[Sq("d3")] = 6, Mixed()[Sq("d4")] = 8, Mixed()[Sq("d2")] = 3;
    EXPECT_EQ(SliderLineValue(TOUR, Sq("d1"), 1), 1 + 2 + 5);
    // A black rook down the d-file: its own pawn on d6 costs 3 and half of d5, a white one 5.
    for (const char* fen : {"3rk3/8/3p4/8/8/8/8/4K3 b - - 0 1", "3rk3/8/3P4/8/8/8/8/4K3 b - - 0 1"}) {
        PositionVide(fen);
        Initmfpos();
        for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[1][sq] = 0;
        Mixed()[Sq("d7")] = 3, Mixed()[Sq("d6")] = 6, Mixed()[Sq("d5")] = 8;
        const bool own = Echiquier[Sq("d6")] == NOIR + PION;
        EXPECT_EQ(SliderLineValue(NOIR + TOUR, Sq("d8"), 3), own ? -1 - 2 - 4 + 3 : -1 - 2 - 5) << fen;
    }
    // A queen in the opening scores two thirds of its line.
    PositionVide("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    Initmfpos();
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = 0;
    Mixed()[Sq("d2")] = 30;
    NotOpeningFlag = 1;
    EXPECT_EQ(SliderLineValue(DAME, Sq("d1"), 1), 10);
    NotOpeningFlag = 0;
    EXPECT_EQ(SliderLineValue(DAME, Sq("d1"), 1), 6);
}

TEST(SquareWeights, RayBonusBehindMen) {
    // White bishop a1, black knights b2 and d4: c3 gets 8/8/12 against black, e5 4/4/6.
    PositionVide("4k3/8/8/8/3n4/8/1n6/B3K3 w - - 0 1");
    Initmfpos();
    RayBonus(FOU, Sq("a1"));
    EXPECT_EQ(CoefficientTable[1][TOUR][Sq("b2")], 0);
    EXPECT_EQ(CoefficientTable[1][TOUR][Sq("c3")], 8);
    EXPECT_EQ(CoefficientTable[1][DAME][Sq("c3")], 8);
    EXPECT_EQ(CoefficientTable[1][ROI][Sq("c3")], 12);
    EXPECT_EQ(CoefficientTable[1][ROI][Sq("d4")], 12);
    EXPECT_EQ(CoefficientTable[1][ROI][Sq("e5")], 6);
    EXPECT_EQ(CoefficientTable[1][TOUR][Sq("e5")], 4);
    // A king on a line open to an enemy bishop of the square's colour: its own rook and queen pay 9.
    PositionVide("4k3/8/8/8/8/8/8/b3K3 w - - 0 1"); // a dark-square bishop on a1
    Initmfpos();
    RayBonus(ROI, Sq("e1"));
    for (const char* dark : {"f2", "g3", "h4", "d2", "c3", "b4", "a5"}) {
        EXPECT_EQ(CoefficientTable[0][TOUR][Sq(dark)], -9) << dark;
        EXPECT_EQ(CoefficientTable[0][DAME][Sq(dark)], -9) << dark;
    }
    EXPECT_EQ(CoefficientTable[0][TOUR][Sq("e2")], 0); // a king's orthogonal lines are not walked
    // A white rook up the a-file past a black knight and its own pawn on a4: behind
    // the knight Q 8 and K 12 (h = 1), behind the pawn as well (h = 1 + 2 x 1 = 3).
    PositionVide("4k3/8/8/8/P7/8/n6K/R7 w - - 0 1");
    Initmfpos();
    RayBonus(TOUR, Sq("a1"));
    EXPECT_EQ(CoefficientTable[1][DAME][Sq("a2")], 0);
    EXPECT_EQ(CoefficientTable[1][DAME][Sq("a3")], 8);
    EXPECT_EQ(CoefficientTable[1][ROI][Sq("a3")], 12);
    EXPECT_EQ(CoefficientTable[1][DAME][Sq("a4")], 8);
    EXPECT_EQ(CoefficientTable[1][DAME][Sq("a5")], 8 / 3);
    EXPECT_EQ(CoefficientTable[1][ROI][Sq("a5")], 12 / 3);
    EXPECT_EQ(CoefficientTable[1][TOUR][Sq("a5")], 0); // a rook gives no rook value
    EXPECT_EQ(CoefficientTable[1][DAME][Sq("b1")], 0); // nothing met along the first rank
}

} // namespace
