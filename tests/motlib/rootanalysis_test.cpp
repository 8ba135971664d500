// Census, phase, file tables, starting strong squares and the root driver.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/rootanalysis.h"
#include "motlib/roottables.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

struct PhaseCase {
    const char* fen;
    int phase;
    int endgame;
};

TEST(RootAnalysis, PhaseByCensus) {
    const PhaseCase cases[] = {
        {kStart, 0, 0},
        // 15 men at home and more than 4050 of material.
        {"r1bq1rk1/1p2bppp/p1n1pn2/3p4/3P4/2NBPN2/PP3PPP/R1BQ1RK1 w - - 0 1", 1, 0},
        {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", 4, 1},  // KR v K
        {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", 4, 1},  // KN v K: white has no pawn
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 3, 1}, // KP v K
        {"4k3/8/8/8/8/8/4P3/4KB2 w - - 0 1", 2, 1}, // KBP v K
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 4, 1},   // bare kings
        {"4k2r/8/8/8/8/8/8/4K3 w - - 0 1", 5, 1},  // K v KR
        {"4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", 3, 1},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.fen);
        PositionVide(c.fen);
        Initmfpos();
        EXPECT_EQ(GamePhase, c.phase);
        EXPECT_EQ(EndgameFlag, c.endgame);
        EXPECT_EQ(NotOpeningFlag, c.phase == 0 ? 0 : 1);
    }
}

TEST(RootAnalysis, CensusCountsAndSquares) {
    // Three white knights: the third is counted but not recorded; kings on g1 and c8.
    PositionVide("2k5/8/8/8/8/5N2/8/1N2N1K1 w - - 0 1");
    Initmfpos();
    const PieceCensusRecord& c = PieceCensus;
    EXPECT_EQ(c.knights[0], 3);
    EXPECT_EQ(c.knightFile[0][0], 1); // b1
    EXPECT_EQ(c.knightRank[0][0], 0);
    EXPECT_EQ(c.knightFile[0][1], 4); // e1
    EXPECT_EQ(c.knightRank[0][1], 0);
    EXPECT_EQ(c.lastPieceSquare[0], Sq("f3"));
    EXPECT_EQ(c.kingSquare[0], Sq("g1"));
    EXPECT_EQ(c.kingOnKingSide[0], 1);
    EXPECT_EQ(c.kingOnQueenSide[1], 1);
    EXPECT_EQ(MaterialBalance, 3 * 350);
    // A king on the e-file is on neither wing.
    PositionVide(kStart);
    Initmfpos();
    EXPECT_EQ(PieceCensus.kingOnKingSide[0] + PieceCensus.kingOnQueenSide[0], 0);
    EXPECT_EQ(PieceCensus.lightBishops[0], 1); // f1
    EXPECT_EQ(PieceCensus.darkBishops[0], 1);  // c1
    EXPECT_EQ(TotalMaterial, 2 * (800 + 4 * 350 + 1000 + 950));
    EXPECT_EQ(MenOnHomeSquares, 32);
}

TEST(RootAnalysis, FileStatusAndAdvance) {
    // a: black pawn a5 over white a2; c: white only; e: black only (e6); h: empty.
    PositionVide("4k3/8/4p3/p7/8/8/P1P5/4K3 w - - 0 1");
    Init_Colonnes();
    EXPECT_EQ(FileStatus[FileBitOf(0)], kFileBothColours);
    EXPECT_EQ(FileAdvance[FileBitOf(0)], 6); // the white pawn counts
    EXPECT_EQ(FileStatus[FileBitOf(2)], kFileWhiteOnly);
    EXPECT_EQ(FileAdvance[FileBitOf(2)], 6);
    EXPECT_EQ(FileStatus[FileBitOf(4)], kFileBlackOnly);
    EXPECT_EQ(FileAdvance[FileBitOf(4)], 5);
    EXPECT_EQ(FileStatus[FileBitOf(7)], kFileNoPawn);
    EXPECT_EQ(FileAdvance[FileBitOf(7)], 0);
}

TEST(RootAnalysis, StartingStrongSquaresWithoutWings) {
    PositionVide(kStart);
    Initmfpos();
    Init_Cases();
    // Rank 8 down to rank 1, files a to h.
    const int white[8][8] = {{-1, 0, 2, 3, 3, 2, 0, -1}, {4, 5, 7, 8, 8, 7, 5, 4},   {3, 4, 6, 7, 7, 6, 4, 3},
                             {1, 2, 4, 5, 5, 4, 2, 1},   {-1, 0, 2, 3, 3, 2, 0, -1}, {-1, 0, 0, 0, 0, 0, 0, -1},
                             {-1, 0, 0, 0, 0, 0, 0, -1}, {-1, 0, 0, 0, 0, 0, 0, -1}};
    for (int rank = 0; rank < 8; ++rank)
        for (int file = 0; file < 8; ++file) {
            EXPECT_EQ(StrongSquares[0][FileBitOf(file)][rank], white[7 - rank][file]) << file << rank;
            EXPECT_EQ(StrongSquares[1][FileBitOf(file)][7 - rank], white[7 - rank][file]) << file << rank;
        }
    EXPECT_EQ(RookFactor[0], 4);
    EXPECT_EQ(RookFactor[1], 4);
}

TEST(RootAnalysis, WingsRaiseTheEnemySquares) {
    // White king g1 (king side): black's f-h files on ranks 1-5 gain 2; black king b8 (queen side):
    // white's a-c files on ranks 4-8 gain 2.
    PositionVide("1k6/8/8/8/8/8/8/6K1 w - - 0 1");
    Initmfpos();
    EndgameFlag = 0;
    Init_Cases();
    EXPECT_EQ(StrongSquares[1][FileBitOf(6)][0], 2);
    EXPECT_EQ(StrongSquares[1][FileBitOf(6)][5], 0);
    EXPECT_EQ(StrongSquares[1][FileBitOf(1)][0], 0);
    EXPECT_EQ(StrongSquares[0][FileBitOf(0)][7], 1);
    EXPECT_EQ(StrongSquares[0][FileBitOf(2)][3], 4);
    EXPECT_EQ(StrongSquares[0][FileBitOf(5)][3], 2);
}

TEST(RootAnalysis, DriverLeavesScaledRowsAndNoMixedRow) {
    PositionVide(kStart);
    CoefficientTable[0][0][Sq("e4")] = 77;
    remplirquarn();
    for (int side = 0; side < 2; ++side)
        for (int sq = 21; sq <= 98; ++sq) EXPECT_EQ(CoefficientTable[side][0][sq], 0);
    EXPECT_EQ(GamePhase, 0);
}

TEST(RootAnalysis, SameAnswerWhateverCameBefore) {
    // An endgame analysed after a middlegame must see none of the middlegame's tables.
    const char* endgame = "8/5k2/8/3p4/8/2P5/5K2/8 w - - 0 1";
    PositionVide(endgame);
    remplirquarn();
    int first = S0;
    int32_t table[2][7][120];
    std::memcpy(table, CoefficientTable, sizeof table);
    Position(kKiwipete);
    remplirquarn();
    Position(endgame);
    remplirquarn();
    EXPECT_EQ(S0, first);
    EXPECT_EQ(std::memcmp(table, CoefficientTable, sizeof table), 0);
}

} // namespace
