#include "platform/video/machineprobe.h"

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
#ifdef PM_X86
    if (processorType) *processorType = 586;
#else
    if (processorType) *processorType = 0;
#endif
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
    double value = cycles ? double(cycles() - c0) * 0.001 / elapsed : turns / elapsed / 2.2;
    if (mhz) *mhz = value;
    // 6. Fast machines stay marked.
    if (speedFactorFor(value) == 2) g_machineSpeedFactor = 2;
}

} // namespace pm

void MeasureProcessorSpeed(int* processorType, double* mhz, unsigned milliseconds) {
    std::function<uint64_t()> counter;
    if (HasTimeStampCounter())
        counter = [] {
            uint64_t v = 0;
            ReadTimeStampCounter(&v);
            return v;
        };
    pm::measureProcessorSpeed(processorType, mhz, milliseconds, counter);
}

int GetVersionWindows() {
    return 5;
}

int GetSystemVersionCode() {
    return 8;
}
