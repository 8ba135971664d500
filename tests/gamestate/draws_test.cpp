// Games that end in a draw by the moves the players make on the game record:
// the status, the game-over dialog and the result of the header.
#include "tests/gamestate/gamefixture.h"

#include "motlib/etatpartie.h"

#include <set>

namespace {

class DrawsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_boards2D[0] = &board;
        g_current2D = 0;
    }
    void playAll(CPartie& g, std::initializer_list<const char*> moves) {
        for (const char* m : moves) {
            ASSERT_EQ(g.status, 0) << "the game is over before " << m;
            play(g, m);
        }
    }
    // The status, the dialog shown once and the drawn result of the header.
    void expectDraw(CPartie& g, int status) {
        EXPECT_EQ(g.status, status);
        EXPECT_EQ(host.log.count("game over 1 " + std::to_string(g.SideToMove())), 1u);
        // The game's own header says so, as a save writes it.
        EXPECT_EQ(g.header.result, 3);
        PgnHeader h;
        g.FillDefaultPgnHeader(h);
        EXPECT_EQ(h.result, 3);
        // The engine is not asked for a move in a finished game.
        EXPECT_EQ(Controleur().computedGame, -1);
    }
    pm::testing::FakeBoard board{host.log, false, 1, "2d"};
};

TEST_F(DrawsTest, Stalemate) {
    CPartie& g = open(1);
    setUpPosition(g, {{"g6", ROI}, {"e7", DAME}, {"h8", ROI | NOIR}});
    playAll(g, {"e7f7"});
    expectDraw(g, ETAT_PAT);
}

TEST_F(DrawsTest, ThreefoldRepetitionWithTheSameRights) {
    CPartie& g = open(1);
    // The king's walk loses the castling rights: after 5...Nb8 the position stands a third
    // time, but only twice without White's rights; after 6.Ke2 the king on e2 stands
    // there a third time with the same (lost) rights.
    playAll(g, {"e2e4", "e7e5", "e1e2", "b8c6", "e2e1", "c6b8", "e1e2", "b8c6", "e2e1", "c6b8"});
    EXPECT_EQ(g.status, 0);
    EXPECT_EQ(host.log.count("game over 1 0"), 0u);
    playAll(g, {"e1e2"});
    expectDraw(g, ETAT_REPETITION);
}

TEST_F(DrawsTest, KingTakesTheLastQueen) {
    CPartie& g = open(1);
    setUpPosition(g, {{"d3", ROI}, {"d4", DAME | NOIR}, {"f1", ROI | NOIR}});
    playAll(g, {"d3d4"});
    expectDraw(g, ETAT_POSITION_MORTE);
}

// A hundred plies of rooks and kings that never repeat a position.
TEST_F(DrawsTest, FiftyMoves) {
    CPartie& g = open(1);
    setUpPosition(g, {{"a1", ROI}, {"b3", TOUR}, {"h8", ROI | NOIR}, {"g6", TOUR | NOIR}});
    std::set<std::vector<int32_t>> seen;
    auto key = [&g] {
        std::vector<int32_t> k(&g.board[0][0], &g.board[0][0] + 64);
        k.push_back(g.SideToMove());
        return k;
    };
    seen.insert(key());
    for (int ply = 0; ply < 100; ++ply) {
        ASSERT_EQ(g.status, 0) << "ply " << ply;
        // The first quiet move, in list order, that gives no check and leads somewhere new.
        bool moved = false;
        for (int k = 0; k < g.LegalMoveCount() && !moved; ++k) {
            const Coup m = g.LegalMoves()[k].move;
            if (m.flags & (COUP_PRISE | COUP_ECHEC)) continue;
            const int ff = m.from % 10 - 1, fr = m.from / 10 - 2, tf = m.to % 10 - 1, tr = m.to / 10 - 2;
            const int32_t kept[2] = {g.board[ff][fr], g.board[tf][tr]};
            g.board[tf][tr] = kept[0];
            g.board[ff][fr] = 0;
            std::vector<int32_t> next = key();
            next.back() = 1 - next.back();
            g.board[ff][fr] = kept[0];
            g.board[tf][tr] = kept[1];
            if (seen.count(next)) continue;
            play(g, std::string{char('a' + ff), char('1' + fr), char('a' + tf), char('1' + tr)});
            ASSERT_EQ(key(), next);
            seen.insert(next);
            moved = true;
        }
        ASSERT_TRUE(moved) << "ply " << ply;
    }
    expectDraw(g, ETAT_CINQUANTE);
}

} // namespace
