#pragma once
// The two linear congruential generators of the programs. Their sequences are
// part of the behaviour (book choices, tutorial effects), so they are exact.
#include <cstdint>

namespace pm {

// The game's generator: state * 214013 + 2531011, result bits 16-30.
class GameRandom {
public:
    void seed(uint32_t s) { state_ = s; }
    // Seeds from the wall clock, once per process; later calls do nothing.
    void seedFromTimeOnce();
    bool seededFromTime() const { return seeded_; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    uint32_t state() const { return state_; }

private:
    uint32_t state_ = 1;
    bool seeded_ = false;
};

// The tutorial's generator: state * 22695477 + 1, result bits 16-30, from 1.
class TutorialRandom {
public:
    int next() {
        state_ = state_ * 22695477u + 1u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_ = 1;
};

GameRandom& gameRandom();

} // namespace pm
