// Plan routines: wing attacks and defences, openings, exchange advice, S0 gain.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/planroutines.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace motlibtest;

namespace {

class PlanTest : public ::testing::Test {
protected:
    void SetUp() override { PositionVide(kStart); }
};

TEST_F(PlanTest, AttackWeightsOnThreeFiles) {
    Attaque(kKingWing, 0);
    // f, g and h files from the fourth rank: 9/13/11 twice, 10/14/12 twice, 11/15/13.
    const int expected[5][3] = {{9, 13, 11}, {9, 13, 11}, {10, 14, 12}, {10, 14, 12}, {11, 15, 13}};
    for (int i = 0; i < 5; ++i)
        for (int f = 0; f < 3; ++f) EXPECT_EQ(SquareWeights[0][Case(5 + f, 3 + i)], expected[i][f]) << i << f;
    EXPECT_EQ(SquareWeights[0][Case(5, 2)], 0);
    // Black's attack on the queen's wing walks down from a5.
    Attaque(kQueenWing, 1);
    EXPECT_EQ(SquareWeights[1][Case(0, 4)], 9);
    EXPECT_EQ(SquareWeights[1][Case(2, 0)], 13);
    // A second request changes nothing.
    int16_t before[2][120];
    std::memcpy(before, SquareWeights, sizeof before);
    Attaque(kKingWing, 0);
    EXPECT_EQ(std::memcmp(before, SquareWeights, sizeof before), 0);
    EXPECT_EQ(PlanCounters[kAttackRequests][kKingWing][0], 2);
}

TEST_F(PlanTest, CentreAttackAndDefenceExcludeEachOther) {
    Defense(kCentre, 0);
    // Defence of the centre: c..e files from the fifth rank down, e = d / 2: 5/8/5 first.
    EXPECT_EQ(SquareWeights[0][Case(2, 4)], 5);
    EXPECT_EQ(SquareWeights[0][Case(3, 4)], 8);
    int16_t before[2][120];
    std::memcpy(before, SquareWeights, sizeof before);
    Attaque(kCentre, 0);
    EXPECT_EQ(std::memcmp(before, SquareWeights, sizeof before), 0);
    // A wing defence uses e = d: 6/9/6 on the fifth rank.
    Defense(kKingWing, 1);
    EXPECT_EQ(SquareWeights[1][Case(5, 3)], 6);
    EXPECT_EQ(SquareWeights[1][Case(6, 3)], 9);
}

TEST_F(PlanTest, OpeningTheWings) {
    ouvre(kEverywhere, 0);
    EXPECT_EQ(NoPawnFileValue[0][FileBitOf(7)], 9);      // h +p
    EXPECT_EQ(NoPawnFileValue[1][FileBitOf(6)], 18);     // g +2p, both rows
    EXPECT_EQ(NoPawnFileValue[0][FileBitOf(2)], 18 + 6); // c: centre 2p and queen's wing q
    EXPECT_EQ(FilePlanOffset[FileBitOf(2)], -18 - 9);
    EXPECT_EQ(FilePlanValue[FileBitOf(2)], 12);
    // Any later opening for white does nothing.
    ouvre(kQueenWing, 0);
    EXPECT_EQ(NoPawnFileValue[0][FileBitOf(0)], 9);
    // After a queen's-wing opening, everywhere still applies all three blocks.
    ClearRootTables();
    ClearPlanCounters();
    ouvre(kQueenWing, 1);
    ouvre(kEverywhere, 1);
    EXPECT_EQ(NoPawnFileValue[0][FileBitOf(0)], -18);
    // The other side's opening of the centre, and a bad wing refused before it counts.
    const int d = NoPawnFileValue[0][FileBitOf(3)];
    OuvreAdversaire(kCentre, 1);
    EXPECT_EQ(NoPawnFileValue[0][FileBitOf(3)], d + 18);
    ouvre(7, 0);
    EXPECT_EQ(PlanCounters[kOpenRequests][kCentre][0], 1);
    EXPECT_EQ(PlanCounters[kOpenRequests][kQueenWing][0], 0);
}

TEST_F(PlanTest, ExchangeThenKeepIsTheIdentity) {
    for (int i = 0; i < 120; ++i) CoefficientTable[0][3][i] = i, CoefficientTable[0][6][i] = 2 * i;
    int32_t before[2][7][120];
    std::memcpy(before, CoefficientTable, sizeof before);
    Echanger(0, 3, 1);
    EXPECT_EQ(CoefficientTable[0][6][Sq("e4")], 2 * Sq("e4") + 9);
    EXPECT_EQ(CoefficientTable[0][3][Sq("e5")], Sq("e5") - 9); // dark
    EXPECT_EQ(CoefficientTable[0][3][Sq("d5")], Sq("d5"));     // light
    Garder(0, 3, 1);
    EXPECT_EQ(std::memcmp(before, CoefficientTable, sizeof before), 0);
    // Black's advice is signed for white: black keeps its knights.
    Garder(1, 2, 2);
    EXPECT_EQ(CoefficientTable[1][2][Sq("c6")], -9);
    EXPECT_EQ(CoefficientTable[1][6][Sq("c6")], 9);
}

TEST_F(PlanTest, LevelInverter) {
    for (int level = 0; level <= 4; ++level) EXPECT_EQ(InvAvantage(level), 4 - level);
}

TEST_F(PlanTest, GainOfARootMove) {
    struct Case {
        int s0, mark;
        bool capture;
        int gain;
    } cases[] = {
        {10, 0, false, 0},  {-10, 0, false, 0}, {22, 0, false, 2},    {33, 0, false, 4}, // 3 rounds up to 4
        {-33, 0, false, -2}, // -3 rounds up to -2
        {99, 0, false, 10}, {99, 0, true, 2},  // 9 / 8 = 1, made even
        {-180, 20, false, -18},
    };
    for (const Case& c : cases) {
        S0 = static_cast<int16_t>(c.mark);
        NoteS0Racine(0);
        S0 = static_cast<int16_t>(c.s0);
        Coup move = CoupVide;
        if (c.capture) move.flags |= COUP_PRISE;
        EXPECT_EQ(GainS0Coup(move), c.gain) << c.s0 << " " << c.mark;
    }
    S0 = 0;
}

} // namespace
