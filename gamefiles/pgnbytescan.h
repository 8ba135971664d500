#pragma once
// The scanners' search for the next byte that matters in a run of plain text.
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pgnscan {

// The first byte of w from i on that is one of Cs, 16 at a time, or n.
template <char... Cs>
inline size_t findAny(const char* w, size_t i, size_t n) {
#ifdef __SSE2__
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(Cs)))), ...);
        if (const int mask = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < n; ++i)
        if (((w[i] == Cs) || ...)) return i;
    return n;
}

} // namespace pgnscan
