#pragma once
// Positional tables filled by the root analysis and read by make, unmake and
// the search: every value counts for white when positive.
#include <cstdint>

// [side: 0 white, 1 black][row: 0 mixed, 1 pawn .. 6 king][square of 10x12]
extern int32_t CoefficientTable[2][7][120];
extern int16_t S0; // running positional score, white's favour positive
extern int32_t CastleBonusKingSide[2];
extern int32_t CastleBonusQueenSide[2];
extern int32_t CastlingRightsValue[2];

// Zeroes the tables above and S0.
void VideCoefficients();
