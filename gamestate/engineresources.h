#pragma once
// The engine's book, opening keys and hash table as the host starts and
// queries them.

// Loads the opening book (which seeds the random generator).
void InitEngineBook();
// Sets the folder of the position books.
void SetBookFolder(const char* folder);
// Loads the opening-key table; its record count, -1 when it cannot be read.
int LoadEcoTable();
// The opening-key record of the loaded position, -1 when none.
int FindEcoRecord();

#include "motlib/coup.h"

// Runs the mate finder for a mate in n (the proof-number finder when asked);
// the number of moves of the mate found, 0 or less when none.
int FindMate(int n, bool proofNumber);
// The mating move the last finder found (the first move of its ply-1 list).
Coup MateFinderMove();
