#pragma once
// With PM_STARTUP_REPORT set in the environment, each step of the program's
// start prints "step NAME MS" (MS on the monotonic clock that other processes
// share), so that a benchmark started beside it can tell where the time goes.
namespace pm {

bool startTraceEnabled();
void startTraceStep(const char* name);

} // namespace pm
