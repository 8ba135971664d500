// The principal-variation rows and the line table of the root moves.
#include "motlib/pvtable.h"
#include "motlib/searchstate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint16_t word(int k) { return PvWord(42 + 2 * k, 62 + 2 * k); }

class Lines : public ::testing::Test {
protected:
    void SetUp() override {
        VideLignesPv();
        VideVariantes();
        VideEtatRecherche();
    }
};

TEST_F(Lines, RowsCollectTheLineFromTheLeaves) {
    // Every ply from 12 up to the root raises alpha: a line of 13 moves.
    for (int p = 12; p >= 0; --p) RecordPvMove(p, 42 + 2 * p, 62 + 2 * p);
    for (int k = 0; k < 13; ++k) EXPECT_EQ(RootLine[k], word(k)) << k;
    // Plies beyond 12 keep nothing and leave the rows alone.
    RecordPvMove(13, 2, 4);
    ClearPvMoveWord(20);
    EXPECT_EQ(PvRows[11][0], word(12));

    // A child that records nothing ends the line at its ply.
    VideLignesPv();
    RecordPvMove(3, 42 + 6, 62 + 6);
    RecordPvMove(2, 42 + 4, 62 + 4);
    ClearPvMoveWord(1);
    RecordPvMove(0, 42, 62);
    EXPECT_EQ(RootLine[0], word(0));
    EXPECT_EQ(RootLine[1] & 0xFF, 0);
    ClearPvMoveWord(3);
    EXPECT_EQ(PvMoveWord[3], word(3) & 0xFF00);
}

TEST_F(Lines, TableKeepsOneLinePerRootMove) {
    // An empty table gives no hints.
    SuitVariante(0);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(PvHint[k].from, kNoSquare2);

    // A full line keeps 11 moves after the root move; word 11 stays untouched.
    for (int k = 0; k < 13; ++k) RootLine[k] = word(k);
    SauveVariante(3);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(TableVariantes[3][k], word(k + 1)) << k;
    EXPECT_EQ(TableVariantes[3][11], kNoMoveWord);

    // A shorter new line leaves the older moves after it.
    std::memset(RootLine, 0, sizeof RootLine);
    RootLine[1] = word(20);
    RootLine[2] = word(21);
    SauveVariante(3);
    EXPECT_EQ(TableVariantes[3][0], word(20));
    EXPECT_EQ(TableVariantes[3][1], word(21));
    EXPECT_EQ(TableVariantes[3][2], word(3));

    // No reply: the line stays as it was.
    RootLine[1] = 0;
    SauveVariante(3);
    EXPECT_EQ(TableVariantes[3][0], word(20));

    // The hints of a line, the load into RootLine, exchange by copies.
    SuitVariante(3);
    EXPECT_EQ(PvHint[1].from, 42 + 40);
    EXPECT_EQ(PvHint[1].to, 62 + 40);
    EXPECT_EQ(PvHint[3].from, 42 + 6);
    ChargeVariante(3);
    EXPECT_EQ(RootLine[1], word(20));
    EXPECT_EQ(RootLine[11], word(11));
    CopieVariante(3, 7);
    EXPECT_EQ(std::memcmp(TableVariantes[7], TableVariantes[3], sizeof TableVariantes[3]), 0);

    // Index 100 and above: nothing happens.
    uint16_t before[kVariantLines][kLineWords];
    std::memcpy(before, TableVariantes, sizeof before);
    SauveVariante(100);
    CopieVariante(3, 100);
    CopieVariante(100, 3);
    CopieVariante(-1, 3);
    ChargeVariante(100);
    SuitVariante(100);
    EXPECT_EQ(std::memcmp(before, TableVariantes, sizeof before), 0);
}

}  // namespace
