#pragma once
// The questions every game command of the frame asks first: the current
// game, Shift, the engine's state, network players.
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "shell/enginelink.h"

namespace pm::frame {

inline CPartie* currentGame() {
    return HasCurrentGame() ? g_games[g_currentGame] : nullptr;
}
inline bool shiftHeld() {
    return isKeyDown(Key::Shift);
}
inline bool engineBusy() {
    return engineLink().controllerState() != CS_IDLE;
}
// The engine works and its game is the current one.
inline bool computesCurrent() {
    return engineBusy() && Controleur().Computes(g_currentGame);
}
inline bool hasNetworkPlayer(const CPartie& g) {
    return g.playerType[0] == PT_NETWORK || g.playerType[1] == PT_NETWORK;
}
// A request for the current game while the engine holds it.
inline void post(int code, int parameter) {
    engineLink().postEngineRequest(code, parameter);
}

} // namespace pm::frame
