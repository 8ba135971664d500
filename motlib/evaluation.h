#pragma once
// The leaf evaluation of the search core: what the running score cannot hold
// (endgame material rules, mating patterns, advanced passed pawns, rooks, the
// bishop pair, the pawn structure through its hash, mobility and king safety).
#include <cstdint>

// Score of the node at `ply` from the view of the side `mover` (search side bit,
// 16 white or 32 black) that made the last move, given the running score of the node.
int32_t Evaluation(int32_t mover, int32_t runningScore, int ply);
// Pawn-structure score, white's view, through the pawn hash and its one-entry cache.
int32_t PawnHashProbe();
// Advanced passed pawns of both sides on their sixth and seventh ranks, white's view.
int32_t AdvancedPawnTerm(bool whiteMoved);
// A side's two rooks on its seventh rank or doubled on a file, and the cost of a
// piece in front of its own c-pawn; each in that side's favour.
int32_t RookPairTerm(int side);
int32_t BlockedCPawnTerm(int side);

// The bare king's square value in the bishop-and-knight mate, for a bishop on the
// a1 colour (index 0) or the h1 colour (1); rank 8 first, files a to h.
extern const int BishopKnightMateTable[2][8][8];
