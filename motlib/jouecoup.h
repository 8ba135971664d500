#pragma once
// Making and taking back moves on the engine board, keeping the piece lists,
// Materiel and S0 exact.
#include "motlib/coup.h"

// Makes a legal move and completes its flags. Returns false, changing
// nothing, when the history is full (HISTORIQUE_MAX moves).
bool JoueCoup(Coup* m);
// JoueCoup leaving S0 and Materiel as they were, for a game replayed outside
// a search: a search works them out afresh when it starts. The castling
// rights must agree with the board, as in every position a game accepts.
bool JoueCoupSansScore(Coup* m);
// Takes back the last move made, given the record JoueCoup completed.
void DejoueCoup(Coup* m);
