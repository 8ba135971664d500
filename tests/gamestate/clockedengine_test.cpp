// Engine moves through the game record under game-in-time controls with an
// increment or a delay. One fake time drives the game's clock and the
// engine's, so what the clock charges is what the engine spent.
#include "tests/gamestate/gamefixture.h"

#include "platform/core/tickclock.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

pm::FakeTicks* gTicks = nullptr;
int64_t sharedClock() {
    return gTicks->now();
}

// Each poll of a search is 10 ms of thinking over 50 nodes; the main frame's
// timer looks at the flags every second. The first poll of each search's
// iterations notes the time the engine was given and the time it planned.
class ThinkingPump : public pm::IEventPump {
public:
    explicit ThinkingPump(pm::FakeTicks& t) : ticks(t) {}
    void pumpEvents() override {
        ticks.advance(10);
        if (game && ticks.now() % 1000 == 0) game->OnClockTick();
        if (Controleur().state == CS_SEARCH && ProfondeurIteration >= 0 && given < 0) {
            given = TempsRestant[1];
            planned = TempsAlloue;
        }
    }
    pm::FakeTicks& ticks;
    CPartie* game = nullptr;
    int32_t given = -1, planned = -1;
};

class ClockedEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gTicks = &ticks;
        HorlogeMoteur = sharedClock;
        pm::host().pump = &thinking;
        PollInterval = 50;
    }
    void TearDown() override {
        HorlogeMoteur = HorlogeSysteme;
        gTicks = nullptr;
        EngineTest::TearDown();
    }

    // White plays its first legal move through the user's road.
    void playFirstMove(CPartie& g) {
        const Coup m = g.LegalMoves()[0].move;
        const int ff = m.from % 10 - 1, fr = m.from / 10 - 2, tf = m.to % 10 - 1, tr = m.to / 10 - 2;
        g.board[tf][tr] = g.board[ff][fr];
        g.board[ff][fr] = 0;
        g.OnUserMove(ff, fr, tf, tr, -1, 0);
    }

    pm::FakeTicks ticks;
    ThinkingPump thinking{ticks};
};

struct WhiteMove {
    uint32_t thinks;     // ms White takes
    uint32_t clockAfter; // White's clock after the move
};

struct Control {
    const char* name;
    uint8_t kind; // 1 increment, 2 delay
    int32_t seconds;
    uint32_t blackStart; // ms on the engine's clock at the start
    uint32_t engineGain; // ms the clock gives back per engine move
    // Tenths of the engine's first move: given, planned, and the most it may
    // spend (the plan's maximum and a poll).
    int32_t firstGiven, firstPlanned, firstBound;
    std::vector<WhiteMove> white;
};

TEST_F(ClockedEngineTest, EngineMovesUnderIncrementAndDelay) {
    // White's first move starts the clocks: it costs nothing and earns nothing.
    const std::vector<WhiteMove> fiveQuickMoves = {
        {1000, 300000}, {1000, 302000}, {1000, 304000}, {1000, 306000}, {1000, 308000}};
    const Control controls[] = {
        // 300 s, then - 1 s + 3 s, then - 4 s + 3 s
        {"increment", 1, 3, 300000, 3000, 3000, 60, 241, {{2000, 300000}, {1000, 302000}, {4000, 301000}}},
        // a move within the delay is free; 5 s cost 3 s; the engine thinks past the delay
        {"delay", 2, 2, 300000, 2000, 3000, 60, 241, {{1500, 300000}, {5000, 297000}, {2000, 297000}}},
        // 2 s left: 20 tenths / 50 is 0, so the least plan, half a second, past the maximum of 0
        {"low time", 1, 3, 2000, 3000, 20, 5, 6, fiveQuickMoves},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        CPartie& g = engineGame(1, 99, 14);
        g.clock.control.incrementKind = c.kind;
        g.clock.control.increment = g.clock.control.delay = c.seconds;
        g.clock.sideTimes[1] = c.blackStart;
        thinking.game = &g;
        uint32_t black = c.blackStart;
        for (size_t m = 0; m < c.white.size(); ++m) {
            SCOPED_TRACE("move " + std::to_string(m + 1));
            ticks.advance(c.white[m].thinks);
            thinking.given = thinking.planned = -1;
            const uint32_t start = ticks.now();
            const int before = plies(g);
            playFirstMove(g);
            ASSERT_EQ(g.status, 0) << "no flag fell during the engine's move";
            ASSERT_EQ(plies(g), before + 2) << "White's move and the engine's answer";
            const uint32_t spent = ticks.now() - start;
            // The tenths the engine counted against its own time.
            const int32_t charged = thinking.given - g.position.TempsRestant[1];
            EXPECT_EQ(g.clock.GetTime(0), c.white[m].clockAfter);
            // The engine is given its clock's time, the increments earned included.
            EXPECT_EQ(thinking.given, static_cast<int32_t>(black / 100));
            if (m == 0) {
                EXPECT_EQ(thinking.given, c.firstGiven);
                EXPECT_EQ(thinking.planned, c.firstPlanned);
                EXPECT_LE(charged, c.firstBound);
            }
            // A game in time plans a fiftieth of the time left and never spends
            // four times that; the half-second least plan may pass a lower maximum.
            // The search sees its time is up at the next poll, a tenth later.
            const int32_t maximum = 4 * (thinking.given / 50);
            EXPECT_LE(charged, std::max(maximum, thinking.planned) + 1);
            // The clock charges what the engine counted, and the poll after the search.
            EXPECT_EQ(static_cast<int32_t>((spent - 10) / 100), charged);
            EXPECT_LT(spent, black) << "the engine's flag stays up";
            if (c.kind == 2) {
                EXPECT_GT(spent, c.engineGain) << "the whole delay comes back";
            }
            black = black - spent + c.engineGain;
            EXPECT_EQ(g.clock.GetTime(1), black);
        }
        ResetRegistries();
        Controleur().Reset();
        ProfondeurIteration = -1;
        CoupAttendu = CoupVide;
    }
}

} // namespace
