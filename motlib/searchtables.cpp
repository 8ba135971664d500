#include "motlib/searchtables.h"

#include <array>
#include <cstdlib>

namespace {

struct DeltaTables {
    std::array<uint8_t, 2 * kDeltaOffset + 1> delta{};
    std::array<int8_t, 2 * kDeltaOffset + 1> step{};
};

DeltaTables makeDeltaTables() {
    DeltaTables t;
    for (int d = -kDeltaOffset; d <= kDeltaOffset; ++d) {
        const int a = std::abs(d);
        const int sign = d < 0 ? -1 : 1;
        uint8_t bits = 0;
        int8_t step = 0;
        if (d != 0) {
            if (a <= 7 || a % 10 == 0) {
                bits |= kDeltaRookLine;
                step = static_cast<int8_t>(sign * (a % 10 == 0 ? 10 : 1));
            } else if (a % 9 == 0 || a % 11 == 0) {
                bits |= kDeltaBishopLine;
                step = static_cast<int8_t>(sign * (a % 9 == 0 ? 9 : 11));
            }
            if (a == 8 || a == 12 || a == 19 || a == 21) bits |= kDeltaKnight | kDeltaNear;
            if (d == -10 || d == -20 || d == -9 || d == -11) bits |= kDeltaWhitePawn;
            if (d == 10 || d == 20 || d == 9 || d == 11) bits |= kDeltaBlackPawn;
            if (a == 1 || a == 9 || a == 10 || a == 11) bits |= kDeltaKing | kDeltaNear;
            if (a == 2) bits |= kDeltaKing | kDeltaTwoStep;
            if (a == 20) bits |= kDeltaTwoStep;
        }
        // LineStep(d) walks from the second square (to) towards the first (from).
        t.delta[d + kDeltaOffset] = bits;
        t.step[d + kDeltaOffset] = step;
    }
    return t;
}

const DeltaTables kTables = makeDeltaTables();

constexpr std::array<uint8_t, 48> makeMoveClass() {
    std::array<uint8_t, 48> c{};
    const uint8_t kinds[8] = {0, 0x84, 0x82, 0x81, 0x81, 0x83, 0xE0, 0xE0};
    for (int k = 0; k < 8; ++k) {
        c[16 + 2 * k] = kinds[k];
        c[32 + 2 * k] = kinds[k];
    }
    c[16] = 0xC8;
    c[32] = 0xD0;
    return c;
}

constexpr std::array<uint8_t, 48> makeLineClass() {
    std::array<uint8_t, 48> c{};
    for (int colour : {16, 32}) {
        c[colour + 4] = 2;
        c[colour + 6] = 1;
        c[colour + 8] = 1;
        c[colour + 10] = 3;
    }
    return c;
}

}  // namespace

const uint8_t* const MoveDeltaTable = kTables.delta.data() + kDeltaOffset;
const int8_t* const LineStep = kTables.step.data() + kDeltaOffset;
const std::array<uint8_t, 48> PieceMoveClass = makeMoveClass();
const std::array<uint8_t, 48> SliderLineClass = makeLineClass();

// d4 d5 e4 e5 d3 d6 e3 e6 c3 c6 f3 f6 c4 c5 f4 f5 d2 d7 e2 e7 b3 b6 g3 g6 c2 c7
// f2 f7 b2 b7 g2 g7 d1 d8 e1 e8 b4 b5 g4 g5 a3 a6 h3 h6 c1 c8 f1 f8 a4 a5 h4 h5
// b1 b8 g1 g8 a1 a8 h1 h8 a2 a7 h2 h7
const uint8_t SquareOrder[64] = {
    54, 64, 55, 65, 44, 74, 45, 75, 43, 73, 46, 76, 53, 63, 56, 66, 34, 84, 35, 85, 42, 72,
    47, 77, 33, 83, 36, 86, 32, 82, 37, 87, 24, 94, 25, 95, 52, 62, 57, 67, 41, 71, 48, 78,
    23, 93, 26, 96, 51, 61, 58, 68, 22, 92, 27, 97, 21, 91, 28, 98, 31, 81, 38, 88,
};
