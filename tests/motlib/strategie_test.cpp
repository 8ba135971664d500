// Strategy levels, passed-pawn and castling values, minor pieces, exchanges.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/selection.h"
#include "motlib/strategie.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

TEST(Strategie, StartPositionIsLevel) {
    PositionVide(kStart);
    Initmfpos();
    strategie();
    EXPECT_EQ(PawnSpaceLevel, 2);
    EXPECT_EQ(PressureLevel, 2);
    EXPECT_EQ(ComplicationLevel, 1);
    for (int z = 0; z < 3; ++z) EXPECT_EQ(PawnSpaceZoneLevel[z], 2);
    EXPECT_STREQ(NomAvantage(PawnSpaceLevel), "egal");
    EXPECT_STREQ(NomAvantage(7), "bubug!");
    EXPECT_STREQ(NomZone(3), "y a un bug!!!");
    // Each pawn controls two squares: the maps balance.
    EXPECT_EQ(ControlMap[Sq("e3")], 2); // d2 and f2
    EXPECT_EQ(ControlMap[Sq("e6")], -2);
    EXPECT_EQ(ControlMap[Sq("f3")], 3); // e2, g2 and the g1 knight
}

TEST(Strategie, SpaceAndClosedness) {
    // White c4, d5, e4 against c6, d6: pawn space 10/12/8 against 8/5/6 by zone.
    PositionVide("4k3/pp3ppp/2pp4/3P4/2P1P3/8/PP3PPP/4K3 w - - 0 1");
    Initmfpos();
    strategie();
    EXPECT_EQ(PawnSpaceLevel, 3);        // 11
    EXPECT_EQ(PawnSpaceZoneLevel[1], 4); // 7
    EXPECT_EQ(PawnSpaceZoneLevel[0], 2); // 2
    // The colour mirror reads the other way round.
    PositionVide(MiroirCouleurs("4k3/pp3ppp/2pp4/3P4/2P1P3/8/PP3PPP/4K3 w - - 0 1"));
    Initmfpos();
    strategie();
    EXPECT_EQ(PawnSpaceLevel, 1);
    EXPECT_EQ(PawnSpaceZoneLevel[1], 0);
}

TEST(Strategie, PassedPawnAndCastlingValues) {
    PositionVide("4k3/8/8/8/8/8/8/4K2Q w - - 0 1");
    Initmfpos();
    EndgameFlag = 0;
    Init_Cases();
    InitBonus();
    const int white[8] = {0, 22, 22, 29, 46, 76, 112, 0};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(passblanc[r], white[r]) << r;
        EXPECT_EQ(passnoir[7 - r], white[r]) << r;
    }
    EXPECT_EQ(CastlingRightsValue[0], -30);
    EXPECT_EQ(CastlingRightsValue[1], 39);
    // Every strong square ends at 1 or more.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 8; ++k)
            for (int r = 0; r < 8; ++r) EXPECT_GE(StrongSquares[s][k][r], 1);
    // In the endgame with two pieces: d = 12, E = 1.
    PositionVide("4k3/8/8/8/8/8/8/2B1K2N w - - 0 1");
    Initmfpos();
    Init_Cases();
    InitBonus();
    EXPECT_EQ(passblanc[6], 3 * 12 + 40 + 112);
    EXPECT_EQ(passblanc[4], 2 * (12 + 5) + 46);
    EXPECT_EQ(CastleBonusKingSide[0], 9);
    EXPECT_EQ(CastlingRightsValue[1], 2);
}

TEST(Strategie, ShortCastledShelter) {
    PositionVide("r3k2r/pppq1ppp/8/8/8/8/PPPQ1PPP/R4RK1 w - - 0 1");
    Initmfpos();
    Init_Cases();
    InitBonus();
    EXPECT_EQ(CoefficientTable[0][PION][Sq("h2")], -9); // no black dark-square bishop
    EXPECT_EQ(CoefficientTable[0][PION][Sq("g2")], -6);
    EXPECT_EQ(CoefficientTable[0][PION][Sq("g3")], 3);
    EXPECT_EQ(CoefficientTable[1][PION][Sq("h7")], 0);  // black has not castled
}

TEST(Strategie, MinorPieceValues) {
    PositionVide("r1bqk2r/pp3ppp/2n5/8/8/2N5/PP3PPP/R1BQK2R w - - 0 1");
    Initmfpos();
    MenOnHomeSquares = 10;
    struct Case {
        int closed, pair;
    } cases[] = {{4, 3}, {0, 59}, {2, 29}};
    for (const Case& c : cases) {
        VideCoefficients();
        ClosedLevel = c.closed;
        for (int& q : BishopQuality) q = 0;
        ValeurFiguresMineurs();
        EXPECT_EQ(BishopPairBonus, c.pair);
    }
    // With 22 or more men at home: the defaults, and the bishop rows at 36.
    VideCoefficients();
    MenOnHomeSquares = 22;
    ClosedLevel = 4;
    ValeurFiguresMineurs();
    EXPECT_EQ(BishopPairBonus, 39);
    EXPECT_EQ(CoefficientTable[0][FOU][Sq("e4")], 36);
    EXPECT_EQ(CoefficientTable[1][FOU][Sq("d4")], -36);
    EXPECT_EQ(CoefficientTable[0][CAVALIER][Sq("e4")], 0);
    EXPECT_EQ(MinorPieceTerm, 0);
}

struct ExchangeCase {
    int balance;
    bool engineWhite;
    int phase, pressure, space, biasWhite, biasBlack;
    int figures, pawns, queen;
};

TEST(Strategie, ExchangePolicy) {
    const ExchangeCase cases[] = {
        {500, true, 1, 2, 2, 0, 0, -9, 4, -18},   // white far ahead, engine white: trade pieces
        {320, false, 1, 2, 2, 0, 0, -10, 2, -20}, // engine black seeks the same trades harder
        {100, false, 1, 2, 2, 0, 0, -11, 2, -22},
        {-200, true, 1, 2, 2, 0, 0, 11, -2, 22},
        {0, true, 0, 2, 2, 0, 0, 6, 4, 12},       // opening
        {0, false, 1, 3, 3, 0, 0, 4, 2, 8},       // white's space and pressure
        {0, false, 1, 1, 1, 0, 0, -7, -6, -14},
        {0, true, 1, 2, 2, 1, 3, 7, -2, 14},      // black wants more exchanges
        {100, true, 1, 2, 2, 0, 0, 2, 3, 4},      // nothing decides
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.balance);
        PositionVide(kStart);
        MarqueScore = -9000;
        MaterialBalance = c.balance;
        CouleurMoteur = c.engineWhite ? 0 : 1;
        GamePhase = c.phase;
        PressureLevel = c.pressure;
        PawnSpaceLevel = c.space;
        ExchangeBias[0] = c.biasWhite, ExchangeBias[1] = c.biasBlack;
        QueenMovePenalty = 4;
        Simplifications();
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(CoefficientTable[side][CAVALIER][Sq("a1")], c.figures);
            EXPECT_EQ(CoefficientTable[side][TOUR][Sq("h8")], c.figures);
            EXPECT_EQ(CoefficientTable[side][PION][Sq("e4")], c.pawns);
            EXPECT_EQ(CoefficientTable[side][DAME][Sq("d5")], c.queen);
        }
    }
    MarqueScore = 0;
}

TEST(Strategie, ExchangesTrustTheLastSearch) {
    PositionVide(kStart);
    CouleurMoteur = 0;
    MarqueScore = 0;
    GamePhase = 1;
    PressureLevel = PawnSpaceLevel = 2;
    // Material says +160 but the search saw 0: neither is trusted, the default applies.
    MaterialBalance = 160;
    hiscore = 0;
    Simplifications();
    EXPECT_EQ(CoefficientTable[0][CAVALIER][Sq("a1")], 2);
    // A mate score is not trusted: back to material.
    VideCoefficients();
    hiscore = 9500;
    MaterialBalance = 500;
    Simplifications();
    EXPECT_EQ(CoefficientTable[0][CAVALIER][Sq("a1")], -9);
    hiscore = 0;
}

} // namespace
