#pragma once
// Rook and pawn against rook: a term the search evaluation adds when each side's
// pieces are exactly one rook.

// With exactly one pawn on the board, the term in white's favour (never 0); else 1.
// The third argument is passed by the caller and not used.
int RookPawnEndingTerm(int whitePawns, int blackPawns, int side);
