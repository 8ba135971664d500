#pragma once
// The running byte keys with which the ChessBase game file scrambles a game
// record's header, names and moves. XOR is its own inverse, so the same
// functions scramble; only the header's byte 11 needs its own order.
#include <cstddef>
#include <cstdint>

inline constexpr uint8_t kCbfHeaderKeyStart = 101;
inline constexpr uint8_t kCbfHeaderKeyFactor = 3;
inline constexpr uint8_t kCbfHeaderAddend = 14;
inline constexpr uint8_t kCbfNamesFactor = 3;
inline constexpr uint8_t kCbfMovesStartFactor = 49;
inline constexpr uint8_t kCbfMovesStepFactor = 7;

void DescrambleCbfHeader(uint8_t header[14]);
void ScrambleCbfHeader(uint8_t header[14]);
void DescrambleCbfNames(uint8_t* names, size_t length);
// size is S, the moves part's size plus one; the part holds S - 1 bytes.
void DescrambleCbfMoves(uint8_t* moves, size_t size);
