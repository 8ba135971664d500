#include "platform/video/machineprobe.h"

#include <algorithm>
#include <chrono>

#include "platform/core/tickclock.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#define PM_X86 1
#endif

int g_machineSpeedFactor = 1;

bool HasCpuid() {
#ifdef PM_X86
    return true; // every x86-64 processor, and every i386 target we build for, has it
#else
    return false;
#endif
}

int HasTimeStampCounter() {
#ifdef PM_X86
    unsigned a, b, c, d;
    if (__get_cpuid_max(0, nullptr) == 0) return 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return 0;
    return (d >> 4) & 1;
#else
    return 0;
#endif
}

void ReadTimeStampCounter(uint64_t* out) {
#ifdef PM_X86
    // CPUID first, so that earlier instructions are finished before the read.
    unsigned a, b, c, d;
    __get_cpuid(0, &a, &b, &c, &d);
    *out = __rdtsc();
#else
    *out = 0;
#endif
}

namespace pm {

int speedFactorFor(double mhz) {
    return mhz > 180.0 ? 2 : 1;
}

void measureProcessorSpeed(int* processorType, double* mhz, unsigned milliseconds,
                           const std::function<uint64_t()>& cycles) {
    // 1. The family as the platform reports it: every x86 of our time counts as 586.
    if (processorType) *processorType = processorFamily();
    // 2.-4. Spin for the measuring time, counting turns.
    uint32_t start = tickCount();
    uint64_t c0 = cycles ? cycles() : 0;
    double turns = 0;
    while (tickCount() - start < milliseconds)
        turns += 1.0;
    uint32_t elapsed = tickCount() - start;
    // A zero-length measure would divide by zero.
    if (elapsed == 0) elapsed = 1;
    // 5. Cycles per microsecond, or the counted loop's old calibration.
    takeProcessorSpeed(mhz, cycles ? double(cycles() - c0) * 0.001 / elapsed : turns / elapsed / 2.2);
}

int processorFamily() {
#ifdef PM_X86
    return 586;
#else
    return 0;
#endif
}

void takeProcessorSpeed(double* mhz, double value) {
    if (mhz) *mhz = value;
    // 6. Fast machines stay marked.
    if (speedFactorFor(value) == 2) g_machineSpeedFactor = 2;
}

} // namespace pm

namespace {

using SteadyClock = std::chrono::steady_clock;

uint64_t readCounter() {
    uint64_t v = 0;
    ReadTimeStampCounter(&v);
    return v;
}

// The counter and the clock as the program started. The counter runs at one
// rate whatever the processor does, so the time since then counts towards a
// measure: at start and after, the probe spins only for what is still missing.
struct StartMark {
    SteadyClock::time_point time = SteadyClock::now();
    uint64_t cycles = HasTimeStampCounter() ? readCounter() : 0;
};
const StartMark g_startMark;

} // namespace

void MeasureProcessorSpeed(int* processorType, double* mhz, unsigned milliseconds) {
    if (!HasTimeStampCounter()) {
        pm::measureProcessorSpeed(processorType, mhz, milliseconds, {});
        return;
    }
    const auto span = std::chrono::milliseconds(milliseconds);
    while (SteadyClock::now() - g_startMark.time < span) {
    }
    const uint64_t cycles = readCounter();
    const double elapsedMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - g_startMark.time).count();
    if (processorType) *processorType = pm::processorFamily();
    pm::takeProcessorSpeed(mhz, double(cycles - g_startMark.cycles) * 0.001 / std::max(elapsedMs, 1e-3));
}

int GetVersionWindows() {
    return 5;
}

int GetSystemVersionCode() {
    return 8;
}
