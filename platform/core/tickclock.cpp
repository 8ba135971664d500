/*
 * Answers tick requests from one shared, replaceable source, or from the steady clock while that
 * source is empty.
 */
#include "platform/core/tickclock.h"

#include <chrono>

namespace pm {
namespace {

uint32_t steadyTicks() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TickSource& source() {
    static TickSource s;
    return s;
}

} // namespace

uint32_t tickCount() {
    const TickSource& s = source();
    return s ? s() : steadyTicks();
}

void setTickSource(TickSource s) { source() = std::move(s); }

FakeTicks::FakeTicks(uint32_t start) : now_(start) {
    setTickSource([this] { return now_; });
}

FakeTicks::~FakeTicks() { setTickSource({}); }

} // namespace pm
