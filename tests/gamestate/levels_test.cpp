/*
 * Checks how a game's level reaches both the engine's position record and the game clock, and how
 * that clock then runs. The first tests set a level or a period table and read the fields back.
 * The later ones replace the time source with FakeTicks, so time passes only through advance, and
 * a move or OnClockTick then makes the clock take notice. Times are in milliseconds on the game
 * clock and in tenths of a second in the engine's record.
 */
#include "tests/gamestate/gamefixture.h"

#include "motlib/etatpartie.h"
#include "platform/core/tickclock.h"

namespace {

// One level and the values SetLevel must leave. The single switches value is expected in both
// OptSecuriteRoi and OptMobilite.
struct LevelCase {
    int level;
    int book, depth, timeMode, switches, contempt;
    int clockMode; // effective mode of the game clock
};

TEST_F(GameTest, LevelsWriteTheirEngineAndClockFields) {
    // The engine's time mode and the clock's mode are separate columns because they can differ:
    // levels 4 to 6 give 3 and 0, level 17 gives 2 and 0.
    const LevelCase cases[] = {
        {0, 0, 1, 0, 0, 0, 0},    {1, 0, 1, 0, 0, 0, 0},   {2, 0, 1, 0, 0, -400, 0},
        {3, 0, 1, 0, 0, 0, 0},    {4, 1, 1, 3, 0, 0, 0},   {5, 1, 2, 3, 0, 0, 0},
        {6, 1, 3, 3, 0, 0, 0},    {7, 1, 99, 0, 1, 0, 0},  {10, 1, 99, 0, 1, 0, 0},
        {11, 1, 99, 3, 1, 0, 3},  {13, 1, 99, 3, 1, 0, 3}, {14, 1, 99, 2, 1, 0, 2},
        {16, 1, 99, 2, 1, 0, 2},  {17, 1, 99, 2, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // open(1) fills the same slot on each pass, so the registries are emptied first and no
        // level sees fields left by the one before.
        ResetRegistries();
        CPartie& g = open(1);
        g.SetLevel(c.level);
        EXPECT_EQ(g.level, c.level);
        EXPECT_EQ(g.position.UtiliseLivre, c.book);
        EXPECT_EQ(g.position.ProfondeurMax, c.depth);
        EXPECT_EQ(g.position.ModeCadence, c.timeMode);
        EXPECT_EQ(g.position.OptSecuriteRoi, c.switches);
        EXPECT_EQ(g.position.OptMobilite, c.switches);
        EXPECT_EQ(g.position.Contempt, c.contempt);
        EXPECT_EQ(g.clock.EffectiveMode(), c.clockMode);
        EXPECT_EQ(g.position.ValeurPieces[5], 970);
    }
}

TEST_F(GameTest, TimeLevelsSetClockAndEngineTimes) {
    CPartie& g = open(1);
    g.SetLevel(9);
    EXPECT_EQ(g.position.DixiemesParCoup, 100);
    g.SetLevel(13);
    EXPECT_EQ(g.clock.GetTime(0), 120u * 60000u);
    EXPECT_EQ(g.position.CoupsParPeriode, 40);
    EXPECT_EQ(g.clock.control.periodMoves[1], -1);
    // A game level after the infinite level still gets its time.
    g.SetLevel(17);
    g.SetLevel(15);
    EXPECT_EQ(g.clock.GetTime(0), 10u * 60000u);
    EXPECT_EQ(g.clock.GetTime(1), 10u * 60000u);
    std::string name;
    g.GetLevelName(name);
    EXPECT_EQ(name, "10 minutes/game");
    // The level is assigned directly, so only the name lookup is tested here and the clock keeps
    // its settings.
    g.level = kSelectiveMateLevel;
    g.GetLevelName(name);
    EXPECT_EQ(name, "Mate search");
}

// The period lengths, the full moves made, and the two answers expected. When a control has just
// been reached, movesLeft is already the length of the next period: with 40 and then repeated 20s,
// move 40 gives 1 and 20, while move 50 gives 0 and 10.
struct ControlCase {
    int p1, p2, p3;
    int fullMoves;
    int atControl, movesLeft;
};

TEST_F(GameTest, ControlMovesOfPeriodTables) {
    const ControlCase cases[] = {
        // 40 moves, then 20 moves repeated
        {40, -1, -1, 0, 0, 40}, {40, -1, -1, 39, 0, 1}, {40, -1, -1, 40, 1, 20},
        {40, -1, -1, 50, 0, 10}, {40, -1, -1, 60, 1, 20}, {40, -1, -1, 80, 1, 20},
        // 40 moves, then the rest of the game
        {40, -9999, -1, 40, 1, 20}, {40, -9999, -1, 41, 0, 19}, {40, -9999, -1, 60, 0, 20},
        // 40, then 20, then 10-move periods
        {40, 20, -1, 40, 1, 20}, {40, 20, -1, 59, 0, 1}, {40, 20, -1, 60, 1, 10},
        {40, 20, -1, 70, 1, 10}, {40, 20, -1, 65, 0, 5},
        // a one-move period divides by nothing
        {1, -1, -1, 1, 1, 1}, {1, -1, -1, 5, 1, 1},
    };
    CPartie& g = open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p1) + "/" + std::to_string(c.p2) + "/" + std::to_string(c.p3) + " F=" +
                     std::to_string(c.fullMoves));
        g.clock.control.periodMoves[0] = static_cast<int16_t>(c.p1);
        g.clock.control.periodMoves[1] = static_cast<int16_t>(c.p2);
        g.clock.control.periodMoves[2] = static_cast<int16_t>(c.p3);
        // DemiCoupCourant is the zero-based index of the last half-move, so F full moves end at 2F
        // - 1: 79 for 40 moves, and -1 before the first.
        g.position.DemiCoupCourant = static_cast<int16_t>(2 * c.fullMoves - 1);
        EXPECT_EQ(g.IsTimeControlMove(), c.atControl);
        EXPECT_EQ(g.MovesToControl(), c.movesLeft);
    }
}

TEST_F(GameTest, APeriodsTimeIsGrantedOncePerControl) {
    CPartie& g = open(1);
    g.SetLevel(13); // 40 moves in 2 hours, then 20 moves in 1 hour repeated
    g.position.DemiCoupCourant = 79;   // White has made 40 moves, White to move
    g.position.Trait = 0;
    // One second is left, so the hour granted next shows as 3601000 ms.
    g.clock.sideTimes[0] = 1000;
    g.SyncEngineClock(0);
    EXPECT_EQ(g.clock.GetTime(0), 1000u + 60u * 60000u);
    g.SyncEngineClock(0);
    EXPECT_EQ(g.clock.GetTime(0), 1000u + 60u * 60000u) << "synchronising again grants nothing";
    // The engine gets the same time in tenths: 3601000 / 100 = 36010.
    EXPECT_EQ(g.position.TempsRestant[0], static_cast<int32_t>((1000 + 3600000) / 100));
    EXPECT_EQ(g.position.CoupsRestants[0], 20);
    // With no further control the engine plans the rest of the game.
    g.clock.control.periodMoves[1] = -9999;
    // Index 80 means 81 half-moves made, so Black is to move and Trait must be 1 to agree.
    g.position.DemiCoupCourant = 80;
    g.position.Trait = 1;
    g.SyncEngineClock(0);
    // Level 13 had set mode 3; the sync changes it once the second period is -9999.
    EXPECT_EQ(g.position.ModeCadence, 2);
}

TEST_F(GameTest, NavigationDoesNotChargeTheClock) {
    pm::FakeTicks ticks;
    CPartie& g = open(1);
    g.SetLevel(14); // 5 minutes a game
    g.clock.control.incrementKind = 1;
    play(g, "e2e4");
    play(g, "e7e5");
    // Read after both moves, as the reference that going back and forth must not alter.
    const uint32_t white = g.clock.GetTime(0);
    // These seven seconds pass on White's turn and must not be charged by the navigation that
    // follows.
    ticks.advance(7000);
    g.TakeBack(1);
    g.ReplayMove(1, -1);
    g.TakeBack(1);
    EXPECT_EQ(g.clock.GetTime(0), white);
    g.TakeBack(1);
    EXPECT_EQ(g.clock.GetTime(0), 300000u) << "the first move taken back resets the clock";
}

TEST_F(GameTest, FlagFallLosesTheGame) {
    pm::FakeTicks ticks;
    CPartie& g = open(1);
    g.SetLevel(14);
    g.playerType[1] = PT_HUMAN;
    pm::testing::FakeBoard board(host.log, false, 1, "b");
    g_boards2D[0] = &board;
    // One second more than the five minutes of level 14, enough to drop a flag if a clock were
    // running.
    ticks.advance(301000);
    g.OnClockTick();
    EXPECT_EQ(g.status, 0) << "no clock runs before the first move";
    // White's first move is free and starts Black's clock, so the next 301 seconds fall on Black.
    play(g, "e2e4");
    ticks.advance(301000);
    g.OnClockTick();
    EXPECT_EQ(g.status, kLostOnTime);
    EXPECT_EQ(g.lostOnTimeSide, 1);
    EXPECT_EQ(g.header.result, 1);
    EXPECT_TRUE(host.log.contains("game over 1 1"));
    std::string shown;
    g.clock.FormatTime(1, shown);
    EXPECT_EQ(shown, "00:00:00") << "the fallen flag shows no time left";
    g.clock.FormatTime(0, shown);
    EXPECT_EQ(shown, "00:05:00");
    ticks.advance(5000);
    g.OnClockTick();
    g.clock.FormatTime(0, shown);
    EXPECT_EQ(shown, "00:05:00") << "no clock runs after the end";
    PgnHeader h;
    g.FillDefaultPgnHeader(h);
    EXPECT_EQ(h.result, 1);
}

} // namespace

namespace {

std::string clockText(const CPartie& g, int side) {
    std::string s;
    g.clock.FormatTime(side, s);
    return s;
}

// Nobody is charged for looking at a new game, and no clock runs on after
// the end: from a start, from a mate on the board, and back from it.
TEST_F(GameTest, ClocksRunFromTheFirstMoveToTheEnd) {
    pm::FakeTicks ticks;
    CPartie& g = open(1);
    g.SetLevel(14); // 5 minutes a game
    ticks.advance(30000);
    g.OnClockTick();
    EXPECT_EQ(clockText(g, 0), "00:05:00") << "the first move has not been made";
    play(g, "f2f3");
    EXPECT_EQ(g.clock.GetTime(0), 300000u) << "the first move costs nothing";
    ticks.advance(4000);
    play(g, "e7e5");
    EXPECT_EQ(g.clock.GetTime(1), 296000u);
    ticks.advance(2000);
    play(g, "g2g4");
    ticks.advance(3000);
    play(g, "d8h4"); // mate
    ASSERT_EQ(g.status, ETAT_MAT);
    // A minute after the mate must cost nobody: White stays at 5:00 less 2 seconds, Black at 5:00
    // less 4 and 3.
    ticks.advance(60000);
    g.OnClockTick();
    EXPECT_EQ(clockText(g, 0), "00:04:58");
    EXPECT_EQ(clockText(g, 1), "00:04:53") << "the clocks stopped at the mate";
    EXPECT_FALSE(g.clock.paused) << "stopped, not paused";
    // Taking the mate back gives Black its clock again.
    g.TakeBack(1);
    ticks.advance(5000);
    g.OnClockTick();
    EXPECT_EQ(g.clock.runningSide, 1);
    // Taking the mate back also returns the 3 seconds it cost. Black resumes from 4:56, and 5
    // seconds later shows 4:51, not 4:48.
    EXPECT_EQ(clockText(g, 1), "00:04:51");
    // A game loaded at a mate has no clock running either.
    CPartie& loaded = open(2);
    loaded.SetLevel(14);
    // A back-rank mate: the rook on a1 checks along the first rank, and White's own pawns on g2
    // and h2 shut the king in.
    setUpPosition(loaded, {{"h1", 6}, {"g2", 1}, {"h2", 1}, {"a1", 20}, {"a8", 22}, {"b8", 20}}, 0);
    loaded.position.DemiCoupCourant = 40; // the game's moves before
    // The clock is started before the end is checked, so CheckGameEnd has to leave it stopped.
    loaded.RestartClock();
    loaded.CheckGameEnd(0);
    ASSERT_NE(loaded.status, 0);
    ticks.advance(7000);
    loaded.OnClockTick();
    // A runningSide of -1 means neither side's clock runs.
    EXPECT_EQ(loaded.clock.runningSide, -1);
    EXPECT_EQ(clockText(loaded, 0), "00:05:00");
}

} // namespace
