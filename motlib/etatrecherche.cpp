// The search state the host reads and sets: node count, polling, current line.
#include "motlib/recherche.h"
#include "motlib/selection.h"

int32_t NodeCnt;
int32_t PollMark;
int32_t PollInterval = 50000;
PollFunction PollCallback = AttenteDefaut;
int32_t CurrentLineFrom[PLIS_RECHERCHE + 1];
int32_t CurrentLineTo[PLIS_RECHERCHE + 1];
int32_t CurrentLinePly2;
int32_t RootMoveBonus;
uint8_t ExtendFrontierPv;
