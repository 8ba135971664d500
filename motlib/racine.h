#pragma once
// The iterations of the move selection over the root list.
#include "motlib/budget.h"
#include "motlib/coup.h"
#include "motlib/hashkeys.h"
#include "motlib/hashtable.h"
#include "motlib/livre.h"
#include "motlib/planroutines.h"
#include "motlib/pvtable.h"
#include "motlib/rootanalysis.h"

#include <cstdint>

// Iterative deepening over the ply-0 list until the budget, the depth limit,
// a mate or the abort word ends it; leaves the result in CoupChoisi.
void Iterations(int callType, BudgetTemps& budget, bool enEchec, bool fresh);
// Moves root entry i of the list racine up to index j, its score, reply and line going with it.
void InsereRacine(Coup* racine, int i, int j);
// The best line in CoupChoisi: the root move m, then the line table's continuation.
void LigneDuCoup(const Coup& m);
// The search core's flags byte for a root move just made with JoueCoup.
int32_t CodeSpecialRacine(const Coup& m);
