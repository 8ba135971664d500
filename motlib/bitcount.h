#pragma once
// Bits set in a search word of up to 16 bits (a map word, a slot or pawn mask)
// by arithmetic: no call to the library's bit count where the build has no
// bit-count instruction, and no table load on the hot paths.
#include <cstdint>

inline int BitsIn16(uint32_t x) {
    x = x - ((x >> 1) & 0x5555);
    x = (x & 0x3333) + ((x >> 2) & 0x3333);
    x = (x + (x >> 4)) & 0x0F0F;
    return static_cast<int>((x + (x >> 8)) & 0x1F);
}
