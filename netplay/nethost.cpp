/*
 * Passes the game model's network calls on to the message functions, converting argument types on
 * the way and keeping no state of its own. Game text, game commands and the wizard's result depend
 * on g_networkGame, while moves and promotions go straight to the player id the caller gives.
 */
#include "netplay/nethost.h"

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netgame.h"
#include "netplay/netwindow.h"
#include "netplay/sessionwizard.h"
#include "platform/play/netlayer.h"

void NetHost::receiveMessages() { ReceiveNetMessages(); }

void NetHost::sendMove(int playerId, int netGame, int moveIndex, int turnFlag) {
    SendNetMove(DPID(playerId), netGame, moveIndex, turnFlag);
}

void NetHost::sendPromotion(int playerId, int netGame, int piece) {
    SendNetPromotion(DPID(playerId), netGame, static_cast<char>(piece));
}

void NetHost::sendGameText(int netGame, int turnFlag, const std::string& pgn) {
    if (!IsGame(g_networkGame)) return;
    NetMessage m;
    m.type = NETMSG_GAME_TEXT;
    m.game = netGame;
    m.turn = turnFlag;
    m.text = pgn;
    SendNetMessage(m, DPID(g_games[g_networkGame]->peerId));
}

void NetHost::sendGameAction(int action, int parameter) { SendGameCommand(static_cast<uint8_t>(action), parameter); }

void NetHost::sendGame(int game) {
    if (IsGame(game)) g_games[game]->SendGameToPeer();
}

bool NetHost::runWizard() {
    RunNetworkWizard();
    // Success is read from what the wizard leaves behind: a valid network game with its own player
    // created.
    return IsGame(g_networkGame) && g_games[g_networkGame]->ownPlayerCreated;
}

void NetHost::shutdown() {
    NetShutdown();
    DisableNetDialogSend();
}
