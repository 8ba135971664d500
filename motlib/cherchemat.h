#pragma once
// The two mate finders of the game's mate commands: an iterative alpha-beta
// over the mate search, and a proof-number search in the memory of the
// transposition table. Both put the first move of the mate found in the move
// list slot after the root list (BornesCoups[1]).
#include "motlib/coup.h"

#include <cstdint>

extern int16_t LimiteMat; // 4N - 2 for the alpha-beta driver

// Largest N each finder takes: the alpha-beta's per-ply arrays hold 40 plies,
// the proof-number paths 256 nodes.
constexpr int MAT_AB_MAX = 18;
constexpr int MAT_PN_MAX = 120;

constexpr uint16_t PN_INFINI = 0x7FFF;

// One node of the proof-number tree; links are pool indexes (0 none).
struct NoeudPN {
    uint32_t suivant; // next sibling
    uint32_t enfant;  // first child; the free list runs through it
    Coup coup;        // the move leading here
    uint16_t Preuve;
    uint16_t Refutation;
    uint8_t Hauteur;
};
static_assert(sizeof(NoeudPN) == 24, "a proof-number node takes 24 bytes");

// Number of moves of the mate found (0 none). N beyond MAT_AB_MAX is refused
// with a message and gives 0.
int ChercheMat(int n);
// Moves of the mate found, 0 none, -1 when the node pool ran out. N beyond
// MAT_PN_MAX is refused with a message and gives 0.
int ChercheMatPN(int n);
