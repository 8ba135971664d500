#pragma once
// Frame pacing of sprite animations, shared by both programs: each step
// waits for about one display frame. The display's retrace cannot be read
// here, so the wait is the 10 ms that stands in for it.
#include <cstdint>

inline constexpr uint32_t kFramePacingMs = 10;

// Returns once the tick count has advanced by kFramePacingMs; handles no events.
void vsynchro();
