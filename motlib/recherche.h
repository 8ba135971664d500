#pragma once
// Entry points and host-visible state of the alpha-beta search core.
#include <cstdint>

constexpr int PLIS_RECHERCHE = 40;

using PollFunction = int (*)(int32_t);

extern int32_t NodeCnt;      // moves made since the driver last reset it
extern int32_t PollMark;     // NodeCnt at which the next poll happens
extern int32_t PollInterval; // nodes between polls
extern PollFunction PollCallback;
// The line being searched, 1-based: move k led from ply k-1 to ply k
// (squares doubled). The thinking display reads them at every poll.
extern int32_t CurrentLineFrom[PLIS_RECHERCHE + 1];
extern int32_t CurrentLineTo[PLIS_RECHERCHE + 1];
extern int32_t CurrentLinePly2;
extern int32_t RootMoveBonus;    // positional gain of the root move, for white
extern uint8_t ExtendFrontierPv; // 1 when the iteration depth is above 5

// Builds the search structures from the engine position; the argument is unused.
void InitRecherche(int32_t material);
// Searches one root move already made on Echiquier; returns its score from
// the root side's view (meaningless when ArretRecherche is set on return).
int32_t RechercheRacine(int32_t from2, int32_t to2, int32_t flags, int32_t alpha, int32_t beta,
                        int32_t depth);
