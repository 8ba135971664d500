#pragma once
// The record of an open game filled from the game and put back into it.
#include "shell/gameinfos.h"

class CPartie;

namespace pm {

// Everything but the window lists, which the session fills.
GameInfos GameInfosFromGame(const CPartie& game);

// Players, status, time control and engine settings; a custom level is
// applied again; the clock gets both times and runs for the side to move.
void ApplyGameInfosToGame(CPartie& game, const GameInfos& infos);

} // namespace pm
