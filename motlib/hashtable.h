#pragma once
// Memory of the transposition table in 64 KB units, its index geometry, and
// the preparation of a fresh search: tables emptied and the game's positions
// since its last irreversible move marked as on the path.
#include <cstdint>

constexpr int8_t kHashOnPath = 127;
constexpr int8_t kHashEmpty = -127;

// One 16-byte entry; fields in stored order. The depth is kept biased so that
// an entry of zero bytes is empty: a table fresh from the system needs no
// pass that writes every entry.
struct EntreeHash {
    uint32_t checkKey = 0;  // HashCheckKey of the position
    uint32_t indexKey = 0;  // HashIndexKey, XOR CleTrait when black is to move
    uint8_t from = 240;     // best move, doubled squares; 240 = no move
    uint8_t to = 240;
    uint8_t bound = 0;      // 0 exact, 1 upper bound, 2 lower bound
    uint8_t depthCode = 0;  // depth + 127
    int32_t score = 0;      // side to move's view; mates counted from this position

    // Whole plies; 127 = on the path; -127 = empty.
    int8_t depth() const { return static_cast<int8_t>(depthCode - 127); }
    void setDepth(int8_t d) { depthCode = static_cast<uint8_t>(d + 127); }
};
static_assert(sizeof(EntreeHash) == 16, "EntreeHash is 16 bytes");
constexpr int kEntriesPerUnit = 4096;  // 64 KB of entries
// Largest table in units (1 GB); larger requests are capped.
constexpr int32_t kTailleHashMax = 16384;

extern EntreeHash* TableHash;
// True while the table's memory holds something else (the proof-number
// search's nodes): the next PrepareHash builds every entry anew, and a search
// cannot continue from it.
extern bool TableARefaire;
extern int32_t TailleHash;         // units of 64 KB, set by the host; -1 initially
extern int64_t NombreEntreesHash;  // TailleHash x 4096
extern int64_t HashHomeCount;      // NombreEntreesHash - 16 home indexes
extern uint32_t HashMask;          // smallest 2^k - 1 not below HashHomeCount

// Size of one entry, for the host's conversions.
int TailleEntreeHash();
// Entry count, home count and mask from TailleHash (below 1 read as 1, capped).
void DimensionneHash();
// Allocates the table and builds the key tables; TailleHash, or -1 without a table.
int32_t AlloueHash();
// Frees the table; HashPresente does not change.
void LibereHash();
// The system hands out a fresh table's memory page by page at its first
// write, and in large pages a fault can take milliseconds. The table is made
// ready beforehand, without changing what it holds: in slices from the host's
// event loop (AvanceTableHash, a slice at a time for up to budgetUs), and
// what is left before a search or mate search starts (AcheveTableHash, which
// calls the host between slices).
bool TableHashPrete();
bool AvanceTableHash(int64_t budgetUs);
void AcheveTableHash();
// Notes that the entry is about to be written, so that the next PrepareHash
// empties its page; only pages a search wrote are ever touched again.
void MarqueHashEcrite(const EntreeHash* e);
// Empties the pawn table and the transposition table, and marks the game's
// positions since its last irreversible move; returns 0.
int PrepareHash();
// Home index of an index key: key AND HashMask, folded back below HashHomeCount.
inline int64_t HashHomeIndex(uint32_t indexKey) {
    int64_t i = indexKey & HashMask;
    if (i >= HashHomeCount) i -= HashHomeCount;
    return i;
}
// Asks the memory for the entries a probe of this key (side term included)
// reads, so that they arrive while the node does its other work.
inline void PrechargeHash(uint32_t indexKey) {
    if (TableHash) {
        const EntreeHash* home = TableHash + HashHomeIndex(indexKey);
        // The candidates home, home + 1 and home + 4 lie on these two lines:
        // home + 1 begins a line only when home + 4 ends it.
        __builtin_prefetch(home);
        __builtin_prefetch(home + 4);
    }
}
