// Opening and middlegame fillers: the home-square threshold, castling and king
// shelter, rooks, knights, queens and minor-piece development.
#include "aideformations.h"
#include "motlib/developpement.h"
#include "motlib/phasefillers.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

int Row(int side, int kind, const char* sq) { return CoefficientTable[side][kind][Sq(sq)]; }

void Prepare(const std::string& fen) {
    PositionVide(fen);
    Initmfpos();
    VideCoefficients();
    ComplicationLevel = 0;
    ClosedLevel = 0;
    CouleurMoteur = 0;
}

TEST(Debut, HomeSquareThreshold) {
    struct Case {
        const char* fen;
        int men, queenMovePenalty;
        bool developmentSteps;
    } cases[] = {
        {kStart, 32, 32 / 2 + 5, false},
        // Ten men moved, queens at home.
        {"r1bqk2r/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP3PPP/RNBQK2R w KQkq - 0 1", 22, 22 / 2 + 5, false},
        // The white queen has left d1.
        {"r1bqk2r/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP2QPPP/RNB1K2R w KQkq - 0 1", 21, 8, true},
        {"r1bqk2r/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N1P/PP3PP1/RNBQK2R w KQkq - 0 1", 21, 8, true},
    };
    for (const Case& c : cases) {
        PositionVide(c.fen);
        Initmfpos();
        ASSERT_EQ(MenOnHomeSquares, c.men) << c.fen;
        CaptureTrace capture(10);
        Debut();
        EXPECT_EQ(QueenMovePenalty, c.queenMovePenalty) << c.fen;
        const std::string& t = TraceCapturee();
        EXPECT_NE(t.find("ouverture : " + std::to_string(c.men)), std::string::npos);
        for (const char* step : {"DevCavaliers in", "DevDames in", "DevTours in"})
            EXPECT_EQ(t.find(step) != std::string::npos, c.developmentSteps) << c.fen << " " << step;
        EXPECT_EQ(t.find("EvalGenerale in") != std::string::npos, c.men < 24) << c.fen;
        for (const char* step : {"DevFiguresLegeres in", "lpslade in", "Roques in"})
            EXPECT_NE(t.find(step), std::string::npos) << step;
    }
    // Queen on d1 in the opening: the home square gains 10 unless the tables were swept.
    PositionVide(kStart);
    Initmfpos();
    Debut();
    EXPECT_EQ(Row(0, DAME, "d1"), 10);
    EXPECT_EQ(Row(1, DAME, "d8"), -10);
}

TEST(Roques, UncastledKings) {
    Prepare(kStart);
    Roques();
    // Both shields whole: the castling values rise by 36 - 32/3 and are set to 24 - 32/4.
    EXPECT_EQ(CastleBonusKingSide[0], 26);
    EXPECT_EQ(CastleBonusKingSide[1], -26);
    EXPECT_EQ(CastleBonusQueenSide[0], 16);
    EXPECT_EQ(CastleBonusQueenSide[1], -16);
    EXPECT_EQ(Row(0, ROI, "g1"), 3);
    EXPECT_EQ(Row(0, ROI, "b1"), 2);
    EXPECT_EQ(Row(1, ROI, "h8"), -3);
    // King ranks without the pawn storm.
    EXPECT_EQ(Row(0, ROI, "e2"), -3);
    EXPECT_EQ(Row(0, ROI, "e3"), -42);
    EXPECT_EQ(Row(0, ROI, "e5"), -200);
    EXPECT_EQ(Row(0, ROI, "e8"), -300);
    EXPECT_EQ(Row(1, ROI, "e2"), 300);
    EXPECT_EQ(Row(1, ROI, "e6"), 42);
    EXPECT_EQ(Row(1, ROI, "e7"), 3);
    // No wing steps, no shelter squares, no open files.
    for (const char* sq : {"g2", "a2", "f2"}) EXPECT_EQ(Row(0, PION, sq), 0) << sq;
    for (int f = 0; f < 8; ++f) EXPECT_EQ(NoPawnFileValue[0][f] | NoPawnFileValue[1][f] | FilePlanValue[f], 0);
    EXPECT_EQ(Row(0, ROI, "e1"), 0);
}

TEST(Roques, OppositeWingsAndOpenFile) {
    // White castled short, black long, e-file open; one queen each.
    Prepare("2kr3r/ppp2ppp/8/8/8/8/PPP2PPP/R4RK1 w - - 0 1");
    ASSERT_EQ(FileStatus[FileBitOf(4)], kFileNoPawn);
    PieceCensus.queens[0] = PieceCensus.queens[1] = 1;
    Roques();
    // Shelter in front of the moved king plus the short-castled pawn values.
    EXPECT_EQ(Row(0, PION, "f2"), 5);
    EXPECT_EQ(Row(0, PION, "g2"), 8 + 9);
    EXPECT_EQ(Row(0, PION, "h2"), 8 + 6);
    EXPECT_EQ(Row(0, PION, "a2"), -11);
    // Black: shelter of c8 (5 toward the h-file) and the long-castled pawns.
    EXPECT_EQ(Row(1, PION, "d7"), -5);
    EXPECT_EQ(Row(1, PION, "b7"), -8 - 6);
    EXPECT_EQ(Row(1, PION, "a7"), -6);
    EXPECT_EQ(Row(1, PION, "g7"), 11);
    EXPECT_EQ(NoPawnFileValue[0][FileBitOf(6)], -(12 + 6) - (6 + 5));
    EXPECT_EQ(NoPawnFileValue[1][FileBitOf(7)], -(6 + 6) - 5 - (5 + 2)); // rook on h8
    EXPECT_EQ(FilePlanOffset[FileBitOf(0)], -7);
    EXPECT_EQ(FilePlanValue[FileBitOf(5)], -5);
    // Open e-file, half-open d-file (d-pawns both gone: open too).
    EXPECT_EQ(Row(0, ROI, "e1"), -11);
    EXPECT_EQ(Row(1, ROI, "e7"), 11 + 3);
    // Black's queen-side value: white's shield whole, so it is set and then kept.
    EXPECT_EQ(CastleBonusQueenSide[1], -(24 - MenOnHomeSquares / 4));
}

TEST(Roques, BrokenShieldsHalveOrReplaceTheCastlingValue) {
    struct Case {
        const char* fen;
        int (*kingSide)(int men);
        int (*queenSide)(int men);
    } cases[] = {
        // White's g-pair broken, black's shields whole: the rise is halved.
        {"r3k2r/pppppppp/8/8/8/8/PPPPPP1P/R3K2R w KQkq - 0 1", [](int K) { return (36 - K / 3) / 2; },
         [](int K) { return 24 - K / 4; }},
        // Black's king-side shield broken, white's own whole: 9.
        {"r3k2r/pppppp1p/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", [](int) { return 9; },
         [](int K) { return 24 - K / 4; }},
        // Black's queen side broken and white's too, black king not on the queen side: -8.
        {"r3k2r/p1pppppp/8/8/8/8/P1PPPPPP/R3K2R w KQkq - 0 1", [](int K) { return 36 - K / 3; },
         [](int) { return -8; }},
    };
    for (const Case& c : cases) {
        Prepare(c.fen);
        Roques();
        EXPECT_EQ(CastleBonusKingSide[0], c.kingSide(MenOnHomeSquares)) << c.fen;
        EXPECT_EQ(CastleBonusQueenSide[0], c.queenSide(MenOnHomeSquares)) << c.fen;
    }
}

TEST(DevFiguresLegeres, SetsAndTheSidesDiffer) {
    Prepare(kStart);
    CoefficientTable[0][CAVALIER][Sq("h3")] = 100;
    DevFiguresLegeres();
    EXPECT_EQ(Row(0, CAVALIER, "h3"), -24); // set, not added
    // e2 knight with the bishop at home: -2 for white, +4 for black's e7.
    EXPECT_EQ(Row(0, CAVALIER, "e2"), -2);
    EXPECT_EQ(Row(1, CAVALIER, "e7"), 4);
    // Blocked centre pawns in front of the bishops at home.
    EXPECT_EQ(Row(0, FOU, "d3"), -42);
    EXPECT_EQ(Row(0, DAME, "e3"), -42);
    EXPECT_EQ(Row(1, FOU, "e6"), 42);
    // Men at home lose the sweep value, the queen on d1 nothing.
    EXPECT_EQ(Row(0, CAVALIER, "b1"), -16 - 18);
    EXPECT_EQ(Row(0, FOU, "c1"), -12 - 18);
    EXPECT_EQ(Row(1, CAVALIER, "b8"), 16 + 18);
    EXPECT_EQ(Row(0, DAME, "d1"), 0);
    EXPECT_EQ(Row(0, CAVALIER, "f3"), 13); // the engine plays white
    EXPECT_EQ(Row(1, CAVALIER, "f6"), -7);
    // Developed men gain it; a closed position halves less.
    Prepare("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1");
    ClosedLevel = 2;
    DevFiguresLegeres();
    EXPECT_EQ(Row(0, CAVALIER, "f3"), 13 + 12);
    EXPECT_EQ(Row(0, FOU, "c4"), 5 + 12);
    EXPECT_EQ(Row(1, CAVALIER, "c6"), -12);
}

TEST(DevTours, SeventhRankAndQueenInheritance) {
    Prepare(kStart);
    DevTours();
    EXPECT_EQ(Row(0, TOUR, "a7"), 24 + 2 * 8 + 18);
    EXPECT_EQ(Row(0, TOUR, "a8"), 23);
    EXPECT_EQ(Row(0, TOUR, "a1"), 5);
    EXPECT_EQ(Row(1, TOUR, "a2"), -(24 + 2 * 8 + 18));
    EXPECT_EQ(Row(1, TOUR, "h1"), -23);
    EXPECT_EQ(Row(0, DAME, "a7"), 24 + 2 * 8 + 18);
    EXPECT_EQ(Row(0, DAME, "a1"), 5 / 2);
    EXPECT_EQ(Row(1, DAME, "a2"), -(24 + 2 * 8 + 18));
    EXPECT_EQ(Row(1, DAME, "a8"), -5 / 2);
    // A half-open b-file behind the rook on b2 (white); black's rook on b7 needs two heavy pieces.
    Prepare("1r2k3/1r6/8/8/8/8/1R6/4K3 w - - 0 1");
    DevTours();
    EXPECT_EQ(Row(0, TOUR, "b1"), 5 + 7);
    EXPECT_EQ(Row(1, TOUR, "b8"), -5 - 7);
    Prepare("1r2k3/1p6/8/8/8/8/8/4K3 w - - 0 1");
    DevTours();
    EXPECT_EQ(Row(1, TOUR, "b8"), -5);
    EXPECT_EQ(Row(1, TOUR, "c8"), -5 - 3);
}

TEST(DevCavaliers, CentreRimAndWings) {
    Prepare(kStart);
    DevCavaliers();
    EXPECT_EQ(Row(0, CAVALIER, "e6"), 18);
    EXPECT_EQ(Row(1, CAVALIER, "e3"), -18);
    EXPECT_EQ(Row(0, CAVALIER, "f3"), 6);
    EXPECT_EQ(Row(1, CAVALIER, "f6"), 0);
    EXPECT_EQ(Row(0, CAVALIER, "a3"), -1 - 36);
    EXPECT_EQ(Row(1, CAVALIER, "h5"), 36);
    // Black castled short: the h-file's upper half is a post for white's knight.
    Prepare("rnbq1rk1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1");
    DevCavaliers();
    EXPECT_EQ(Row(0, CAVALIER, "h5"), 9);
    EXPECT_EQ(Row(0, CAVALIER, "h4"), -36 - 18);
    EXPECT_EQ(Row(0, CAVALIER, "a5"), -36);
}

TEST(DevDames, SetValues) {
    Prepare(kStart);
    CoefficientTable[0][DAME][Sq("c2")] = 50;
    DevDames();
    EXPECT_EQ(Row(0, DAME, "c2"), 2);
    EXPECT_EQ(Row(0, DAME, "d2"), -6);
    EXPECT_EQ(Row(0, DAME, "d3"), -9);
    EXPECT_EQ(Row(0, DAME, "b7"), -33);
    EXPECT_EQ(Row(1, DAME, "e6"), 9);
    EXPECT_EQ(Row(1, DAME, "a2"), 33);
    Prepare("4k3/1p6/8/8/8/8/8/4K3 w - - 0 1");
    DevDamesMilieu();
    EXPECT_EQ(Row(0, DAME, "a7"), -17);
    EXPECT_EQ(Row(0, DAME, "b7"), -33);
    EXPECT_EQ(Row(0, DAME, "a3"), -12);
    EXPECT_EQ(Row(1, DAME, "a2"), 17);
    EXPECT_EQ(Row(1, DAME, "a6"), 12);
}

TEST(Developpement, BackRanksAndKnightSquares) {
    Prepare(kStart);
    developpement();
    EXPECT_EQ(Row(0, CAVALIER, "b1"), -11 - 10);
    EXPECT_EQ(Row(0, FOU, "f1"), -7 - 10);
    EXPECT_EQ(Row(0, CAVALIER, "d3"), 10);
    EXPECT_EQ(Row(1, CAVALIER, "h2"), 8);
    EXPECT_EQ(Row(1, FOU, "c8"), 7 + 6);
    EXPECT_EQ(Row(0, CAVALIER, "c2"), 0);
    Prepare("4k3/8/8/8/2P1P3/8/8/4K3 w - - 0 1");
    developpement();
    EXPECT_EQ(Row(0, CAVALIER, "c2"), 6);
}

} // namespace
