#pragma once
// Probing and storing the transposition table. An entry of a position on the
// current path (or in the game since its last irreversible move) holds the
// depth 127, so that meeting it again scores a repetition.
#include "motlib/hashtable.h"
#include "motlib/searchstate.h"

#include <cstdint>

// Outcome of a probe.
struct HashProbe {
    bool hit = false;
    PlyMove move;       // the stored move, or no move
    int32_t bound = 0;  // 0 exact, 1 upper, 2 lower
    int32_t depth = 0;  // the entry's depth before the probe (127 for a repetition)
    int32_t score = 0;  // read back for the node's ply
};

// The entry claimed or hit by the node at each ply (null: none), its depth
// before the node, and whether the node took it over from another position.
extern EntreeHash* HashEntryOfPly[kSearchPlies];
extern int8_t HashOldDepth[kSearchPlies];
extern bool HashTakenOver[kSearchPlies];

// Probes the keys of KeyStack[ply] for side (colour bit) to move; claims an entry on a miss.
HashProbe ProbeHash(int ply, int32_t side);
// Applies a hit's score t with its bound to the node's window; true when the node ends with t.
bool HashCutoff(int ply, int32_t t, int32_t bound);
// Stores the node's result and best move (doubled squares) at the end of the node.
void StoreHash(int ply, int32_t side, PlyMove move);
// Marks the engine's current position (HashIndexKey, HashCheckKey, Trait) as on the path.
void ProbeRootHash();

// Score of the node's view in stored form, and back.
int32_t HashScoreToStored(int32_t score, int ply, bool whiteToMove);
int32_t HashScoreFromStored(int32_t stored, int ply, bool whiteToMove);

// Forgets every ply's claimed entry.
void VideTranspositionPlies();
