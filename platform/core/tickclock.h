#pragma once
// Millisecond tick count standing for the system's tick counter; tests
// install their own source so that timed behaviour is deterministic.
#include <cstdint>
#include <functional>

namespace pm {

using TickSource = std::function<uint32_t()>;

// Milliseconds since an arbitrary start; wraps like a 32-bit counter.
uint32_t tickCount();

// Replaces the source; an empty function restores the steady clock.
void setTickSource(TickSource source);

// A manual clock for tests: advance() moves time forward.
class FakeTicks {
public:
    explicit FakeTicks(uint32_t start = 1000);
    ~FakeTicks();
    FakeTicks(const FakeTicks&) = delete;
    FakeTicks& operator=(const FakeTicks&) = delete;
    void advance(uint32_t ms) { now_ += ms; }
    void set(uint32_t ms) { now_ = ms; }
    uint32_t now() const { return now_; }

private:
    uint32_t now_;
};

} // namespace pm
