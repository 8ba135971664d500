#pragma once
// What this processor offers beyond the baseline the build targets, asked
// once at load by the hot paths that are compiled twice, with and without.

inline bool ProcessorHasBitCount() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}

inline bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
