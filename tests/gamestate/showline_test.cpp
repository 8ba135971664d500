/*
 * Tests ReplayMoveString, which demonstrates a line of moves given as text on the 2D board and
 * then puts the game's board back. The fake board logs each animation, and the tests compare that
 * log with the expected squares. Time is faked as well: the pump advances the clock, so pauses
 * pass at once and can be counted. The line is only shown, so the game's moves and position must
 * not change.
 */
#include "tests/gamestate/gamefixture.h"

#include "platform/core/keystate.h"
#include "platform/core/tickclock.h"

#include <algorithm>

namespace {

// Each pump of a pause lets the whole pause pass, and counts it.
class PausePump : public pm::IEventPump {
public:
    explicit PausePump(pm::FakeTicks& t) : ticks(t) {}
    void pumpEvents() override {
        // One pump ends one pause, so the count equals the number of moves shown.
        ticks.advance(800);
        ++pauses;
    }
    pm::FakeTicks& ticks;
    int pauses = 0;
};

class ShowLineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pm::host().pump = &pump;
        g_boards2D[0] = &board2d;
        game = &open(1);
    }
    void TearDown() override {
        pm::host().pump = nullptr;
        // The Ctrl test installs a function that captures the fixture, so it must be gone before
        // the fixture is.
        pm::setKeyStateProvider(nullptr);
        GameTest::TearDown();
    }
    void show(const char* line) {
        // The line is copied because ReplayMoveString takes a pointer to writable text.
        std::string text = line;
        host.log.clear();
        game->ReplayMoveString(text.data());
    }
    // The 2D animations in order.
    std::vector<std::string> animations() const {
        std::vector<std::string> out;
        // The prefix is 11 characters long; what remains is from-file, from-rank, to-file and
        // to-rank, counted from 0, so e2-e4 reads 4 1 4 3.
        for (const auto& l : host.log.lines())
            if (l.rfind("2d animate ", 0) == 0) out.push_back(l.substr(11));
        return out;
    }
    bool boardIs(const int32_t (&expected)[8][8]) const {
        return std::equal(&expected[0][0], &expected[0][0] + 64, &game->board[0][0]);
    }

    // Declared before the pump, which keeps a reference to it.
    pm::FakeTicks ticks;
    PausePump pump{ticks};
    CPartie* game = nullptr;
    pm::testing::FakeBoard board2d{host.log, false, 1, "2d"};
};

TEST_F(ShowLineTest, ALineIsPlayedWithPausesAndTheBoardComesBack) {
    int32_t before[8][8];
    std::memcpy(before, game->board, sizeof before);
    // The move number, the unreadable zz9 and the off-board j9 produce no animation and do not
    // stop the line.
    show("1. e2-e4 e7-e5 g1-f3 zz9 b1-j9");
    EXPECT_EQ(animations(), (std::vector<std::string>{"4 1 4 3", "4 6 4 4", "6 0 5 2"}));
    EXPECT_EQ(pump.pauses, 3);
    EXPECT_TRUE(boardIs(before));
    EXPECT_EQ(host.log.lines().back(), "2d redraw");
    EXPECT_EQ(game->position.DemiCoupCourant, -1);
    EXPECT_EQ(game->treeRoot, nullptr);
}

TEST_F(ShowLineTest, TheMoveJustMadeIsTakenBackFirst) {
    play(*game, "e2e4");
    play(*game, "d7d5");
    int32_t before[8][8];
    std::memcpy(before, game->board, sizeof before);
    show("d7-d5 e4xd5 d8xd5");
    // The first animation takes d5 back to d7, so that the line can start with that same move.
    EXPECT_EQ(animations(), (std::vector<std::string>{"3 4 3 6", "3 6 3 4", "4 3 3 4", "3 7 3 4"}));
    EXPECT_TRUE(boardIs(before));
}

TEST_F(ShowLineTest, CtrlStopsTheDemonstrationAfterTheCurrentMove) {
    // Ctrl reads as held once the first pause has passed, so e2-e4 is shown and e7-e5 is not.
    pm::setKeyStateProvider([this](pm::Key k) { return k == pm::Key::Control && pump.pauses >= 1; });
    show("e2-e4 e7-e5 g1-f3");
    EXPECT_EQ(animations(), std::vector<std::string>{"4 1 4 3"});
    EXPECT_EQ(game->board[4][1], 1);
}

TEST_F(ShowLineTest, CastlingAtTheStartIsShownLaterOnesAreSkipped) {
    setUpPosition(*game, {{"e1", 6}, {"h1", 4}, {"e8", 22}, {"h8", 20}, {"a7", 17}});
    show("o-o a7-a6 o-o g1-h1");
    // The first castling animates king, then rook. The second o-o adds nothing, and the line goes
    // on with g1-h1.
    EXPECT_EQ(animations(), (std::vector<std::string>{"4 0 6 0", "7 0 5 0", "0 6 0 5", "6 0 7 0"}));
    EXPECT_EQ(game->board[4][0], 6);
    EXPECT_EQ(game->board[7][0], 4);
}

TEST_F(ShowLineTest, PromotionsAndCapturesEnPassantShowTheirPieces) {
    setUpPosition(*game, {{"e1", 6}, {"a8", 22}, {"e5", 1}, {"d5", 17}, {"b7", 1}});
    show("e5xd6ep a8-a7 b7-b8Q+");
    EXPECT_TRUE(host.log.contains("2d erase 3 4")); // the pawn taken en passant
    // A white queen, code 5, is drawn on b8, which is file 1 and rank 7.
    EXPECT_TRUE(host.log.contains("2d draw 5 1 7"));
    EXPECT_EQ(game->board[3][4], 17);
    EXPECT_EQ(game->board[1][6], 1);
}

} // namespace
