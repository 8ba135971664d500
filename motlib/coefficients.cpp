/*
 * Defines the shared positional tables and running score S0, and zeroes them together so that no
 * earlier position's values remain.
 */
#include "motlib/coefficients.h"

#include <cstring>

int32_t CoefficientTable[2][7][120];
int16_t S0;
int32_t CastleBonusKingSide[2];
int32_t CastleBonusQueenSide[2];
int32_t CastlingRightsValue[2];

void VideCoefficients() {
    std::memset(CoefficientTable, 0, sizeof CoefficientTable);
    S0 = 0;
    for (int s = 0; s < 2; ++s) CastleBonusKingSide[s] = CastleBonusQueenSide[s] = CastlingRightsValue[s] = 0;
}
