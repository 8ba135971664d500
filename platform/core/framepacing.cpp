#include "platform/core/framepacing.h"

#include <chrono>
#include <thread>

#include "platform/core/tickclock.h"

void vsynchro() {
    const uint32_t start = pm::tickCount();
    // Short sleeps rather than a spin: the wait gives the processor away.
    while (pm::tickCount() - start < kFramePacingMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
