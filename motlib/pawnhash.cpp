/*
 * Owns the pawn hash table, its in-use flag and the one-pair cache; emptying the table also drops
 * the cache, so no cached score outlives the entries.
 */
#include "motlib/pawnhash.h"

#include <algorithm>
#include <iterator>

PawnHashEntry PawnHashTable[kPawnHashEntries];
uint8_t PionsHashUtilise = 0;
bool PawnHashCacheValid = false;
uint32_t PawnHashCacheKey = 0;
uint16_t PawnHashCacheCheck = 0;
int32_t PawnHashCacheScore = 0;

void VidePionsHash() {
    std::fill(std::begin(PawnHashTable), std::end(PawnHashTable), PawnHashEntry{});
    OubliePionsHashCache();
}

void OubliePionsHashCache() {
    PawnHashCacheValid = false;
    PawnHashCacheKey = 0;
    PawnHashCacheCheck = 0;
    PawnHashCacheScore = 0;
}
