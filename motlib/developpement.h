#pragma once
// Steps of the opening, middlegame and endgame fillers that write development and
// king-safety knowledge into the coefficient tables.
#include "motlib/moteur.h"

void Roques();
void DevTours();
void DevCavaliers();
void DevDames();
void DevDamesMilieu();
void developpement();
void DevFiguresLegeres();
void EvalGenerale();
// Rook against a lone pawn: side 0 when white has the rook, 1 when black has it.
void RookAgainstPawn(int side);
// Its own terms, before the closing per-square sweep.
void RookAgainstPawnTerms(int side);

// Board square of a square name such as "e4".
constexpr int At(const char* name) { return Case(name[0] - 'a', name[1] - '1'); }
// The same file on the other side's rank.
constexpr int MirrorRank(int sq) { return Case(sq % 10 - 1, 7 - (sq / 10 - 2)); }
