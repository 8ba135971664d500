// Endgame fillers: simple mates, king and pawns, rook against pawn, and the
// rook-and-pawn ending term.
#include "aideformations.h"
#include "motlib/developpement.h"
#include "motlib/lonekingtable.h"
#include "motlib/pawnplans.h"
#include "motlib/pawnstructure.h"
#include "motlib/phasefillers.h"
#include "motlib/rookpawnending.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

int Row(int side, int kind, const char* sq) { return CoefficientTable[side][kind][Sq(sq)]; }

TEST(Matsimple, LoneKingTableOfTheText) {
    const int table[8][8] = {
        {0, 8, 16, 24, 24, 16, 8, 0},     {8, 32, 40, 48, 48, 40, 32, 8},   {16, 40, 56, 64, 64, 56, 40, 16},
        {24, 48, 64, 72, 72, 64, 48, 24}, {24, 48, 64, 72, 72, 64, 48, 24}, {16, 40, 56, 64, 64, 56, 40, 16},
        {8, 32, 40, 48, 48, 40, 32, 8},   {0, 8, 16, 24, 24, 16, 8, 0},
    };
    PositionVide("8/8/8/8/3k4/8/8/KQ6 w - - 0 1");
    Initmfpos();
    Matsimple(0);
    for (int r = 0; r < 8; ++r)
        for (int f = 0; f < 8; ++f) {
            EXPECT_EQ(LoneKingValue(Case(f, r)), table[r][f]) << r << " " << f;
            EXPECT_EQ(CoefficientTable[1][ROI][Case(f, r)], -table[r][f]) << r << " " << f;
        }
}

TEST(Matsimple, LoneKingDrivenToTheEdge) {
    struct Case {
        const char* fen;
        int phase;
    } cases[] = {
        {"8/8/8/8/3k4/8/8/KQ6 w - - 0 1", 4},  // K+Q v K
        {"8/8/8/8/3k4/8/8/KR6 w - - 0 1", 4},  // K+R v K
        {"8/8/8/8/3k4/8/8/KN6 w - - 0 1", 4},  // a lone knight is filled as a simple mate too
        {"8/8/8/8/3k4/8/8/KBN5 w - - 0 1", 4}, // bishop and knight
        {"kq6/8/8/3K4/8/8/8/8 w - - 0 1", 5},  // black mates
    };
    for (const Case& c : cases) {
        PositionVide(c.fen);
        Initmfpos();
        ASSERT_EQ(GamePhase, c.phase) << c.fen;
        Matsimple(c.phase == 4 ? 0 : 1);
        const int lone = c.phase == 4 ? 1 : 0, s = c.phase == 4 ? -1 : 1;
        EXPECT_EQ(CoefficientTable[lone][ROI][Sq("d4")], s * 72) << c.fen;
        EXPECT_EQ(CoefficientTable[lone][ROI][Sq("a1")], 0) << c.fen;
        EXPECT_EQ(CoefficientTable[lone][ROI][Sq("e7")], s * 48) << c.fen;
        // The mating king falls by one per square of distance to the lone king.
        const int lk = PieceCensus.kingSquare[lone];
        EXPECT_EQ(CoefficientTable[1 - lone][ROI][lk + 1], s) << c.fen;
        EXPECT_EQ(CoefficientTable[1 - lone][ROI][Sq("h8")], s * SquareDistance(Sq("h8"), lk)) << c.fen;
        // Nothing else is filled.
        EXPECT_EQ(Row(0, DAME, "d4") | Row(0, TOUR, "e5") | Row(0, 0, "e4"), 0) << c.fen;
    }
}

TEST(RoiEtPions, BackRankAndTransitionLine) {
    struct Case {
        const char* fen;
        int boost; // one piece each: a transition to a pawn ending is possible
    } cases[] = {
        {"4k3/4p3/8/8/8/8/4P1N1/4K1b1 w - - 0 1", 1},
        {"4k3/4p3/8/8/8/8/4P1N1/4KNb1 w - - 0 1", 0},
    };
    for (const Case& c : cases) {
        PositionVide(c.fen);
        Initmfpos();
        pionspasses(2, c.boost);
        const Tables passed = Releve();
        PositionVide(c.fen);
        Initmfpos();
        {
            CaptureTrace capture(0);
            RoiEtPions(2);
            EXPECT_EQ(TraceCapturee().find("passage possible en finale de pions \n") != std::string::npos,
                      c.boost == 1)
                << c.fen;
        }
        // Beyond the passed-pawn terms only the kings' own back ranks change.
        const Tables d = Ecart(passed, Releve());
        for (int side = 0; side < 2; ++side)
            for (int kind = 0; kind < 7; ++kind)
                for (int sq = 21; sq <= 98; ++sq) {
                    if (!SurEchiquier(sq)) continue;
                    const int rank = sq / 10 - 2;
                    const int expected = kind != ROI ? 0 : side == 0 ? (rank == 0 ? -6 : 0) : (rank == 7 ? 6 : 0);
                    EXPECT_EQ(d.ct[side][kind][sq], expected) << c.fen << " " << side << "/" << kind << "/" << sq;
                }
    }
}

TEST(RookAgainstPawn, RookCutsOffOrGoesBehind) {
    // White rook against the black c4-pawn: the rank-5 cut with the black king far back.
    struct Case {
        const char* fen;
        const char* sq;
        int v;
    } cases[] = {
        {"8/6k1/8/8/2p5/8/8/R3K3 w - - 0 1", "a5", 9 + 12},
        {"8/6k1/8/8/2p5/8/8/R3K3 w - - 0 1", "c5", 12},
        {"8/6k1/8/8/2p5/8/8/R3K3 w - - 0 1", "a8", 9},
        {"8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1", "a5", 9},
        {"8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1", "a8", 9 + 6},
        {"8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1", "c8", 9},
        {"8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1", "a7", 9 + 5},
        {"8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1", "c7", 6},
    };
    for (const Case& c : cases) {
        PositionVide(c.fen);
        Initmfpos();
        RookAgainstPawnTerms(0);
        EXPECT_EQ(Row(0, TOUR, c.sq), c.v) << c.fen << " " << c.sq;
    }
    // The pawn's path: the mixed row rises toward the promotion square, the pawn is pushed on.
    PositionVide("8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1");
    Initmfpos();
    RookAgainstPawnTerms(0);
    EXPECT_EQ(Row(0, 0, "c4"), 4);
    EXPECT_EQ(Row(0, 0, "c3"), 8);
    EXPECT_EQ(Row(0, 0, "c1"), 16);
    EXPECT_EQ(Row(1, PION, "c3"), -(9 + 16)); // the black king is below the pawn
    EXPECT_EQ(Row(0, ROI, "c1"), 8 * 4 + 23);
    // The black king far back (g7): its king row, from the band near h8 (+24 on the sixth
    // rank, +48 on the seventh and eighth), the path (-4k on it, -8k beside) and +6 per
    // square of distance to c1; the white king's row beside the path +4k, -8 per square.
    PositionVide("8/6k1/8/8/2p5/8/8/R3K3 w - - 0 1");
    Initmfpos();
    RookAgainstPawnTerms(0);
    EXPECT_EQ(Row(1, ROI, "c3"), -8 + 12);
    EXPECT_EQ(Row(1, ROI, "b3"), -16 + 12);
    EXPECT_EQ(Row(1, ROI, "c8"), 48 + 42);
    EXPECT_EQ(Row(1, ROI, "a6"), 24 + 30);
    EXPECT_EQ(Row(1, ROI, "e5"), 24);
    EXPECT_EQ(Row(1, PION, "c7"), 48);
    EXPECT_EQ(Row(1, PION, "c3"), -16);
    EXPECT_EQ(Row(0, ROI, "b3"), 8 - 16);
    // A pawn within 30 of h8 and the king far back: the rook row rises by 24 on the fifth rank.
    PositionVide("8/6k1/2p5/8/8/8/8/R3K3 w - - 0 1");
    Initmfpos();
    RookAgainstPawnTerms(0);
    EXPECT_EQ(Row(0, TOUR, "a5"), 24);
    EXPECT_EQ(Row(0, TOUR, "h5"), 24 + 9);
    // Black rook against a white pawn: behind it from the first two ranks (the far corner is a1).
    PositionVide(MiroirCouleurs("8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1"));
    Initmfpos();
    RookAgainstPawnTerms(1);
    EXPECT_EQ(Row(1, TOUR, "a2"), -5);
    EXPECT_EQ(Row(1, TOUR, "c1"), -9);
    EXPECT_EQ(Row(0, PION, "c6"), 9 + 16);
    EXPECT_EQ(Row(1, ROI, "c8"), -(8 * 4 + 23));
}

TEST(Finale, RookEndingsTakeTheirOwnPath) {
    struct Case {
        const char* fen;
        const char* present;
        const char* absent;
    } cases[] = {
        {"8/8/8/8/2p5/3k4/8/R3K3 w - - 0 1", "RookAgainstPawn in", "DevTours in"},
        {"8/8/8/8/2p5/3k4/8/r3K3 w - - 0 1", "Fin_Tours in", "RookAgainstPawn in"}, // the pawn side has the rook
        {"8/8/8/8/2p5/3k4/1r6/R3K3 w - - 0 1", "InitBonus", "DevTours in"},
        {"8/8/8/8/2p5/3k4/1p6/R3K3 w - - 0 1", "DevTours in", "Fin_Tours"}, // two pawns
        {"8/8/8/8/2p5/3k4/1n6/R3K3 w - - 0 1", "RoiEtPions in", "Fin_Tours"},
    };
    for (const Case& c : cases) {
        PositionVide(c.fen);
        Initmfpos();
        CaptureTrace capture(10);
        finale();
        EXPECT_NE(TraceCapturee().find(c.present), std::string::npos) << c.fen;
        EXPECT_EQ(TraceCapturee().find(c.absent), std::string::npos) << c.fen;
        EXPECT_NE(TraceCapturee().find("finale out"), std::string::npos) << c.fen;
    }
}

// Each case worked through the ten steps of the term; the pawn side's view, White positive.
TEST(RookPawnEndingTerm, Cases) {
    struct Case {
        const char* fen;
        int term;
        const char* why;
    } cases[] = {
        {"3k4/8/2K5/3P4/8/8/8/R6r w - - 0 1", -81, "the defending king in front, the rook far on the first rank"},
        {"2r1k3/2K5/2P5/8/8/8/8/2R5 w - - 0 1", 100, "the defending rook behind the advanced pawn"},
        {"8/8/3kr3/1K6/1P6/8/1R6/8 w - - 0 1", 54, "the third-rank defence"},
        {"5R2/8/5p2/8/8/5k2/r7/7K w - - 0 1", -6, "a black pawn, the rook on its back rank behind it"},
        {"2K5/2P1k3/8/8/8/8/8/R2r4 w - - 0 1", 114, "the king on the queening square"},
        {"k7/7R/8/4K3/3P4/8/8/3r4 w - - 0 1", 3, "the defending rook on the pawn file, first rank"},
        {"8/2R5/6k1/2P5/8/1K6/7r/8 w - - 0 1", -9, "the own rook in front of the pawn"},
        {"8/1k6/1P6/3K4/r7/8/8/7R w - - 0 1", -44, "the defending king in front on the short side"},
        {"k3r3/8/4P3/6K1/8/8/8/7R w - - 0 1", 40, "an e-pawn, the defending rook in front"},
        {"6r1/8/3k4/8/2P5/K7/7R/8 w - - 0 1", -31, "the defending king beside and ahead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlateauRecherche(c.fen);
        const bool white = KindMask[0].PawnCount == 1;
        EXPECT_EQ(RookPawnEndingTerm(white ? 1 : 0, white ? 0 : 1, 0), c.term);
    }
}

TEST(RookPawnEndingTerm, GoldenAndNeverZero) {
    // White a2-pawn, both kings far on the h-file, black rook behind on a8: the -20 rook's-pawn base,
    // +10 for the white king's rank, -30 / +75 for the kings cut off, +15 rook near, +15 king on the long side.
    PlateauRecherche("r7/8/7K/8/8/7k/P7/1R6 w - - 0 1");
    EXPECT_EQ(RookPawnEndingTerm(1, 0, 0), -20 + 10 - 30 + 75 + 15 + 15);
    PlateauRecherche(MiroirCouleurs("r7/8/7K/8/8/7k/P7/1R6 w - - 0 1"));
    EXPECT_EQ(RookPawnEndingTerm(0, 1, 0), -(-20 + 10 - 30 + 75 + 15 + 15));
    // Two pawns: 1.
    PlateauRecherche("r7/8/7K/8/8/7k/PP6/1R6 w - - 0 1");
    EXPECT_EQ(RookPawnEndingTerm(2, 0, 0), 1);
    // Never 0 over many placements of the kings.
    for (int wk = 21; wk <= 98; ++wk)
        for (int bk : {Sq("h3"), Sq("e6"), Sq("g8")}) {
            // Kings apart, off the rooks' files and squares.
            if (!SurEchiquier(wk) || SquareDistance(wk, bk) < 2 || wk % 10 <= 2) continue;
            std::string rows[8] = {"r.......", "........", "........", "........",
                                   "........", "........", "P.......", ".R......"};
            rows[7 - (wk / 10 - 2)][wk % 10 - 1] = 'K';
            rows[7 - (bk / 10 - 2)][bk % 10 - 1] = 'k';
            std::string fen;
            for (int r = 0; r < 8; ++r) {
                int empty = 0;
                for (char ch : rows[r]) {
                    if (ch == '.') { ++empty; continue; }
                    if (empty) fen += std::to_string(empty), empty = 0;
                    fen += ch;
                }
                if (empty) fen += std::to_string(empty);
                fen += r < 7 ? "/" : " w - - 0 1";
            }
            PlateauRecherche(fen);
            EXPECT_NE(RookPawnEndingTerm(1, 0, 0), 0) << fen;
        }
}

} // namespace
