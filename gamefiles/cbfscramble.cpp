/*
 * Scrambles and restores bytes in place by XOR with a key that is multiplied at each step, modulo
 * 256, from the last byte towards the first.
 */
#include "gamefiles/cbfscramble.h"

namespace {

void xorHeaderKeys(uint8_t h[14]) {
    uint8_t key = kCbfHeaderKeyStart;
    for (int i = 13; i >= 0; --i) {
        // Byte 13 gets key 101, byte 12 gets 303 - 256 = 47.
        h[i] ^= key;
        key = static_cast<uint8_t>(key * kCbfHeaderKeyFactor);
    }
}

uint8_t byte11Key(const uint8_t h[14]) { return static_cast<uint8_t>((h[4] & 63) + (h[5] & 63) + kCbfHeaderAddend); }

} // namespace

void DescrambleCbfHeader(uint8_t h[14]) {
    xorHeaderKeys(h);
    // The second key comes from bytes 4 and 5 in plain form, so it follows the first pass here and
    // precedes it when scrambling.
    h[11] ^= byte11Key(h);
}

void ScrambleCbfHeader(uint8_t h[14]) {
    h[11] ^= byte11Key(h);
    xorHeaderKeys(h);
}

void DescrambleCbfNames(uint8_t* names, size_t length) {
    uint8_t key = static_cast<uint8_t>(length * kCbfNamesFactor);
    for (size_t i = length; i-- > 0;) {
        names[i] ^= key;
        key = static_cast<uint8_t>(key * kCbfNamesFactor);
    }
}

void DescrambleCbfMoves(uint8_t* moves, size_t size) {
    if (size < 3) return;
    uint8_t key = static_cast<uint8_t>(size * kCbfMovesStartFactor);
    // Begins at the last byte, index size - 2, and leaves byte 0 as it is.
    for (size_t i = size - 2; i >= 1; --i) {
        moves[i] ^= key;
        key = static_cast<uint8_t>(key * kCbfMovesStepFactor);
    }
}
