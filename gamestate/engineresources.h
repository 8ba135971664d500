#pragma once
// The engine's book, opening keys and hash table as the host starts and
// queries them.

#include <string>

// Tests that the position books are there and seeds the random generator.
void InitEngineBook();
// The book file that could not be found at start ("book.ope" or the first
// position book), empty when the whole book is there.
std::string MissingBookFile();
// Tells the user, once at start, that the engine plays without its book.
void ReportMissingBook();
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
