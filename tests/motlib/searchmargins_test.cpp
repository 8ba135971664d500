// The search's extensions and margins, held against their stated numbers.
#include "motlib/noeuds.h"
#include "motlib/searchmargins.h"
#include "tests/motlib/searchaide.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

TEST(SearchMargins, Extensions) {
    struct Prise {
        int32_t victime;
        bool reprise;
        int32_t ext;
    } prises[] = {
        {kSearchBlack | SK_PAWN, false, 1},      {kSearchBlack | SK_KNIGHT, false, 2},
        {kSearchWhite | SK_BISHOP, false, 3},    {kSearchWhite | SK_ROOK, false, 4},
        {kSearchBlack | SK_MOVED_ROOK, false, 5}, {kSearchBlack | SK_QUEEN, false, 6},
        {kSearchWhite | SK_QUEEN, true, 6 + 16}, // the queen retaken: material as at the root
        {kSearchBlack | SK_PAWN, true, 1 + 16},
    };
    for (const Prise& c : prises) EXPECT_EQ(ExtensionPrise(c.victime, c.reprise), c.ext) << c.victime;

    struct Pion {
        int rang, unites, ext;
    } pions[] = {
        {6, 62, 20}, {6, 0, 20},                // seventh rank, whatever the pieces
        {5, 62, 0},  {5, 12, 17}, {5, 9, 17},   // sixth: 17 - (62 - 10) / 3 = 0, 17 - 2 / 3 = 17
        {5, 40, 7},  {5, 13, 16}, {5, 70, 0},   // never negative
        {4, 0, 0},   {7, 0, 0},   {1, 0, 0},
    };
    for (const Pion& c : pions) EXPECT_EQ(ExtensionPion(c.rang, c.unites), c.ext) << c.rang << " " << c.unites;

    // The iteration of depth 3 (horizon 16, ply 8): a move at ply 20 costs 16 + 2 x 12.
    struct Cout {
        int q, horizon, cout;
    } couts[] = {{20, 16, 40}, {8, 16, 16}, {9, 16, 18}, {0, 4, 16}, {3, 4, 18}};
    for (const Cout& c : couts) EXPECT_EQ(CoutPly(c.q, c.horizon), c.cout) << c.q;

    EXPECT_EQ(ProfondeurEvasion(100, true), 100); // taking the checking man
    EXPECT_EQ(ProfondeurEvasion(100, false), 108);
}

TEST(SearchMargins, FutilityNullMoveDeltaAndLazyStandPat) {
    EXPECT_EQ(EstimationFrontiere(false, -40, 999), 40 + 160);
    EXPECT_EQ(EstimationFrontiere(true, 999, 30), -30 + 50);

    EXPECT_TRUE(NullMovePermis(1, false, false, 6, 6, false));
    EXPECT_FALSE(NullMovePermis(0, false, false, 6, 6, false)); // a one-ply node
    EXPECT_FALSE(NullMovePermis(1, true, false, 6, 6, false));  // the table says no
    EXPECT_FALSE(NullMovePermis(1, false, true, 6, 6, false));  // the endgame
    EXPECT_FALSE(NullMovePermis(1, false, false, 5, 9, false)); // white short of pieces
    EXPECT_FALSE(NullMovePermis(1, false, false, 9, 5, false));
    EXPECT_FALSE(NullMovePermis(1, false, false, 6, 6, true)); // right after a null move
    EXPECT_TRUE(SautNullMove(119, 100));
    EXPECT_FALSE(SautNullMove(120, 100));

    // A pawn capture (100) is dropped 228 below alpha in a null window, searched at 227.
    struct Delta {
        int32_t meilleur, alpha, beta;
        bool pieces, coupe;
    } deltas[] = {
        {50 - 228, 50, 51, true, true},    {50 - 227, 50, 51, true, false},
        {50 - 300, 50, 52, true, false},   // open window
        {50 - 300, 50, 51, false, false},  // a side without pieces
        {9001 - 300, 9001, 9002, true, false}, {-9002 - 300, -9002, -9001, true, false},
        {9000 - 300, 9000, 9001, true, true},  {-9001 - 300, -9001, -9000, true, true},
    };
    for (const Delta& d : deltas)
        EXPECT_EQ(DeltaCoupe(d.meilleur, d.alpha, d.beta, 100, d.pieces), d.coupe) << d.meilleur << " " << d.alpha;

    struct Paresse {
        int32_t e, b, standPat;
        bool sur;
    } paresses[] = {{600, 300, 350, true}, {551, 300, 301, true}, {550, 300, 0, false},
                    {49, 300, 299, true},  {50, 300, 0, false},   {300, 300, 0, false}};
    for (const Paresse& c : paresses) {
        bool sur = false;
        const int32_t s = StandPatParesseux(c.e, c.b, sur);
        EXPECT_EQ(sur, c.sur) << c.e;
        if (c.sur) {
            EXPECT_EQ(s, c.standPat) << c.e;
        }
    }
}

// The check extension on the search board: the checked side (Black) to move,
// the checking move given as from and to squares.
TEST(SearchMargins, CheckExtension) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
        int32_t ext;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4R1K1 b - - 0 1", "a1", "e1", 8, "rook check, four flight squares"},
        {"4k3/8/8/2N5/8/8/8/4R1K1 b - - 0 1", "e4", "c5", 8 + 4, "discovered check, three flight squares"},
        {"4k3/8/3N4/8/8/8/8/4R1K1 b - - 0 1", "e4", "d6", 8 + 8, "double check, flight squares left"},
        {"3qkb2/3p4/3N4/8/8/8/8/4R1K1 b - - 0 1", "e4", "d6", 8 + 8 + 16, "double check, no flight square"},
        {"3R2k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "d1", "d8", 8 + 16, "back-rank check, no defender"},
        {"r2R2k1/5ppp/2n5/8/8/8/8/6K1 b - - 0 1", "d1", "d8", 8, "back-rank check, two defenders of d8"},
        {"6rk/5Npp/8/8/8/8/8/6K1 b - - 0 1", "g5", "f7", 8 + 16, "smothered knight check"},
        {"4q1rk/5Npp/8/8/8/8/8/6K1 b - - 0 1", "g5", "f7", 8 + 16, "one defender of the knight"},
        {"3nq1rk/5Npp/8/8/8/8/8/6K1 b - - 0 1", "g5", "f7", 8, "two defenders of the knight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SearchPosition(c.fen);
        EXPECT_EQ(ExtensionEchec(1, SideToMove(), SearchMove{Sq(c.from) * 2, Sq(c.to) * 2, 0}), c.ext);
    }
}

} // namespace
