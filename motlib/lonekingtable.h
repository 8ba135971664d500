#pragma once
// Value of the lone king's square in the simple mates, higher nearer the centre.

// By rank (rank 1 first) and file a..h.
extern const int LoneKingTable[8][8];
// The table's value for a 10x12 square.
inline int LoneKingValue(int square) { return LoneKingTable[square / 10 - 2][square % 10 - 1]; }
