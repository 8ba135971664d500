// Square-control weights and the values they give the men.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/squareweights.h"
#include "motlib/strategie.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ControlWeight(ROI, Sq("e4")), (KingPawnContactWhite(Sq("e4")) + 15 + 10) * 3 / 5);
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
}

} // namespace
