#pragma once
// The mate search: a whole-ply alpha-beta without extensions, quiescence or
// null move over the search board, whose last ply tries only checks and
// whose lines that run out of depth score 0.
#include "motlib/searchstate.h"

#include <cstdint>

// Per-ply move slots of the mate search; they survive between searches and
// are only tried again after validation.
extern PlyMove MateHashMove[kSearchPlies];
extern PlyMove MateBestMove[kSearchPlies];
extern PlyMove MateKillerStore[kSearchPlies + 1]; // entry -1 set by the root
inline PlyMove& MateKiller(int p) { return MateKillerStore[p + 1]; }
extern int32_t MateRecaptureTarget[kSearchPlies];
extern uint8_t MateSavedFlags[kSearchPlies];

// Deepest node ply the mate search may reach; the driver refuses depths beyond it.
constexpr int kMatePlafond = kSearchPlies - 4;

// Searches one root move already made on Echiquier, after InitRecherche;
// returns its score for the root side, 0 when it was not searched. The
// alpha argument is not read.
int32_t RechercheMatRacine(int32_t from2, int32_t to2, int32_t flags, int32_t alpha, int32_t beta, int32_t depth);

// Empties the slots above.
void VideRechercheMat();
