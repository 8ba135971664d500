// The weak levels' substitution of the engine's move by a random legal move,
// drawn from the game's generator with a fixed seed.
#include "tests/gamestate/gamefixture.h"

#include "platform/core/lcgrandom.h"

namespace {

class NoviceTest : public GameTest {
protected:
    // The engine, computing game 1 at a level, has made its move `engine`
    // after the given moves; returns the text of the move left played.
    std::string substitute(std::initializer_list<const char*> moves, const char* engine, int level, int lastScore,
                           uint32_t seed) {
        CPartie& g = open(1);
        for (const char* m : moves) play(g, m);
        ChargePosition(&g.position);
        g.ListLegalMovesFromEngine();
        Coup move{};
        for (int k = 0; k < g.LegalMoveCount(); ++k)
            if (g.LegalMoves()[k].text == engine) move = g.LegalMoves()[k].move;
        EXPECT_NE(move.from, 0) << engine;
        JoueCoup(&move);
        move = Historique[DemiCoupCourant];
        CoupAttendu = Coup{31, 41, 0};
        g.level = level;
        g.lastScore = lastScore;
        Controleur().computedGame = 1;
        pm::gameRandom().seed(seed);
        Controleur().NoviceMove(move);
        Controleur().computedGame = -1;
        EXPECT_EQ(DemiCoupCourant, g.position.DemiCoupCourant + 1);
        EXPECT_TRUE(MemeCoup(Historique[DemiCoupCourant], move));
        std::string text;
        for (int k = 0; k < g.LegalMoveCount(); ++k)
            if (MemeCoup(g.LegalMoves()[k].move, move)) text = g.LegalMoves()[k].text;
        if (text != engine) {
            EXPECT_EQ(CoupAttendu.from, 0) << "the expected reply goes with the engine's move";
        }
        ResetRegistries();
        return text;
    }
};

// After 1.e4 d5 White has 31 moves, listed Ke2 Nc3 Na3 Qe2 Qf3 Qg4 Qh5 Be2 Bd3 Bc4
// Bb5+ Ba6 Nh3 Nf3 Ne2 a3 a4 ... h3 h4 exd5 e5; k = 32 x r / 32767 for each draw r.
TEST_F(NoviceTest, WhichMoveIsReplacedAndWhen) {
    struct Case {
        int level, lastScore;
        uint32_t seed;
        const char* played;
        const char* why;
    } cases[] = {
        {0, 150, 12345, "Be2", "bad novice ahead by more than 100: draw 7584, k 7"},
        {0, 100, 12345, "Nf3", "bad novice at 100 keeps the engine's move"},
        {0, 150, 9709, "Nf3", "draw 31744 gives k = 31, the count: no move taken"},
        {1, 250, 9082, "Bd3", "shy novice passes over the capture k 29 and takes k 8"},
        {1, 200, 9082, "Nf3", "shy novice at 200 keeps the engine's move"},
        {1, 250, 10014, "h4", "three draws k 31 take nothing; the fourth, k 28, is played"},
        {2, 250, 57, "exd5", "aggressive novice stops at the capture of the second draw"},
        {2, 250, 1, "Qh5", "no capture in draws k 0, 18, 6: the last one is played"},
        {3, 300, 12345, "Nf3", "novice at 300 keeps the engine's move"},
        {3, 301, 12345, "Be2", "novice ahead by more than 300: one draw, k 7"},
        {7, 900, 12345, "Nf3", "no substitution above level 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(substitute({"e2e4", "d7d5"}, "Nf3", c.level, c.lastScore, c.seed), c.played);
    }
}

// The reply to the game's first move is always drawn at these levels, whatever the score.
TEST_F(NoviceTest, TheFirstReplyIsDrawn) {
    // After 1.e4 Black's 20 moves are a6 a5 b6 b5 c6 ...; seed 12345 draws 7584: k = 21 x 7584 / 32767 = 4.
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(substitute({"e2e4"}, "e5", level, 0, 12345), "c6");
    }
}

} // namespace
