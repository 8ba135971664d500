/*
 * Plays moves in games that have fake 2D and 3D boards open and checks what the boards, sounds,
 * clock and network peer receive. The fakes and the host write to one shared log, which the tests
 * clear just before the action of interest and then search or compare in order. Squares in log
 * lines are zero-based file and rank. White's pieces run from 1 for the pawn to 6 for the king,
 * and Black's king is 22.
 */
#include "tests/gamestate/gamefixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Puts a 2D and a 3D board of game 1 in slot 0 and makes both current. The boards are members, so
// they are still there for every move a test body plays, and they write to the base fixture's log,
// which is constructed before them.
class MoveViewsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_boards2D[0] = &board2d;
        g_boards3D[0] = &board3d;
        g_current2D = 0;
        g_current3D = 0;
    }
    pm::testing::FakeBoard board2d{host.log, false, 1, "2d"};
    pm::testing::FakeBoard board3d{host.log, true, 1, "3d"};
};

TEST_F(MoveViewsTest, PromotionAsksBothChoosersAndTheLastAnswerCounts) {
    // 2D answer, 3D answer (0: that chooser gave none), the piece and the move's text.
    const struct {
        int answers[2];
        int piece;
        const char* text;
    } cases[] = {{{4, 1}, 2, "d8=N"}, {{2, 0}, 3, "d8=B"}, {{0, 0}, 5, "d8=Q"}};
    // The piece is the answer plus one: 4 then 1 leaves 1, a knight (2). In the second case the 0
    // does not cancel the earlier 2, so a bishop (3) results, and with no answer at all the pawn
    // becomes a queen (5).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host.log.clear();
        delete g_games[1];
        CPartie& g = open(1);
        setUpPosition(g, {{"e1", 6}, {"a6", 22}, {"d7", 1}});
        host.dialogs.promotionAnswers = {c.answers[0], c.answers[1]};
        play(g, "d7d8");
        EXPECT_TRUE(host.log.contains("promotion 2d 0 0"));
        EXPECT_TRUE(host.log.contains("promotion 3d 0 0"));
        EXPECT_EQ(g.board[3][7], c.piece);
        EXPECT_EQ(g.currentNode->text, c.text);
        EXPECT_EQ(g.position.Echiquier[Case(3, 7)], c.piece);
        EXPECT_EQ(g.promotionChoice, 100);
        EXPECT_TRUE(host.log.contains("sound 2"));
    }
}

TEST_F(MoveViewsTest, APresetPromotionChoiceIsShownAndPlayed) {
    CPartie& g = open(1);
    setUpPosition(g, {{"e1", 6}, {"a8", 22}, {"d7", 1}});
    // The preset follows the same rule as an answer, 2 giving piece 3, and it keeps the choosers
    // from being asked.
    g.promotionChoice = 2; // a bishop, chosen by the peer before the move
    play(g, "d7d8");
    EXPECT_FALSE(host.log.contains("promotion 2d 0 0"));
    EXPECT_EQ(g.board[3][7], 3);
    EXPECT_TRUE(host.log.contains("2d draw 3 3 7"));
    EXPECT_EQ(g.currentNode->text, "d8=B");
    EXPECT_EQ(g.position.Echiquier[Case(3, 7)], 3);
}

TEST_F(MoveViewsTest, CastlingMovesTheRookOnEveryView) {
    CPartie& g = open(1);
    setUpPosition(g, {{"e1", 6}, {"h1", 4}, {"e8", 22}});
    host.log.clear();
    play(g, "e1g1");
    EXPECT_TRUE(host.log.contains("sound 12"));
    // The rook goes from h1 to f1; the 2D board reports it as an animation and the 3D board as a
    // slide.
    EXPECT_TRUE(host.log.contains("2d animate 7 0 5 0"));
    EXPECT_TRUE(host.log.contains("3d slide 7 0 5 0"));
    EXPECT_EQ(g.board[5][0], 4);
    EXPECT_EQ(g.board[7][0], 0);
    EXPECT_EQ(g.currentNode->text, "O-O");
    // Taking it back puts the rook in its corner.
    g.TakeBack(1);
    EXPECT_EQ(g.board[7][0], 4);
    EXPECT_EQ(g.board[4][0], 6);
    EXPECT_EQ(g.position.RoquesBlancs, 1);
}

TEST_F(MoveViewsTest, AShownMoveIsHeardWhenTheSlidingBoardHasShownIt) {
    std::vector<std::function<void()>> kept;
    // While this is set the 2D board stores the callbacks handed to it instead of running them, so
    // the test decides when the slide has ended.
    board2d.keptUntilSlid = &kept;
    CPartie& g = open(1);
    setUpPosition(g, {{"e1", 6}, {"h1", 4}, {"e8", 22}});
    host.log.clear();
    // O-O: the king's slide, the castling sound, the rook's slide.
    g.ApplyMoveToViews(Coup{25, 27, COUP_ROQUE}, 0, 1);
    EXPECT_EQ(kept.size(), 3u);
    for (const char* heard : {"sound 5", "sound 12"}) EXPECT_FALSE(host.log.contains(heard)) << heard;
    std::vector<std::string> sounds;
    // Only lines logged after this point come from the stored callbacks, so the comparison also
    // proves their order.
    const size_t before = host.log.lines().size();
    for (auto& f : kept) f();
    for (size_t i = before; i < host.log.lines().size(); ++i) sounds.push_back(host.log.lines()[i]);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound 5", "sound 12", "sound 5"}));
    // No board sliding it: heard at once.
    board2d.keptUntilSlid = nullptr;
    host.log.clear();
    g.ApplyMoveToViews(Coup{95, 96, 0}, 0, 1);
    EXPECT_TRUE(host.log.contains("sound 5"));
}

TEST_F(MoveViewsTest, TournamentClockKeepsRunningForTheMover) {
    CPartie& g = open(1);
    g_clockHandling = 3;
    g.clock.ResetAndStart(0);
    play(g, "e2e4");
    EXPECT_EQ(g.clock.runningSide, 0);
    // Both checks expect side 0 for different reasons: under 3 White's own clock runs on after e4,
    // under 2 Black's reply hands the time to White.
    g_clockHandling = 2;
    play(g, "e7e5");
    EXPECT_EQ(g.clock.runningSide, 0) << "Black's move starts White's clock";
}

TEST_F(MoveViewsTest, AMateAgainstThePeerStillSendsTheMove) {
    CPartie& g = open(1);
    g_networkGame = 1;
    for (const char* m : {"f2f3", "e7e5", "g2g4"}) play(g, m);
    // Set only now, so that the first three moves, White's included, are played as ordinary local
    // ones.
    g.playerType[0] = PT_NETWORK; // the peer plays White, which is mated
    host.log.clear();
    play(g, "d8h4");
    EXPECT_EQ(g.status, 1);
    EXPECT_EQ(g.userMayMove, 1);
    bool sent = false;
    for (const auto& line : host.log.lines()) sent = sent || line.rfind("net move", 0) == 0;
    EXPECT_TRUE(sent);
    // A global that would outlast this test and make later games look networked.
    g_networkGame = -1;
}

// A game's titles reach each of its windows once, slot by slot and the 2D
// window of a slot first, wherever the slots stand in the table; the
// windows of another game are left alone.
TEST_F(MoveViewsTest, TitlesReachEveryWindowOfTheGameInSlotOrder) {
    // The fixture's own boards would log titles too, so they leave the tables first.
    g_boards2D[0] = g_boards3D[0] = nullptr;
    CPartie& g = open(2);
    struct Place {
        int slot;
        bool threeD;
        int game;
    } places[] = {{0, true, 2}, {31, false, 2}, {8, true, 2}, {8, false, 2}, {15, false, 1},
                  {16, true, 1}, {23, false, 2}, {39, true, 2}, {39, false, 2}};
    // Each board is allocated separately, so the addresses stored in the tables stay valid while
    // the vector grows.
    std::vector<std::unique_ptr<pm::testing::FakeBoard>> boards;
    for (const Place& p : places) {
        const std::string name = (p.threeD ? "3d-" : "2d-") + std::to_string(p.slot);
        boards.push_back(std::make_unique<pm::testing::FakeBoard>(host.log, p.threeD, p.game, name));
        (p.threeD ? g_boards3D : g_boards2D)[p.slot] = boards.back().get();
    }
    host.log.clear();
    g.UpdateWindowTitles();
    // Slots 15 and 16 show game 1 and are missing here; slot 8 had its 3D board entered first, yet
    // its 2D title comes first.
    const std::vector<std::string> want = {"3d-0 title", "2d-8 title", "3d-8 title",
                                           "2d-23 title", "2d-31 title", "2d-39 title", "3d-39 title"};
    EXPECT_EQ(host.log.lines(), want);
    for (const Place& p : places) (p.threeD ? g_boards3D : g_boards2D)[p.slot] = nullptr;
}

} // namespace
