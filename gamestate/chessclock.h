#pragma once
// The chess clock every game carries: both sides' times, the running side and
// the time control. It counts time used without a control and time left under
// a game-in-time or moves-in-time control.
#include <cstdint>
#include <string>

namespace pm {

// The control part of a clock, copied by the settings of open games and the
// time-control dialog.
struct TimeControl {
    int32_t noControl = 1;
    int16_t periodMoves[3] = {-1, -1, -1};
    int32_t periodMinutes[3] = {0, 0, 0};
    int32_t gameMinutes = 0;
    int32_t gameSeconds = 0;
    int16_t mode = 0; // 0 count up, 2 game in time, 3 moves in time
    uint8_t incrementKind = 0; // 0 none, 1 increment, 2 delay
    int32_t increment = 10;
    int32_t delay = 10;
};

} // namespace pm

class CChessClock {
public:
    CChessClock();
    virtual ~CChessClock() = default;

    void Reset();
    void ResetAndStart(int side);
    void SetBothTimes(int minutes, int seconds);
    void SetGameTime(int minutes, int seconds);
    void StartSide(int side);
    void SwitchTo(int side);
    // No clock runs any more: the game has ended, or is back before its first
    // move. At an end the move in progress is charged to its side (a fallen
    // flag shows no time left); navigation charges nobody.
    void Stop(bool chargeTheMove);
    void UpdateElapsed();
    void Pause();
    void Resume();
    uint32_t GetTime(int side) const { return sideTimes[side & 1]; }
    void SetTime(int side, uint32_t ms);
    void SetTimeHMS(int side, int hours, int minutes, int seconds);
    static void ParseTimeText(char* text, int& hours, int& minutes, int& seconds);
    void CopyFrom(const CChessClock& other);

    void FormatTime(int side, std::string& out) const;
    void FormatMoveTime(int side, std::string& out, bool longForm) const;
    void SplitTime(int side, int& h, int& m, int& s) const;
    void SplitDialTime(int side, int& h, int& m, int& s) const;

    // 0 without a control, else the mode field.
    int EffectiveMode() const { return control.noControl ? 0 : control.mode; }
    // True when a count-down side has run out of time (its flag has fallen).
    bool FlagFallen(int side) const;

    int32_t paused = 0;
    pm::TimeControl control;
    int32_t runningSide = -1;
    uint32_t sideTimes[2] = {0, 0};
    uint32_t currentMove = 0;
    uint32_t previousMove = 0;
    uint32_t startTick = 0;

private:
    uint32_t DisplayedTime(int side) const;
};
