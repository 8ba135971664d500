/*
 * Checks how the chess clock counts, switches sides, pauses, flags and formats its times. Settings
 * go into the control record, and Reset turns them into side times, so each countdown fills the
 * record first. Time passes only when a test advances the fake ticks: UpdateElapsed then brings
 * the running move up to date for reading, while SwitchTo charges the finished move to its side.
 * Times are unsigned milliseconds, and side 0 is White.
 */
#include "gamestate/chessclock.h"

#include "platform/core/tickclock.h"

#include <gtest/gtest.h>

namespace {

// Only modes 2 and 3 take the minutes, each in its own field; Reset comes last because it computes
// the side times from the record.
CChessClock countDown(int mode, int minutes) {
    CChessClock c;
    c.control.noControl = 0;
    c.control.mode = static_cast<int16_t>(mode);
    if (mode == 2) c.control.gameMinutes = minutes;
    if (mode == 3) c.control.periodMinutes[0] = minutes;
    c.Reset();
    return c;
}

std::string shown(const CChessClock& c, int side) {
    std::string s;
    c.FormatTime(side, s);
    return s;
}

TEST(ChessClock, ResetGivesEachModeItsStartTimes) {
    CChessClock none;
    EXPECT_EQ(shown(none, 0), "00:00:00");
    EXPECT_EQ(shown(none, 1), "00:00:00");

    CChessClock game = countDown(2, 5);
    EXPECT_EQ(shown(game, 0), "00:05:00");
    // The added seconds count only after another Reset: 5 min 30 s make 330000 ms.
    game.control.gameSeconds = 30;
    game.Reset();
    EXPECT_EQ(game.GetTime(0), 330000u);
    EXPECT_EQ(game.GetTime(1), 330000u);

    CChessClock moves = countDown(3, 120);
    EXPECT_EQ(moves.GetTime(1), 7200000u);
    EXPECT_EQ(shown(moves, 1), "02:00:00");
}

// A saved record may hold any minutes: the times do not overflow, they are
// held between 0 and the largest the clock counts.
TEST(ChessClock, TimesOutOfRangeAreHeldToWhatTheClockCounts) {
    // 35000 minutes are 2100000000 ms and still fit; 80000 would be 4800000000, past 32 bits, so
    // the time stops at 4294967295.
    struct Case {
        int mode, minutes;
        uint32_t ms;
    } cases[] = {{2, 35000, 2100000000u}, {2, 80000, 4294967295u}, {3, INT32_MAX, 4294967295u},
                 {3, -5, 0u},            {2, INT32_MIN, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.minutes));
        EXPECT_EQ(countDown(c.mode, c.minutes).GetTime(0), c.ms);
    }
    CChessClock hms;
    hms.SetTimeHMS(1, 1000000, 0, 0);
    EXPECT_EQ(hms.GetTime(1), 4294967295u);
}

struct SwitchCase {
    const char* name;
    int mode;
    int kind;  // 0 none, 1 increment, 2 delay
    uint32_t moveMs;
    int64_t change; // change of the mover's time
};

TEST(ChessClock, SwitchChargesMoveIncrementAndDelay) {
    // No case sets the increment or delay, so the clock's default of 10 s applies. Counting up,
    // the increment is taken off: 25 s adds 15 s, and 3 s stops at 0. Counting down, 3 s with the
    // increment gains 7 s, and a delay charges only the excess, so 25 s cost 15 s.
    const SwitchCase cases[] = {
        {"count up plain", 0, 0, 3000, +3000},
        {"count up increment", 0, 1, 25000, +15000},
        {"count up increment floors at 0", 0, 1, 3000, 0},
        {"count down plain", 2, 0, 3000, -3000},
        {"count down increment", 2, 1, 3000, +7000},
        {"delay short move is free", 2, 2, 4000, 0},
        {"delay long move", 2, 2, 25000, -15000},
        {"moves in time delay", 3, 2, 25000, -15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pm::FakeTicks ticks;
        CChessClock clock = c.mode == 0 ? CChessClock() : countDown(c.mode, 10);
        clock.control.incrementKind = static_cast<uint8_t>(c.kind);
        const int64_t before = clock.GetTime(0);
        clock.SwitchTo(0); // starts White
        ticks.advance(c.moveMs);
        clock.SwitchTo(1);
        EXPECT_EQ(static_cast<int64_t>(clock.GetTime(0)) - before, c.change);
        EXPECT_EQ(clock.runningSide, 1);
        EXPECT_EQ(clock.previousMove, c.moveMs);
        EXPECT_EQ(clock.currentMove, 0u);
    }
}

TEST(ChessClock, CountDownNeverShowsBelowZero) {
    pm::FakeTicks ticks;
    CChessClock clock = countDown(2, 1);
    clock.ResetAndStart(0);
    ticks.advance(90000);
    clock.UpdateElapsed();
    EXPECT_EQ(shown(clock, 0), "00:00:00");
    EXPECT_TRUE(clock.FlagFallen(0));
    EXPECT_FALSE(clock.FlagFallen(1));
    // The switch stores the charged time: 60 s less 90 s must end at 0, where a plain unsigned
    // subtraction would wrap to a huge value.
    clock.SwitchTo(1);
    EXPECT_EQ(clock.GetTime(0), 0u);
}

TEST(ChessClock, PauseFreezesAndResumeContinues) {
    pm::FakeTicks ticks;
    CChessClock clock = countDown(2, 5);
    clock.ResetAndStart(0);
    ticks.advance(2000);
    clock.UpdateElapsed();
    clock.Pause();
    ticks.advance(60000);
    clock.UpdateElapsed();
    EXPECT_EQ(shown(clock, 0), "00:04:58");
    clock.Resume();
    ticks.advance(1000);
    clock.UpdateElapsed();
    EXPECT_EQ(shown(clock, 0), "00:04:57");
    // A switch while paused changes sides without charging.
    clock.Pause();
    clock.SwitchTo(1);
    // The 3 s shown as used before the pause are not taken off the stored time either.
    EXPECT_EQ(clock.GetTime(0), 300000u);
    EXPECT_EQ(clock.runningSide, 1);
}

TEST(ChessClock, MoveTimeShortAndLongForms) {
    pm::FakeTicks ticks;
    CChessClock clock;
    std::string s;
    clock.FormatMoveTime(0, s, false);
    EXPECT_EQ(s, "00:00");
    clock.ResetAndStart(0);
    // This is 1 h 2 min 5 s; the short form drops the hour.
    ticks.advance(3600000 + 2 * 60000 + 5000);
    clock.UpdateElapsed();
    clock.FormatMoveTime(0, s, false);
    EXPECT_EQ(s, "02:05");
    clock.FormatMoveTime(0, s, true);
    EXPECT_EQ(s, "01:02:05");
    clock.SwitchTo(1);
    clock.FormatMoveTime(0, s, true); // White's last completed move
    EXPECT_EQ(s, "01:02:05");
}

TEST(ChessClock, DialTimeRunsUpAsTimeRunsOut) {
    pm::FakeTicks ticks;
    CChessClock clock = countDown(2, 5);
    int h, m, s;
    clock.SplitDialTime(0, h, m, s);
    // Counting down, the dial reads six hours less the time left, reaching 6:00 when time runs
    // out: 300 s left gives 5:55:00. Counting up, it reads the time used.
    EXPECT_EQ(h * 3600 + m * 60 + s, 6 * 3600 - 300);
    clock.ResetAndStart(0);
    ticks.advance(10000);
    clock.UpdateElapsed();
    clock.SplitDialTime(0, h, m, s);
    EXPECT_EQ(h * 3600 + m * 60 + s, 6 * 3600 - 290);
    CChessClock up;
    up.ResetAndStart(1);
    ticks.advance(61000);
    up.UpdateElapsed();
    up.SplitDialTime(1, h, m, s);
    EXPECT_EQ(h * 3600 + m * 60 + s, 61);
}

TEST(ChessClock, ParseTimeTextToleratesMissingColons) {
    struct {
        const char* text;
        int h, m, s;
    } cases[] = {{"1:02:03", 1, 2, 3}, {"0:45", 0, 45, 0}, {"7", 7, 0, 0}, {"", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string buf = c.text;
        // Fields fill from the left, so "0:45" is 45 minutes; starting at -1 shows that absent
        // fields are really written as 0.
        int h = -1, m = -1, s = -1;
        CChessClock::ParseTimeText(buf.data(), h, m, s);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(s, c.s);
    }
}

TEST(ChessClock, SetGameTimeTakesEffectAtTheNextReset) {
    CChessClock clock; // no control yet, as after an infinite level
    // The ten minutes are kept in the record even with no control on, and become 600000 ms at
    // Reset.
    clock.SetGameTime(10, 0);
    clock.control.mode = 2;
    clock.control.noControl = 0;
    clock.Reset();
    EXPECT_EQ(clock.GetTime(0), 600000u);
    EXPECT_EQ(clock.GetTime(1), 600000u);
}

} // namespace
