// The engine's book, opening keys, mate finders and hash table as the host
// reaches them. Until the engine provides them, a run has no book, no
// opening names, no mate finder and no table.
#include "gamestate/engineresources.h"

#include "gamestate/enginehost.h"
#include "gamestate/hostservices.h"
#include "motlib/moteur.h"

void InitEngineBook() {}
void SetBookFolder(const char*) {}
int LoadEcoTable() { return -1; }
int FindEcoRecord() { return -1; }
int FindMate(int, bool) { return 0; }
Coup MateFinderMove() { return Coup{}; }

void SetHashSize(int units) {
    HashPresente = 0;
    (void)units;
    if (pm::IToolWindows* t = pm::host().tools) t->showHashSize(0);
    ProfondeurIteration = -1;
}
