// Pawns against a bare king, the minor piece with rook pawns, and pawn races.
#include "aideanalyse.h"
#include "motlib/endgamerules.h"
#include "motlib/lonekingtable.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

TEST(EndgameRules, PawnsAgainstBareKing) {
    // a5 against the king on h8, white to move: unstoppable 500 + 50 x 4, +20, and
    // 8 x (Manhattan h8-a5 10 - Manhattan e1-a5 8).
    PlateauRecherche("7k/8/8/P7/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(PawnsAgainstBareKing(0, 0), 700 + 20 + 16);
    // With a4 behind it the rear pawn adds 80 and is not raced.
    PlateauRecherche("7k/8/8/P7/P7/8/8/4K3 w - - 0 1");
    EXPECT_EQ(PawnsAgainstBareKing(0, 0), 736 + 80);
    // King on b8 is close enough: catchable 120 + 40, +20, 8 x (4 - 8).
    PlateauRecherche("1k6/8/8/P7/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(PawnsAgainstBareKing(0, 0), 160 + 20 - 32);
    // The colour mirror scores the same for black.
    PlateauRecherche(MiroirCouleurs("7k/8/8/P7/8/8/8/4K3 w - - 0 1"));
    EXPECT_EQ(PawnsAgainstBareKing(1, 1), 736);
}

struct RuleCase {
    const char* fen;
    int side;
    int blackToMove;
    int expected;
    const char* why;
};

TEST(EndgameRules, MinorPieceWithRookPawns) {
    const RuleCase cases[] = {
        {"8/1k6/8/8/P7/8/8/2B1K3 w - - 0 1", 0, 0, 0, "wrong bishop, king next to a8"},
        {"k7/8/8/8/P7/8/8/2B1K3 w - - 0 1", 0, 0, 0, "wrong bishop, king on a8"},
        {"8/8/8/3k4/P7/8/8/2B1K3 w - - 0 1", 0, 0, 2 * 3 + 420 - 7, "wrong bishop, king far"},
        {"8/1k6/8/8/P7/8/8/3BK3 w - - 0 1", 0, 0, 1, "right bishop"},
        {"8/1k6/8/8/P1P5/8/8/2B1K3 w - - 0 1", 0, 0, 1, "pawns on two files"},
        {"8/8/8/8/8/p7/6k1/1K1b4 b - - 0 1", 1, 1, 0, "black: light bishop, white king next to a1"},
        {"8/8/8/8/8/p7/6k1/1Kb5 b - - 0 1", 1, 1, 1, "black: dark bishop controls a1"},
        // Knight: strong king a8 stuck before a7, weak king c7 (a light square).
        {"K7/P1k5/8/8/8/8/8/1N6 b - - 0 1", 0, 1, 0, "knight b1: weak side to move, colours differ"},
        {"K7/P1k5/8/8/8/8/8/N7 b - - 0 1", 0, 1, 1, "knight a1: weak side to move, same colours"},
        {"K7/P1k5/8/8/8/8/8/N7 w - - 0 1", 0, 0, 0, "knight a1: strong side to move, same colours"},
        {"K7/P1k5/8/8/8/8/8/1N6 w - - 0 1", 0, 0, 1, "knight b1: strong side to move, colours differ"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.why);
        PlateauRecherche(c.fen);
        EXPECT_EQ(MinorPieceRookPawnRule(c.side, c.blackToMove), c.expected);
    }
}

TEST(EndgameRules, PawnRaces) {
    // Black's b3 queens in 2 against white's a4 in 4: 4 x 2 - 650.
    PlateauRecherche("7k/8/8/8/P7/1p6/8/7K w - - 0 1");
    EXPECT_EQ(PawnRace(0, 0, 0), 4 * 2 - 650);
    // h6 and a3 both two moves from queening, white first: the new queen on h8 guards a1
    // along the clear long diagonal.
    PlateauRecherche("8/4k3/7P/8/8/p7/8/4K3 w - - 0 1");
    EXPECT_EQ(PawnRace(0, 0, 0), 650 - 4 * 2);
    // Pieces on both sides: no race.
    PlateauRecherche("8/4k1n1/7P/8/8/p7/8/3NK3 w - - 0 1");
    EXPECT_EQ(PawnRace(3, 3, 0), 0);
    // The colour mirror of the first race.
    PlateauRecherche(MiroirCouleurs("7k/8/8/8/P7/1p6/8/7K w - - 0 1"));
    EXPECT_EQ(PawnRace(0, 0, 1), 650 - 4 * 2);
}

TEST(EndgameRules, PromotionChecks) {
    // A queen on h8 checks the king on b8 along a clear rank, not through a man.
    PlateauRecherche("1k6/7P/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_TRUE(PromotionGivesCheck(0, 0));
    PlateauRecherche("1k3n2/7P/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(PromotionGivesCheck(0, 0));
    // Along the file the pawn's own square is the one man allowed.
    PlateauRecherche("8/7P/8/8/8/8/8/4K2k w - - 0 1");
    EXPECT_TRUE(PromotionGivesCheck(0, 0));
    PlateauRecherche("8/7P/8/8/8/7p/8/4K2k w - - 0 1");
    EXPECT_FALSE(PromotionGivesCheck(0, 0));
}

TEST(EndgameRules, LoneKingTable) {
    EXPECT_EQ(LoneKingValue(Sq("d4")), 72);
    EXPECT_EQ(LoneKingValue(Sq("a1")), 0);
    EXPECT_EQ(LoneKingValue(Sq("b7")), 32);
    for (int r = 0; r < 8; ++r)
        for (int f = 0; f < 8; ++f) {
            EXPECT_EQ(LoneKingTable[r][f], LoneKingTable[7 - r][f]);
            EXPECT_EQ(LoneKingTable[r][f], LoneKingTable[r][7 - f]);
        }
}

} // namespace
