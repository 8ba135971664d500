#pragma once
// The pawn-structure table of the search's evaluation and its one-entry
// cache. The table lives in static memory; the hash allocation switches it
// on and every fresh search empties it.
#include <cstdint>

struct PawnHashEntry {
    uint32_t key = 0;       // PawnHashKey
    uint16_t check = 0;     // PawnCheckWord
    int16_t score = 0;      // white's view
    int16_t useCount = -1;
};

constexpr int kPawnHashEntries = 16384;
extern PawnHashEntry PawnHashTable[kPawnHashEntries];
// 1 while the table is in use; the root analysis clears it for one evaluation.
extern uint8_t PionsHashUtilise;

// The last pair of pawn keys evaluated and its score.
extern bool PawnHashCacheValid;
extern uint32_t PawnHashCacheKey;
extern uint16_t PawnHashCacheCheck;
extern int32_t PawnHashCacheScore;

// Asks the memory for the entries a probe of this check word reads.
inline void PrechargePawnHash(uint16_t check) {
    const int i = check & (kPawnHashEntries - 1);
    // The candidates i, i + 1 and i + 4 span at most two lines.
    const char* first = reinterpret_cast<const char*>(&PawnHashTable[i]);
    __builtin_prefetch(first);
    __builtin_prefetch(first + 5 * sizeof(PawnHashEntry) - 1);
}
// Resets every entry: keys 0, score 0, use count -1.
void VidePionsHash();
// Forgets the cached pair, so the next probe reads the table.
void OubliePionsHashCache();
