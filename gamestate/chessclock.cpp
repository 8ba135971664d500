/*
 * Keeps both sides' times in milliseconds, measured against the platform's tick counter. The
 * stored side times change only when a move is settled, by switching sides or stopping, or when a
 * time is set outright. In between, the move in progress is held apart and the display adds or
 * subtracts it, so what is shown is as fresh as the last UpdateElapsed. A running side of -1 means
 * no clock runs. Mode 0 counts time used upwards, modes 2 and 3 count time left down to zero.
 */
#include "gamestate/chessclock.h"

#include "motlib/moteur.h"
#include "platform/core/tickclock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t now() { return pm::tickCount(); }

std::string twoDigits(unsigned a, unsigned b, unsigned c, bool three) {
    char buf[48];
    if (three)
        std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", a, b, c);
    else
        std::snprintf(buf, sizeof buf, "%02u:%02u", b, c);
    return buf;
}

// Minutes and seconds of a saved record may be anything: a time is worked
// out wide and held to what the clock counts.
uint32_t clockMs(int64_t ms) { return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, UINT32_MAX)); }

// Takes the larger units out of each total and drops the fraction of a second: 3725000 ms gives 1
// hour, 62 - 60 = 2 minutes and 3725 - 120 - 3600 = 5 seconds.
void splitMs(uint32_t ms, int& h, int& m, int& s) {
    h = static_cast<int>(ms / 3600000u);
    m = static_cast<int>(ms / 60000u) - 60 * h;
    s = static_cast<int>(ms / 1000u) - 60 * m - 3600 * h;
}

} // namespace

CChessClock::CChessClock() { Reset(); }

void CChessClock::Reset() {
    paused = 0;
    switch (EffectiveMode()) {
    case 0:
        sideTimes[0] = sideTimes[1] = 0;
        break;
    case 2:
        // Multiplied in 64 bits, because 40000 minutes are already 2400000000 ms, more than a
        // signed 32-bit value holds.
        sideTimes[0] = sideTimes[1] = clockMs(int64_t{control.gameMinutes} * 60000 + int64_t{control.gameSeconds} * 1000);
        break;
    case 3:
        sideTimes[0] = sideTimes[1] = clockMs(int64_t{control.periodMinutes[0]} * 60000);
        break;
    default:
        return;
    }
    currentMove = previousMove = 0;
    runningSide = -1;
}

void CChessClock::ResetAndStart(int side) {
    Reset();
    // Set after the reset, which leaves no side running in the modes it handles.
    runningSide = side;
    startTick = now();
}

void CChessClock::SetBothTimes(int minutes, int seconds) {
    if (control.noControl) return;
    sideTimes[0] = sideTimes[1] = clockMs(int64_t{minutes} * 60000);
    control.gameMinutes = minutes;
    control.gameSeconds = seconds;
    currentMove = 0;
    runningSide = -1;
}

// The game time of a game-in-time control, kept whether or not a control is
// on yet, so that the next reset gives both sides their time.
void CChessClock::SetGameTime(int minutes, int seconds) {
    control.gameMinutes = minutes;
    control.gameSeconds = seconds;
}

void CChessClock::StartSide(int side) {
    runningSide = side;
    startTick = now();
    currentMove = 0;
}

void CChessClock::UpdateElapsed() {
    // The unsigned difference stays right when the tick counter wraps past zero between the two
    // readings.
    if (!paused && runningSide != -1) currentMove = now() - startTick;
}

void CChessClock::Stop(bool chargeTheMove) {
    const int r = runningSide;
    if (r == -1) return;
    // Must come before the running side is cleared, as a clock without one is not updated. A
    // paused clock keeps its frozen move time, and that is what gets charged.
    UpdateElapsed();
    if (chargeTheMove) {
        const int64_t t = sideTimes[r & 1];
        const int64_t used = currentMove;
        const int64_t left = EffectiveMode() == 0 ? t + used : std::max<int64_t>(0, t - used);
        sideTimes[r & 1] = static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX));
    }
    paused = 0;
    currentMove = 0;
    runningSide = -1;
}

void CChessClock::SwitchTo(int side) {
    const int r = runningSide;
    if (paused && r != -1) {
        runningSide = side;
        previousMove = currentMove;
        currentMove = 0;
        return;
    }
    UpdateElapsed();
    const int mode = EffectiveMode();
    if (mode != 0 && mode != 2 && mode != 3) return;
    // The first start has no finished move to charge, so only the measuring begins.
    if (r == -1) {
        runningSide = side;
        startTick = now();
        previousMove = currentMove = 0;
        return;
    }
    // The operator time and the control's increment and delay are in seconds, the clock in
    // milliseconds.
    const int64_t op = static_cast<int64_t>(TempsOperateur) * 1000;
    const int64_t inc = static_cast<int64_t>(control.increment) * 1000;
    const int64_t delay = static_cast<int64_t>(control.delay) * 1000;
    int64_t t = sideTimes[r & 1];
    previousMove = currentMove;
    if (mode == 0) {
        t += op + currentMove;
        if (control.incrementKind == 1) t = std::max<int64_t>(0, t - inc);
        // Counting up, the bonus is taken off the time used, which never drops below zero.
        if (control.incrementKind == 2) t = std::max<int64_t>(0, t - std::min<int64_t>(previousMove, delay));
    } else {
        const int64_t u = currentMove + op;
        t = u < t ? t - u : 0;
        if (control.incrementKind == 1) t += inc;
        // The delay gives back at most what the move took. With 60000 ms left and a delay of 10, a
        // move of 7000 ms leaves 60000, and one of 15000 ms leaves 55000, if no operator time is
        // added.
        if (control.incrementKind == 2) t += std::min<int64_t>(previousMove, delay);
    }
    sideTimes[r & 1] = static_cast<uint32_t>(std::min<int64_t>(t, UINT32_MAX));
    runningSide = side;
    startTick = now();
    currentMove = 0;
}

void CChessClock::Pause() {
    paused = 1;
    // While paused, the start tick holds the elapsed move time instead of a tick; Resume relies on
    // this.
    startTick = currentMove;
}

void CChessClock::Resume() {
    paused = 0;
    currentMove = startTick;
    // Moves the start back by the time already used: 4000 ms kept and a resume at tick 50000 give
    // a start of 46000, so the pause itself is not counted.
    startTick = now() - currentMove;
}

void CChessClock::SetTime(int side, uint32_t ms) {
    sideTimes[side & 1] = ms;
    // The move in progress starts afresh, so time spent before the change is not charged to the
    // new value.
    currentMove = previousMove = 0;
    startTick = now();
}

void CChessClock::SetTimeHMS(int side, int hours, int minutes, int seconds) {
    sideTimes[side & 1] = clockMs(int64_t{hours} * 3600000 + int64_t{minutes} * 60000 + int64_t{seconds} * 1000);
}

// Cuts the text at its colons; missing fields read as 0.
void CChessClock::ParseTimeText(char* text, int& hours, int& minutes, int& seconds) {
    hours = minutes = seconds = 0;
    if (!text) return;
    // The text is cut in place and so must be writable. "1:30" reads as 1 hour and 30 minutes,
    // since fields fill from the left.
    char* part[3] = {text, nullptr, nullptr};
    for (int i = 1; i < 3; ++i) {
        char* colon = std::strchr(part[i - 1], ':');
        if (!colon) break;
        *colon = '\0';
        part[i] = colon + 1;
    }
    hours = std::atoi(part[0]);
    if (part[1]) minutes = std::atoi(part[1]);
    if (part[2]) seconds = std::atoi(part[2]);
}

void CChessClock::CopyFrom(const CChessClock& o) {
    sideTimes[0] = o.sideTimes[0];
    sideTimes[1] = o.sideTimes[1];
    currentMove = o.currentMove;
    previousMove = o.previousMove;
    startTick = o.startTick;
    runningSide = o.runningSide;
    control.mode = o.control.mode;
    control.incrementKind = o.control.incrementKind;
    control.increment = o.control.increment;
    control.delay = o.control.delay;
    paused = o.paused;
}

uint32_t CChessClock::DisplayedTime(int side) const {
    const uint32_t t = sideTimes[side & 1];
    const bool running = runningSide == side;
    if (EffectiveMode() == 0) return running ? t + currentMove : t;
    if (!running) return t;
    // Held at zero, because the unsigned subtraction would wrap to a huge time.
    return currentMove >= t ? 0 : t - currentMove;
}

bool CChessClock::FlagFallen(int side) const {
    const int mode = EffectiveMode();
    if (mode != 2 && mode != 3) return false;
    return DisplayedTime(side) == 0;
}

// A stopped clock shows the times it holds: none before a first move without
// a control, the final ones after the end of the game.
void CChessClock::SplitTime(int side, int& h, int& m, int& s) const {
    splitMs(DisplayedTime(side), h, m, s);
}

void CChessClock::FormatTime(int side, std::string& out) const {
    int h, m, s;
    SplitTime(side, h, m, s);
    out = twoDigits(static_cast<unsigned>(h), static_cast<unsigned>(m), static_cast<unsigned>(s), true);
}

void CChessClock::SplitDialTime(int side, int& h, int& m, int& s) const {
    const int mode = EffectiveMode();
    if (mode != 2 && mode != 3) {
        SplitTime(side, h, m, s);
        return;
    }
    // Counting down, the dial is set so that its hands reach six o'clock as the time runs out:
    // five minutes left show as 5:55:00. More than six hours left show as 0:00:00.
    const int64_t sixHours = 21600000;
    int64_t left = sideTimes[side & 1];
    if (runningSide == side) left -= currentMove;
    const int64_t shown = std::clamp<int64_t>(sixHours - left, 0, UINT32_MAX);
    splitMs(static_cast<uint32_t>(shown), h, m, s);
}

void CChessClock::FormatMoveTime(int side, std::string& out, bool longForm) const {
    if (runningSide == -1) {
        out = longForm ? "00:00:00" : "00:00";
        return;
    }
    // The side not running shows the move before the current one. The short form drops the hours,
    // so 3725000 ms reads "02:05".
    const uint32_t ms = side == runningSide ? currentMove : previousMove;
    out = twoDigits(ms / 3600000u, ms / 60000u % 60u, ms / 1000u % 60u, longForm);
}
