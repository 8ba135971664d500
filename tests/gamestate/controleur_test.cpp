#include "tests/gamestate/gamefixture.h"

#include "gamestate/enginehost.h"
#include "platform/core/tickclock.h"
#include "motlib/hashtable.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

namespace {

class EngineGameTest : public EngineTest {};

TEST_F(EngineGameTest, TheEngineAnswersAUserMove) {
    CPartie& g = engineGame(1, 3);
    play(g, "e2e4");
    EXPECT_EQ(plies(g), 2);
    ASSERT_NE(g.currentNode, nullptr);
    EXPECT_EQ(g.currentNode->parent, g.treeRoot);
    EXPECT_EQ(g.userMayMove, 1);
    EXPECT_EQ(Controleur().state, CS_IDLE);
    EXPECT_EQ(Controleur().computedGame, -1);
    // The board the views draw agrees with the engine position.
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) ASSERT_EQ(g.board[f][r], g.position.Echiquier[Case(f, r)]);
    EXPECT_GT(pump.polls, 0);
}

TEST_F(EngineGameTest, TakeBackDuringTheSearchDiscardsTheEngineMove) {
    CPartie& g = engineGame(1, 6);
    pump.at(3, [&] { g.TakeBack(1); });
    play(g, "e2e4");
    EXPECT_GE(pump.polls, 3);
    EXPECT_EQ(plies(g), 0) << "the engine's move is not played and e4 is taken back";
    EXPECT_EQ(g.treeState, 2);
    EXPECT_EQ(g.userMayMove, 1);
    EXPECT_EQ(g.board[4][1], 1);
    EXPECT_EQ(g.LegalMoveCount(), 20);
}

TEST_F(EngineGameTest, MoveNowPlaysTheBestMoveSoFar) {
    CPartie& g = engineGame(1, 30);
    pump.at(3, [] { PostEngineRequest(REQ_MOVE_NOW, 0); });
    play(g, "e2e4");
    EXPECT_EQ(plies(g), 2);
    EXPECT_LT(pump.polls, 50) << "the search stopped at the request";
}

TEST_F(EngineGameTest, NavigationOfAnotherGameKeepsTheComputedMove) {
    CPartie& other = open(2);
    play(other, "d2d4");
    play(other, "d7d5");
    CPartie& g = engineGame(1, 5);
    pump.at(3, [&] {
        g_currentGame = 2;
        other.TakeBackMoves(1, 0); // posted: the controller is busy
    });
    play(g, "e2e4");
    EXPECT_EQ(plies(g), 2) << "the engine's move for game 1 is still played";
    EXPECT_EQ(plies(other), 1) << "game 2 took its move back after the search";
}

TEST_F(EngineGameTest, APonderHitIsCounted) {
    CPartie& g = engineGame(1, 2);
    g.SetLevel(7);
    g.position.ProfondeurMax = 2;
    int ponders = 0;
    Coup expected{};
    // Each poll in the pondering state: the first time the user plays the
    // reply the engine expects, the second time pondering is switched off.
    pump.script.clear();
    pm::testing::HookPump hook;
    hook.f = [&] {
        CControleur& c = Controleur();
        if (c.state != CS_PONDER) return;
        if (++ponders == 1) {
            expected = g.position.CoupAttenduHote;
            const int ff = expected.from % 10 - 1, fr = expected.from / 10 - 2;
            const int tf = expected.to % 10 - 1, tr = expected.to / 10 - 2;
            g.board[tf][tr] = g.board[ff][fr];
            g.board[ff][fr] = 0;
            g.OnUserMove(ff, fr, tf, tr, -1, 0);
        } else if (g_pondering) {
            g_pondering = 0;
            PostEngineRequest(REQ_STOP, 0);
        }
    };
    play(g, "e2e4");
    // The reply the engine expects, whatever its line held.
    g.position.CoupAttenduHote = g.LegalMoves()[0].move;
    g_pondering = 1;
    pm::host().pump = &hook;
    Controleur().RunPondering();
    pm::host().pump = &pump;
    ASSERT_GE(ponders, 1);
    ASSERT_NE(expected.from, 0);
    EXPECT_EQ(g.correctPredictions, 1);
    EXPECT_EQ(plies(g), 4) << "e4, the reply, the expected move and the engine's answer";
    ASSERT_NE(g.treeRoot->continuation->continuation, nullptr);
    EXPECT_TRUE(MemeCoup(g.treeRoot->continuation->continuation->move, expected));
    EXPECT_EQ(Controleur().computedGame, -1);
}

// A ponder hit whose continued search is stopped at once (its time went on
// pondering) still shows what the pondering found: Black a bishop up, and the
// engine's own move time, not the person's.
pm::FakeTicks* gPonderTicks = nullptr;
int64_t ponderClock() { return gPonderTicks->now(); }

TEST_F(EngineGameTest, APonderHitKeepsThePonderedScoreAndTime) {
    pm::FakeTicks ticks;
    // One time for the game's clock and the engine's: pondering takes time.
    gPonderTicks = &ticks;
    HorlogeMoteur = ponderClock;
    CPartie& g = engineGame(1, 99);
    setUpPosition(g, {{"e1", 6}, {"a2", 1}, {"h2", 1}, {"g8", 22}, {"d6", 19}, {"a7", 17}, {"h7", 17}});
    g.modified = 1;
    g.position.CoupAttenduHote = g.LegalMoves()[0].move;
    g.clock.StartSide(0); // as in a game under way
    int polls = 0;
    pm::testing::HookPump hook;
    hook.f = [&] {
        CControleur& c = Controleur();
        ticks.advance(100);
        if (c.state == CS_PONDER && ++polls == 300) {
            const Coup e = g.position.CoupAttenduHote;
            const int ff = e.from % 10 - 1, fr = e.from / 10 - 2, tf = e.to % 10 - 1, tr = e.to / 10 - 2;
            ticks.advance(33000); // the person thinks
            g.board[tf][tr] = g.board[ff][fr];
            g.board[ff][fr] = 0;
            g.OnUserMove(ff, fr, tf, tr, -1, 0);
        } else if (c.state == CS_SEARCH) {
            g_pondering = 0;
            PostEngineRequest(REQ_MOVE_NOW, 0);
        }
    };
    g_pondering = 1;
    pm::host().pump = &hook;
    Controleur().RunPondering();
    pm::host().pump = &pump;
    HorlogeMoteur = HorlogeSysteme;
    gPonderTicks = nullptr;
    ASSERT_EQ(g.correctPredictions, 1);
    ASSERT_EQ(plies(g), 2) << "the expected move and the engine's answer";
    EXPECT_GT(g.lastScore, 200) << "the score the board titles show";
    EXPECT_LT(g.lastScore, 9000);
    for (int i = 0; i < g.historyCount; ++i) EXPECT_EQ(g.thinkingHistory[i].find("0.00"), std::string::npos);
    EXPECT_EQ(g.lastThinkingTime.substr(0, 5), "00:00") << g.lastThinkingTime;
}

// "Infinite" chosen after a novice level thinks at full strength, without a
// depth limit, until it is told to move.
TEST_F(EngineGameTest, NoLimitAfterANoviceLevelThinks) {
    CPartie& g = open(1);
    g.playerType[1] = PT_COMPUTER;
    g.bookOn = 0;
    g_currentGame = 1;
    g.SetLevel(0);
    play(g, "e2e4");
    ASSERT_EQ(plies(g), 2);
    EXPECT_LE(g.lastDepth, 1) << "the novice answers at depth 1";
    g.SetLevel(17);
    const int start = pump.polls;
    pump.at(start + 400, [] { PostEngineRequest(REQ_MOVE_NOW, 0); });
    play(g, "d2d4");
    ASSERT_EQ(plies(g), 4);
    EXPECT_GE(pump.polls, start + 400) << "it thought until told to move";
    EXPECT_GE(g.lastDepth, 3);
}

TEST_F(EngineGameTest, AnEndedGameInTheRingIsSkipped) {
    CPartie& over = engineGame(1, 3);
    over.status = 1;
    CPartie& g = engineGame(2, 3);
    play(g, "e2e4"); // game 2 gets its reply at once; queue game 1 then 2 again
    const int before = plies(g);
    g.playerType[0] = PT_COMPUTER;
    g.playerType[1] = PT_HUMAN;
    CControleur& c = Controleur();
    c.queueRunning = 1; // hold the ring while it is filled
    c.QueueGame(1);
    c.QueueGame(2);
    c.queueRunning = 0;
    c.RunGameQueue();
    EXPECT_EQ(plies(over), 0);
    EXPECT_EQ(plies(g), before + 1);
    EXPECT_EQ(c.count, 0);
}

TEST_F(EngineGameTest, ASearchInsideASearchIsRefused) {
    CPartie& g = engineGame(1, 4);
    int nested = -1;
    pump.at(2, [&] { nested = Controleur().StartSearch(1); });
    play(g, "e2e4");
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(plies(g), 2);
}

TEST_F(EngineGameTest, QuitDuringASearchStopsEveryLoop) {
    CPartie& g = engineGame(1, 30);
    pump.at(3, [] { PostEngineRequest(REQ_QUIT, 0); });
    play(g, "e2e4");
    EXPECT_EQ(g_quit, 1);
    EXPECT_TRUE(host.log.contains("post quit"));
    EXPECT_LT(pump.polls, 50);
}

TEST(EngineHost, NodeBudgetTable) {
    struct {
        int family, mhz, nodes;
    } cases[] = {{386, 16, 300},   {486, 40, 500},   {486, 41, 1000},  {486, 129, 1000}, {486, 130, 4000},
                 {486, 170, 4000}, {486, 171, 5000}, {486, 300, 5000}, {486, 301, 8000}, {586, 105, 3000},
                 {586, 106, 6000}, {586, 200, 6000}, {586, 201, 9000}, {686, 99, 3000},  {686, 100, 5000},
                 {686, 200, 5000}, {686, 2400, 7000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + " " + std::to_string(c.mhz));
        EXPECT_EQ(NodeBudgetFor(c.family, c.mhz), c.nodes);
    }
}

TEST(EngineHost, HashSizesFromMemoryFigures) {
    const uint64_t mb = 1u << 20;
    struct {
        uint64_t total, free;
        int64_t kb;
    } cases[] = {
        {32 * mb, 20 * mb, 2048},
        {32 * mb, 1 * mb, 256},
        {128 * mb, 100 * mb, 49152},
        {6 * mb, 5 * mb, 512},
        {64 * mb, 40 * mb, 512},
        {16ull << 30, 12ull << 30, kHashCapKb}, // a large 64-bit machine is capped
        {~0ull, ~0ull, kHashCapKb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total / mb) + " MB");
        EXPECT_EQ(HashSizeKbFor(c.total, c.free), c.kb);
    }
}

// A pump that keeps what is posted for the test to run.
struct QueuePump : pm::IEventPump {
    std::vector<std::function<void()>> posted;
    void pumpEvents() override {}
    void post(std::function<void()> work) override { posted.push_back(std::move(work)); }
};

// A table sized at start or by the user is made ready from the event loop,
// a slice per turn, so that the first search waits for none of it.
TEST(EngineHost, TheEventLoopMakesANewTableReady) {
    QueuePump queue;
    pm::IEventPump* kept = pm::host().pump;
    const int units = TailleHash;
    pm::host().pump = &queue;
    SetHashSize(256);
    EXPECT_FALSE(TableHashPrete());
    ASSERT_EQ(queue.posted.size(), 1u);
    for (size_t turn = 0; turn < queue.posted.size(); ++turn) {
        EXPECT_EQ(queue.posted.size(), turn + 1) << "one slice waits at a time";
        const std::function<void()> slice = std::move(queue.posted[turn]);
        slice();
    }
    EXPECT_TRUE(TableHashPrete());
    pm::host().pump = kept;
    SetHashSize(units);
}

// While the start holds it, a table the user's settings size stays out of
// memory whole; released, it is made ready at the size they asked for.
TEST(EngineHost, AHeldTableWaitsAndKeepsTheSizeAskedFor) {
    QueuePump queue;
    pm::IEventPump* kept = pm::host().pump;
    const int units = TailleHash;
    pm::host().pump = &queue;
    HoldHashTablePreparation(true);
    const int asked = static_cast<int>(2 * kHashCapKb / 64);
    SetHashSize(asked);
    EXPECT_EQ(TailleHash, asked);
    EXPECT_TRUE(queue.posted.empty());
    EXPECT_FALSE(TableHashPrete());
    HoldHashTablePreparation(false);
    ASSERT_EQ(queue.posted.size(), 1u);
    for (size_t turn = 0; turn < queue.posted.size(); ++turn) {
        const std::function<void()> slice = std::move(queue.posted[turn]);
        slice();
    }
    EXPECT_TRUE(TableHashPrete());
    EXPECT_EQ(NombreEntreesHash * TailleEntreeHash(), int64_t{asked} * 64 * 1024);
    pm::host().pump = kept;
    SetHashSize(units);
}

TEST(EngineHost, CarryKeepsNodeCountBelowABillion) {
    NodeCnt = 2000000000;
    NodeCntHigh = 1;
    PollMark = 2000000100;
    CarryNodeCounter();
    EXPECT_EQ(NodeCnt, 0);
    EXPECT_EQ(NodeCntHigh, 3u);
    EXPECT_EQ(PollMark, 100);
    NodeCnt = 0;
    PollMark = 0;
}

} // namespace

namespace {

class ThinkingTextTest : public EngineTest {};

// What the thinking window shows during and after a search: real moves in
// the current line and the best line, and the engine's own move time.
TEST_F(ThinkingTextTest, LinesShowMovesAndTheEngineSideTime) {
    pm::FakeTicks ticks;
    CPartie& g = engineGame(1, 6);
    std::vector<std::string> current;
    pm::testing::HookPump hook;
    hook.f = [&] {
        ticks.advance(300);
        std::string pv;
        Controleur().FormatPrincipalVariation(pv);
        if (Controleur().state == CS_SEARCH) current.push_back(pv);
    };
    pm::host().pump = &hook;
    play(g, "e2e4");
    pm::host().pump = &pump;
    ASSERT_EQ(plies(g), 2);
    ASSERT_FALSE(current.empty());
    for (const std::string& pv : current) EXPECT_EQ(pv.find("??"), std::string::npos) << pv;
    EXPECT_EQ(g.lastThinkingLine.find("??"), std::string::npos) << g.lastThinkingLine;
    EXPECT_NE(g.lastThinkingLine.find('-'), std::string::npos) << g.lastThinkingLine;
    EXPECT_NE(g.lastThinkingTime, "00:00:00") << "the engine's clock ran during its search";
}

} // namespace
