#pragma once
// Per-ply node state of the search core that the search board, the staged
// generators, the transposition table and the line table read and write.
// The search core owns the node logic; the arrays live here so that the
// lower layers can be built and tested without it.
#include "motlib/recherche.h"

#include <cstdint>

// Plies 0..39; no node is searched beyond ply 36.
constexpr int kSearchPlies = PLIS_RECHERCHE;
// Doubled square 240 (square 120): an empty move slot; from = to = 240 is the null move.
constexpr int32_t kNoSquare2 = 240;

// A search move: doubled from and to squares and the move flags byte.
struct SearchMove {
    int32_t from = kNoSquare2;
    int32_t to = kNoSquare2;
    int32_t flags = 0;
};

// A stored move slot (hash move, killer, line hint): doubled squares only.
struct PlyMove {
    int32_t from = kNoSquare2;
    int32_t to = kNoSquare2;
};

// Window, best score and bound flags of each node.
extern int32_t PlyAlpha[kSearchPlies];
extern int32_t PlyBeta[kSearchPlies];
extern int32_t PlyBest[kSearchPlies];
extern uint8_t NodeFlags[kSearchPlies];
// Whole plies of remaining depth of each node.
extern int8_t NodeDepth[kSearchPlies];
// The previous iteration's line, one move per ply, consumed once.
extern PlyMove PvHint[kSearchPlies];
// Queen-move penalty per side (white, black); only the root side's is non-zero.
extern int32_t SideQueenMovePenalty[2];

// Value of a draw for the side to move at a ply: Contempt at even plies, its negation at odd.
int32_t DrawScore(int ply);

// Clears every array above so that tests and searches start from one state.
void VideEtatRecherche();
