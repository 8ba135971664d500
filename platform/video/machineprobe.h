#pragma once
// The machine probe: the processor type and an estimate of its clock speed,
// which marks fast machines for the length of the 3D animations, and the
// operating-system codes the windows' timing once told systems apart by.
#include <cstdint>
#include <functional>

// 1 at start; 2 once a probe has measured more than 180 MHz.
extern int g_machineSpeedFactor;

// Measures for `milliseconds`, from the program's start when the processor
// has a time-stamp counter (spinning only until that much time has passed),
// else with the counted loop on the tick clock; `mhz` is never left unset.
void MeasureProcessorSpeed(int* processorType, double* mhz, unsigned milliseconds);

bool HasCpuid();
int HasTimeStampCounter();
void ReadTimeStampCounter(uint64_t* out);

// This system counts as Windows NT: 5, and code 8 (another major version).
int GetVersionWindows();
int GetSystemVersionCode();

namespace pm {

// The probe with its cycle counter given (none: the counted loop), for tests.
void measureProcessorSpeed(int* processorType, double* mhz, unsigned milliseconds,
                           const std::function<uint64_t()>& cycles);

// The family as the platform reports it: every x86 of our time counts as 586.
int processorFamily();
// Gives out an estimate in MHz and marks a fast machine by it.
void takeProcessorSpeed(double* mhz, double value);

// 2 above 180 MHz, else 1.
int speedFactorFor(double mhz);

} // namespace pm
