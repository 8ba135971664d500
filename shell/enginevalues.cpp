/*
 * Applies a change to a game's record at once and, if the engine is working on that game, retries
 * it every 50 ms until the engine is idle.
 */
#include "shell/enginevalues.h"

#include <QCoreApplication>
#include <QTimer>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/framehelpers.h"

namespace pm {
namespace {

constexpr int kIdlePollMs = 50;

// record serves only as an identity: it is compared with the slot's pointer, never followed,
// because its game may be gone.
void changeWhenIdle(int game, const CPartie* record, std::function<void(PositionRecord&)> change) {
    QTimer::singleShot(kIdlePollMs, QCoreApplication::instance(), [game, record, change] {
        // The slot may hold another game by now.
        if (!IsGame(game) || g_games[game] != record) return;
        if (frame::engineBusy()) return changeWhenIdle(game, record, change);
        change(g_games[game]->position);
    });
}

} // namespace

void ChangeGameEngineValues(int game, const std::function<void(PositionRecord&)>& change) {
    if (!IsGame(game)) return;
    change(g_games[game]->position);
    if (frame::engineBusy() && Controleur().Computes(game)) changeWhenIdle(game, g_games[game], change);
}

} // namespace pm
