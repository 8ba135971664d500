#pragma once
// Switches choosing which tags and parts of a game are written or shown; the
// settings file keeps them as a binary block of 14 bytes.
#include <cstdint>

struct PgnTagOptions {
    enum Switch : int {
        EVENT = 0, WHITE = 1, BLACK = 2, SITE = 3, ROUND = 4, DATE = 5, ECO = 6,
        WHITE_ELO = 7, BLACK_ELO = 8, CURRENT_MOVE = 9, RESULT = 10,
        ANNOTATIONS = 11, VARIATIONS = 12, ENGINE_SETTINGS = 13, COUNT = 14
    };
    uint8_t on[COUNT] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0};

    bool operator[](int s) const { return on[s] != 0; }
    static PgnTagOptions allOn() {
        PgnTagOptions o;
        for (auto& b : o.on) b = 1;
        return o;
    }
    static PgnTagOptions allOff() {
        PgnTagOptions o;
        for (auto& b : o.on) b = 0;
        return o;
    }
};
