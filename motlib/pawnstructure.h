#pragma once
// Pawn-structure scoring from one byte of file bits per rank and colour, the pawn
// fronts, the rule of the square and the square distance.
#include <cstdint>

#include "motlib/searchboard.h" // WhitePawnRanks, BlackPawnRanks: kept up to date by the search board

// File bit of each square of ranks 2..7 (0 elsewhere) and rank index of each square.
extern uint8_t SquareFileBit[120];
extern int SquareRank[120];

// Builds the rank bytes and square tables from the engine board.
void BuildPawnMasks();

// Pawn-structure score in white's favour, as the search's pawn hash needs it:
// two thirds of the raw sum of the pawn and file terms.
int ScorePawnStructure();
int RawPawnStructureScore();

// Files on which a pawn stands on rank r or can walk to it, endgame form.
void PawnFronts(uint8_t whiteFront[8], uint8_t blackFront[8]);
// The simpler fronts used outside the endgame.
void PawnFrontsMiddlegame(uint8_t whiteFront[8], uint8_t blackFront[8]);

// Rule of the square: 0 the king cannot catch the pawn, 2 on the square's edge, 1 inside.
int PawnSquareWhite(int pawnSquare, int kingSquare);
int PawnSquareBlack(int pawnSquare, int kingSquare);

// King distance of two 10x12 squares.
int SquareDistance(int a, int b);

// Clears the rank bytes and square tables.
void ClearPawnMasks();
