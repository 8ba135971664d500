// Pawn-structure plans: central pawns, files and chains, passed pawns, fixed rules, strong squares.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/pawnplans.h"
#include "motlib/strategie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>

using namespace motlibtest;

namespace {

int P(int side, const char* sq) { return CoefficientTable[side][PION][Sq(sq)]; }
int Row(int side, int kind, const char* sq) { return CoefficientTable[side][kind][Sq(sq)]; }
int Mixed(const char* sq) { return CoefficientTable[0][0][Sq(sq)]; }

TEST(PawnPlans, CentralPawnsAtTheStart) {
    PositionVide(kStart);
    Initmfpos();
    DevPions();
    EXPECT_EQ(P(0, "g2"), 30);
    EXPECT_EQ(P(1, "g7"), -30);
    EXPECT_EQ(P(0, "e4"), 18);
    EXPECT_EQ(P(1, "e5"), -18);
    EXPECT_EQ(P(0, "d5"), 17);
    EXPECT_EQ(P(0, "c4"), -2);
    EXPECT_EQ(P(0, "h2"), 6);
    EXPECT_EQ(P(0, "g4"), -24);
    // f2 against the black dark bishop and queen; f7 against the white queen and light bishop.
    EXPECT_EQ(P(0, "f2"), 3 * (1 + 2));
    EXPECT_EQ(P(1, "f7"), -(6 + 5));
}

TEST(PawnPlans, FilesAndChains) {
    // An open a-file, a half-open h-file for white's rooks, and a d4-e5 / d5-e6 chain.
    PositionVide("4k3/1p4p1/4p3/3pP3/3P4/8/1P4P1/4K3 w - - 0 1");
    Initmfpos();
    EndgameFlag = 1; // no passed-pawn pass
    StructuredePion();
    EXPECT_EQ(Row(0, TOUR, "a4"), 14 - 5);
    EXPECT_EQ(Row(1, TOUR, "a4"), -(14 - 5));
    // Chain: white base d4, black top d5, white top e5, black base e6.
    EXPECT_EQ(P(1, "c5"), -5);
    EXPECT_EQ(P(0, "f5"), 5);
    EXPECT_EQ(P(1, "f6"), -4);
    EXPECT_EQ(P(0, "c4"), 4);
    EXPECT_EQ(Mixed("d4"), 3);
    EXPECT_EQ(Mixed("e6"), 3);
    EXPECT_EQ(SquareWeights[0][Sq("e5")], 2);
    EXPECT_EQ(SquareWeights[1][Sq("d5")], 2);
    // b- and g-files have pawns of both colours and no blocked pair: nothing on them.
    for (const char* sq : {"b3", "b4", "g3", "g5"}) EXPECT_EQ(P(0, sq) + P(1, sq), 0) << sq;
}

TEST(PawnPlans, FreePassedPawnInTheEndgame) {
    PositionVide("k7/8/8/4P3/8/8/8/7K w - - 0 1");
    Initmfpos();
    pionspasses(1, 0);
    EXPECT_EQ(Row(1, CAVALIER, "e6"), -23);
    EXPECT_EQ(Row(1, CAVALIER, "e7"), -11);
    EXPECT_EQ(Row(1, FOU, "e6"), -12);
    EXPECT_EQ(Row(1, TOUR, "e7"), -(6 + 7));
    EXPECT_EQ(Row(0, TOUR, "e8"), 3 + 6);
    EXPECT_EQ(Row(0, TOUR, "e2"), 11 + 14);
    EXPECT_EQ(Row(1, TOUR, "e1"), -(9 + 11));
    EXPECT_EQ(Mixed("e6"), 2);
    EXPECT_EQ(Mixed("e8"), 2); // the promotion square
    // A free pawn on the h-file writes its king values on h7 and h8 like any other.
    PositionVide("k7/8/7P/8/8/8/8/1K6 w - - 0 1");
    Initmfpos();
    pionspasses(1, 0);
    EXPECT_NE(Row(1, ROI, "h7"), 0);
    EXPECT_NE(Row(0, ROI, "h8"), 0);
}

TEST(PawnPlans, ContestedPawnWalkStopsBelowItsOwnPawn) {
    // e4 is contested by the black d6 pawn; e6 stands further up the file.
    PositionVide("k7/8/3pP3/8/4P3/8/8/7K w - - 0 1");
    Initmfpos();
    EndgameFlag = 0;
    pionspasses(2, 0);
    // The black king a8 stands inside e4's square: g = 0; the walk writes e5 and stops below e6.
    EXPECT_EQ(P(0, "e4"), 0);
    EXPECT_EQ(P(0, "e5"), (0 + 10) / 2);
    EXPECT_EQ(P(0, "e6"), 0);
    EXPECT_EQ(P(0, "d4"), 11 / 2);
    EXPECT_EQ(P(0, "f3"), 6 / 2);
}

TEST(PawnPlans, FixedRules) {
    PositionVide("1k6/2p5/1p6/8/8/8/8/4K3 w - - 0 1");
    Initmfpos();
    EndgameFlag = 0;
    Regles_Pions();
    EXPECT_EQ(Row(0, FOU, "a7"), -12); // trapped, but the king on b8 softens it
    EXPECT_EQ(Row(0, FOU, "h7"), -4);
    EXPECT_EQ(Row(0, CAVALIER, "a8"), -200);
    EXPECT_EQ(Row(1, CAVALIER, "h1"), 200);
    EXPECT_EQ(CentrePawnTable[2][0], 24);
    EXPECT_EQ(CentrePawnTable[1][2], -6);
    PositionVide("2k5/2p5/1p6/7P/8/8/8/4K3 w - - 0 1");
    Initmfpos();
    Regles_Pions();
    EXPECT_EQ(Row(0, FOU, "a7"), -200);
    EXPECT_EQ(P(1, "h6"), -12);
    EXPECT_EQ(P(0, "h6"), 6);
}

TEST(PawnPlans, StrongSquares) {
    // d5, protected by c4 and e4, with no black pawn able to challenge it.
    const char* fen = "4k3/8/8/8/2P1P3/8/8/4K3 w - - 0 1";
    PositionVide(fen);
    Initmfpos();
    EndgameFlag = 0;
    MenOnHomeSquares = 10;
    Init_Cases();
    cases_fortes(0);
    const int s = StrongSquares[0][FileBitOf(3)][4];
    EXPECT_EQ(Mixed("d5"), 2 + 0 - 0 + 3);
    EXPECT_EQ(Row(0, CAVALIER, "d5"), 3 * (0 + 0 + 2) + 2 * (s + 8));
    EXPECT_EQ(Row(0, FOU, "d5"), 6 + 2 * s + 1);
    // The d-file is open: d5 is also a protected outpost for rook (5 x 4) and queen (3 x 4).
    EXPECT_EQ(Row(0, DAME, "d5"), s + 2 + 1 + 12);
    EXPECT_EQ(Row(0, TOUR, "d5"), 20);
    // A black c7 pawn can challenge it; a white b5 pawn answers that challenge.
    PositionVide("4k3/2p5/8/8/2P1P3/8/8/4K3 w - - 0 1");
    Initmfpos();
    Init_Cases();
    cases_fortes(0);
    EXPECT_EQ(Mixed("d5"), 0);
    PositionVide("4k3/2p5/8/1P6/2P1P3/8/8/4K3 w - - 0 1");
    Initmfpos();
    Init_Cases();
    cases_fortes(0);
    EXPECT_GT(Mixed("d5"), 0);
}

TEST(PawnPlans, KnightDistanceAgainstABreadthFirstSearch) {
    // On an unbounded board (a 24 x 24 grid with the squares in its middle), capped at 3.
    const int N = 24, O = 8;
    for (int f1 = 0; f1 < 8; ++f1)
        for (int r1 = 0; r1 < 8; ++r1) {
            std::vector<int> dist(N * N, -1);
            std::queue<int> q;
            dist[(f1 + O) * N + r1 + O] = 0;
            q.push((f1 + O) * N + r1 + O);
            while (!q.empty()) {
                int c = q.front();
                q.pop();
                for (auto [df, dr] : {std::pair{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}}) {
                    int f = c / N + df, r = c % N + dr;
                    if (f < 0 || f >= N || r < 0 || r >= N || dist[f * N + r] >= 0) continue;
                    dist[f * N + r] = dist[c] + 1;
                    q.push(f * N + r);
                }
            }
            for (int f2 = 0; f2 < 8; ++f2)
                for (int r2 = 0; r2 < 8; ++r2)
                    EXPECT_EQ(DistanceCavalier(f1, r1, f2, r2), std::min(3, dist[(f2 + O) * N + r2 + O]))
                        << f1 << r1 << f2 << r2;
        }
}

} // namespace
