#pragma once
// Pawn-structure plans of the root analysis: central pawn advances, file and chain
// terms, passed pawns, fixed pawn rules and strong squares.

// Strong squares of white (0) or black (1) for knights, bishops, queens and kings.
void cases_fortes(int side);
// Central pawn values; ends with StructuredePion.
void DevPions();
// File and chain terms; outside the endgame ends with pionspasses(2, 0).
void StructuredePion();
// Passed-pawn terms; divisor 1 or 2 divides most terms, boost 0 or 1 raises the
// king-distance weights.
void pionspasses(int divisor, int boost);
// Fixed pawn rules (trapped bishops, cornered knights, rook-pawn levers) and CentrePawnTable.
void Regles_Pions();
// Knight moves between two squares given by file and rank (0..7), capped at 3.
int DistanceCavalier(int file1, int rank1, int file2, int rank2);
