#include "tests/gamestate/gamefixture.h"

#include "platform/core/lcgrandom.h"

#include <map>

namespace {

class HintTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_boards2D[0] = &board2d;
        g_current2D = 0;
        game = &open(1);
        g_currentGame = 1;
    }
    void TearDown() override {
        Controleur().state = CS_IDLE;
        Controleur().computedGame = -1;
        EngineTest::TearDown();
    }
    // The hints shown on the 2D view since the log was last cleared.
    std::vector<std::string> hints() const {
        std::vector<std::string> out;
        for (const auto& l : host.log.lines())
            if (l.rfind("2d hint", 0) == 0) out.push_back(l.substr(8));
        return out;
    }
    CPartie* game = nullptr;
    pm::testing::FakeBoard board2d{host.log, false, 1, "2d"};
};

TEST_F(HintTest, AtTheStartACommonFirstMoveIsDrawn) {
    // Draws 0 to 12 and the moves they give.
    const char* const byDraw[13] = {"4 1 4 3", "4 1 4 3", "4 1 4 3", "3 1 3 3", "3 1 3 3",
                                    "3 1 3 3", "2 1 2 3", "2 1 2 3", "1 0 2 2", "1 0 2 2",
                                    "6 0 5 2", "6 0 5 2", "4 1 4 3"};
    pm::gameRandom().seed(12345);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        pm::GameRandom next = pm::gameRandom();
        const int r = next.next() * 12 / 32767;
        host.log.clear();
        game->ShowHint();
        ASSERT_EQ(hints(), std::vector<std::string>{byDraw[r]});
        ++seen[byDraw[r]];
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_GT(seen["4 1 4 3"], seen["2 1 2 3"]);
    EXPECT_EQ(pump.polls, 0) << "no search at the start";
    // A game from a FEN position searches instead.
    SetPgnField(game->header.FEN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    host.log.clear();
    game->ShowHint();
    EXPECT_EQ(hints().size(), 1u);
    EXPECT_GT(pump.polls, 0);
}

TEST_F(HintTest, TheExpectedReplyWhenLegalElseAShortSearch) {
    play(*game, "e2e4");
    // The reply the engine expected is shown without a search.
    game->position.CoupAttenduHote =
        Coup{static_cast<uint8_t>(Case(2, 6)), static_cast<uint8_t>(Case(2, 4)), 0};
    game->ShowHint();
    EXPECT_EQ(hints(), std::vector<std::string>{"2 6 2 4"});
    EXPECT_EQ(pump.polls, 0);
    // One that is not legal here is not; a two-ply search finds a move,
    // which becomes the expected reply, and the game stays as it was.
    game->position.CoupAttenduHote =
        Coup{static_cast<uint8_t>(Case(2, 1)), static_cast<uint8_t>(Case(2, 3)), 0};
    host.log.clear();
    const int16_t depth = game->position.ProfondeurMax;
    game->ShowHint();
    ASSERT_EQ(hints().size(), 1u);
    const Coup hint = game->position.CoupAttenduHote;
    EXPECT_NE(game->FindLegalMove(hint.from % 10 - 1, hint.from / 10 - 2, hint.to % 10 - 1, hint.to / 10 - 2),
              -1);
    EXPECT_EQ(game->position.DemiCoupCourant, 0);
    EXPECT_EQ(game->position.ProfondeurMax, depth);
    EXPECT_EQ(game->board[4][3], 1);
    EXPECT_EQ(game->LegalMoveCount(), 20);
    EXPECT_EQ(Controleur().state, CS_IDLE);
}

TEST_F(HintTest, AMoveMadeDuringTheHintsSearchIsKept) {
    play(*game, "e2e4");
    pump.at(pump.polls + 1, [&] { play(*game, "e7e5"); });
    game->ShowHint();
    ASSERT_GT(pump.polls, 0);
    EXPECT_EQ(game->position.DemiCoupCourant, 1);
    ASSERT_NE(game->currentNode, nullptr);
    EXPECT_EQ(game->currentNode->text, "e5");
    EXPECT_EQ(game->position.Echiquier[Case(4, 4)], 17);
    EXPECT_TRUE(hints().empty()) << "the hint was for a position that is gone";
    EXPECT_EQ(Controleur().state, CS_IDLE);
}

TEST_F(HintTest, BusyEngineOrAnalysis) {
    play(*game, "e2e4");
    CControleur& c = Controleur();
    // Pondering another game: nothing.
    c.state = CS_PONDER;
    c.computedGame = 2;
    game->ShowHint();
    EXPECT_TRUE(hints().empty());
    // Analysing this game: the first move of its line.
    c.state = CS_ANALYSE;
    c.computedGame = 1;
    game->analysisFirstMove = Coup{static_cast<uint8_t>(Case(6, 7)), static_cast<uint8_t>(Case(5, 5)), 0};
    game->ShowHint();
    EXPECT_EQ(hints(), std::vector<std::string>{"6 7 5 5"});
    EXPECT_EQ(pump.polls, 0);
}

} // namespace
