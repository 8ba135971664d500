#pragma once
// Fixed tables of the staged generators: move classes by square difference
// and by piece code, line steps, and the order in which quiet targets are visited.
#include <array>
#include <cstdint>

// Bits of MoveDeltaTable and PieceMoveClass.
constexpr uint8_t kDeltaRookLine = 0x01;
constexpr uint8_t kDeltaBishopLine = 0x02;
constexpr uint8_t kDeltaKnight = 0x04;
constexpr uint8_t kDeltaWhitePawn = 0x08;
constexpr uint8_t kDeltaBlackPawn = 0x10;
constexpr uint8_t kDeltaKing = 0x20;
constexpr uint8_t kDeltaTwoStep = 0x40;
constexpr uint8_t kDeltaNear = 0x80;
constexpr uint8_t kPromotionMoveClass = 0x87;

// Square differences -120..120 are indexed with this offset.
constexpr int kDeltaOffset = 120;
extern const uint8_t* const MoveDeltaTable;  // by d = from - to
extern const int8_t* const LineStep;         // unit step from the second square towards the first, by d
extern const std::array<uint8_t, 48> PieceMoveClass;   // by search code
extern const std::array<uint8_t, 48> SliderLineClass;  // rook 1, bishop 2, queen 3
extern const uint8_t SquareOrder[64];        // d4 d5 e4 e5 ... h2 h7

inline uint8_t DeltaClass(int from, int to) { return MoveDeltaTable[from - to]; }
// Capture class of a victim's code: 1 pawn, 3 knight or bishop, 5 rook, 9 queen, 20 king.
inline uint8_t CaptureClassOf(int32_t code) {
    static constexpr uint8_t classes[8] = {1, 3, 3, 5, 5, 9, 20, 20};
    return classes[(code & 15) >> 1];
}
// The first and last ranks, where a pawn promotes.
inline bool IsLastRank(int square) { return square > 90 || square < 30; }
// Unit step leading from square a towards square b along a shared line, 0 when none.
inline int StepTowards(int a, int b) { return LineStep[b - a]; }
