#pragma once
// The engine bracket: keeps the engine's state aside, loads a game's position,
// and on close saves the game's position and puts the kept state back. Code
// that may run nested inside a search of another game works through it.
#include "motlib/positionrecord.h"

class EngineBracket {
public:
    explicit EngineBracket(PositionRecord& game) : game_(game) {
        SauvePosition(&saved_);
        ChargePosition(&game_);
    }
    ~EngineBracket() { close(); }
    EngineBracket(const EngineBracket&) = delete;
    EngineBracket& operator=(const EngineBracket&) = delete;

    // Saves the engine position into the game without closing.
    void save() { SauvePosition(&game_); }
    void close() {
        if (!open_) return;
        SauvePosition(&game_);
        ChargePosition(&saved_);
        open_ = false;
    }

private:
    PositionRecord& game_;
    PositionRecord saved_{};
    bool open_ = true;
};

// Keeps the engine's state aside and restores it at the end of the scope.
class EngineStateGuard {
public:
    EngineStateGuard() { SauvePosition(&saved_); }
    ~EngineStateGuard() { ChargePosition(&saved_); }
    EngineStateGuard(const EngineStateGuard&) = delete;
    EngineStateGuard& operator=(const EngineStateGuard&) = delete;

private:
    PositionRecord saved_{};
};
