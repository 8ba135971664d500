/*
 * Prints timed start-up steps; the environment is read once, at the first call, and each line is
 * flushed so that a waiting reader gets it immediately.
 */
#include "platform/core/starttrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pm {

bool startTraceEnabled() {
    static const bool enabled = std::getenv("PM_STARTUP_REPORT") != nullptr;
    return enabled;
}

void startTraceStep(const char* name) {
    if (!startTraceEnabled()) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("step %s %.3f\n", name, std::chrono::duration<double, std::milli>(now).count());
    std::fflush(stdout);
}

} // namespace pm
