#include "netplay/netgame.h"

#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "netplay/netwindow.h"
#include "platform/play/netlayer.h"

#include <cstdio>
#include <cstring>

namespace {

CPartie* networkGame() { return IsGame(g_networkGame) ? g_games[g_networkGame] : nullptr; }

// The peer acts on the network game only: a message naming another of our
// games is ignored.
CPartie* namedNetworkGame(int game) { return game == g_networkGame ? networkGame() : nullptr; }

} // namespace

std::string FormatRow(const char* english, const std::string& a, const std::string& b) {
    std::string format = pm::localText(english);
    std::vector<char> out(format.size() + a.size() + b.size() + 64);
    std::snprintf(out.data(), out.size(), format.c_str(), a.c_str(), b.c_str());
    return out.data();
}

std::string FormatRowNumber(const char* english, const std::string& a, int n) {
    std::string format = pm::localText(english);
    std::vector<char> out(format.size() + a.size() + 64);
    std::snprintf(out.data(), out.size(), format.c_str(), a.c_str(), n);
    return out.data();
}

void SetPeerPlayer(const std::string& name, int peerGame, DPID id) {
    CPartie* g = networkGame();
    if (!g) return;
    g->peerId = int32_t(id);
    g->peerConnected = 1;
    g->networkGameNumber = peerGame;
    g->peerName = name;
}

void SetLocalPlayer(const std::string& name, int game, DPID id) {
    if (!IsGame(game)) return;
    ResetSessionState();
    CPartie& g = *g_games[game];
    g.ownId = int32_t(id);
    g.ownPlayerCreated = 1;
    g.ownName = name;
}

std::string GetLocalPlayerName() {
    CPartie* g = networkGame();
    return g ? g->ownName : std::string();
}

bool ApplyPeerMove(int game, int index) {
    CPartie* g = namedNetworkGame(game);
    if (!g || index < 0 || index >= g->LegalMoveCount() || g->status != 0) return false;
    // The peer moves only its own side, and only when that side is to move.
    if (g->SideToMovePlayerType() != PT_NETWORK) return false;
    CControleur& c = Controleur();
    Coup move = g->LegalMoves()[index].move;
    if (move.flags & COUP_PROMOTION) {
        const int choice = g->promotionChoice >= 1 && g->promotionChoice <= 4 ? g->promotionChoice : 4;
        move.flags = (move.flags & ~(3u << 11)) | (uint32_t(choice - 1) << 11);
    }
    if (c.Computes(game)) {
        g->clock.SwitchTo(1 - g->SideToMove());
        if (g_pondering) {
            const int32_t mark = c.queueRunning;
            c.queueRunning = 1;
            c.QueueGame(game);
            c.queueRunning = mark;
        }
        g_pendingUserMove = move;
        g->RefreshListWindows();
        g->RefreshThinkingWindow();
        g_pendingUserMovePtr = &g_pendingUserMove;
        PostEngineRequest(REQ_PEER_MOVE, 0);
        g->ApplyMoveToViews(move, 0, 1);
        return true;
    }
    {
        EngineBracket bracket(g->position);
        g->AddMove(g->currentNode, move);
        g->clock.SwitchTo(1 - g->SideToMove());
        JoueCoup(&move);
        g->ApplyMoveToViews(move, 0, 1);
        g->ListLegalMovesFromEngine();
        SauvePosition(&g->position);
    }
    g->RefreshListWindows();
    g->CheckGameEnd(1);
    if (g->status != 0) return true;
    switch (g->SideToMovePlayerType()) {
    case PT_HUMAN: g->userMayMove = 1; break;
    case PT_COMPUTER:
        g->position.CoupAttenduHote = CoupVide;
        c.QueueGame(game);
        g->userMayMove = 0;
        break;
    default: break;
    }
    return true;
}

void OnPeerPromotion(int game, int piece) {
    if (CPartie* g = namedNetworkGame(game)) g->promotionChoice = static_cast<int8_t>(piece);
}

void ForgetNetworkGameSearch() {
    CControleur& c = Controleur();
    if (!IsGame(g_networkGame) || !c.Computes(g_networkGame)) return;
    // The search's result, and a peer move waiting for it, belong to the
    // game that is about to go.
    c.RemoveGame(g_networkGame);
    g_pendingUserMovePtr = nullptr;
    PostEngineRequest(REQ_STOP, 0);
}

namespace {

// A peer's action on the network game runs now, also while the engine works:
// its work on that game is dropped first, and the game's own operations keep
// the engine's state aside, so a search of another game goes on unharmed.
// Left to defer itself, the action would run later on whatever game is
// current then. A game it hands to the engine waits for the work under way.
template <class Action>
void actOnNetworkGameNow(Action&& action) {
    ForgetNetworkGameSearch();
    CControleur& c = Controleur();
    const int32_t state = c.state, running = c.queueRunning, queued = c.count;
    if (state != CS_IDLE) c.queueRunning = 1;
    c.state = CS_IDLE;
    {
        EngineStateGuard keep;
        action();
    }
    c.state = state;
    c.queueRunning = running;
    if (c.count > queued && (state == CS_PONDER || state == CS_ANALYSE)) PostEngineRequest(REQ_STOP, 0);
}

// After a move through the game the side to move decides who may move, on
// both sides alike.
void followSideToMove(CPartie& g) {
    g.UpdateUserTurn();
    g.networkTurn = g.userMayMove;
}

} // namespace

// The peer's new game restarts the network game alone, whatever board is
// current here and whether or not Shift is held.
void OnPeerNewGame(int game) {
    CPartie* g = namedNetworkGame(game);
    if (!g) return;
    netState().newGameFromPeer = 1;
    if (pm::ISoundHost* sound = pm::host().sound) sound->playSoundEffect(8);
    actOnNetworkGameNow([g] { g->RestartGame(); });
    netState().newGameFromPeer = 0;
    if (pm::IFrameHost* f = pm::host().frame) f->updateToolbars();
}

void OnPeerGameCommand(uint8_t type, int game, int count) {
    CPartie* g = namedNetworkGame(game);
    if (!g) return;
    // A count beyond any game's length names no move.
    if (count < 0 || count > HISTORIQUE_MAX) return;
    bool known = true;
    actOnNetworkGameNow([&] {
        switch (type) {
        case NETMSG_TAKE_BACK: g->TakeBack(1); break;
        case NETMSG_REPLAY: g->ReplayMove(1, 0); break;
        case NETMSG_TAKE_BACK_ALL: g->GoToStart(); break;
        case NETMSG_REPLAY_ALL: g->GoToEnd(1, 1); break;
        case NETMSG_REPLAY_N: g->ReplayMoves(count, 1); break;
        case NETMSG_TAKE_BACK_N: g->TakeBackMoves(count, 1); break;
        case NETMSG_GO_TO_MOVE: g->GoToPly(count, 1); break;
        case NETMSG_SWAP_SIDES: g->SwapSides(); break;
        default: known = false; break;
        }
    });
    if (!known || type == NETMSG_SWAP_SIDES) return;
    followSideToMove(*g);
    if (type != NETMSG_TAKE_BACK && type != NETMSG_REPLAY) g->RefreshGameWindows();
}

void ShowPeerConnectionBox(const char* englishRow) {
    CPartie* g = networkGame();
    pm::IDialogHost* d = pm::host().dialogs;
    if (!g || !d) return;
    d->messageBox(FormatRow(englishRow, g->peerName), pm::localText("Pellomar II"), pm::MB_OK_ONLY);
}

void LoadPeerGame(int game, const std::string& pgnText) {
    CPartie* g = namedNetworkGame(game);
    if (!g) return;
    CPgnReader reader;
    reader.SetText(pgnText);
    reader.ScanText();
    if (reader.Kept() < 1) return;
    PgnHeader tags = reader.Header(0);
    std::string movetext;
    reader.ReadMoveText(movetext, 1);
    // The text carries the position, not the players: each side keeps its own
    // names whatever the peer's text says.
    std::memcpy(tags.White, g->header.White, sizeof tags.White);
    std::memcpy(tags.Black, g->header.Black, sizeof tags.Black);
    std::memcpy(tags.WhiteElo, g->header.WhiteElo, sizeof tags.WhiteElo);
    std::memcpy(tags.BlackElo, g->header.BlackElo, sizeof tags.BlackElo);
    // The peer's text is read as far as it makes sense; no box asks about it.
    actOnNetworkGameNow([&] {
        SuspendGameRedraw(game);
        LoadPgnGameText(*g, tags, movetext, [](const std::string&) { return false; });
        ResumeGameRedraw(game);
    });
    g->RefreshGameWindows();
}

void SendNetworkGame() {
    if (CPartie* g = networkGame()) g->SendGameToPeer();
}

void OnPeerLost() {
    if (CPartie* g = networkGame()) {
        g->userMayMove = 1;
        g->ResetNetworkState();
        NetShutdown();
        netState().receiveBuffer.clear();
        netState().receiving = 0;
        netState().incoming.discard();
        g_networkGame = -1;
    }
    DisableNetDialogSend();
}

void UpdateLocalTurn() {
    if (CPartie* g = networkGame()) g->UpdateUserTurn();
}

void SetNetworkTurn(int turn, int allowSwap) {
    CPartie* g = networkGame();
    if (!g) return;
    turn = turn ? 1 : 0;
    g->networkTurn = g->userMayMove = turn;
    if (allowSwap) {
        const bool peerToMove = g->SideToMovePlayerType() == PT_NETWORK;
        if ((turn == 0 && !peerToMove) || (turn == 1 && peerToMove)) {
            std::swap(g->playerType[0], g->playerType[1]);
            std::swap(g->header.White, g->header.Black);
        }
    }
    if (IsBoard2D(g_current2D)) g_boards2D[g_current2D]->redrawAll();
}

int IsLocalTurn() {
    CPartie* g = networkGame();
    return g ? g->userMayMove : 1;
}

void EchoGameCommand(int game, uint8_t type, int count) {
    if (type == 0 || game == -1 || game != g_networkGame) return;
    CPartie* g = networkGame();
    if (!g || !g->peerConnected) return;
    SendGameCommand(type, count);
    if (type >= NETMSG_TAKE_BACK && type <= NETMSG_GO_TO_MOVE) followSideToMove(*g);
}

void SendGameCommand(uint8_t type, int count) {
    CPartie* g = networkGame();
    if (!g || !g->peerConnected) return;
    if (type == NETMSG_NEW_GAME && netState().newGameFromPeer) return;
    NetMessage m;
    m.type = type;
    m.game = g->networkGameNumber;
    m.number = count;
    m.turn = type == NETMSG_SWAP_SIDES ? g->networkTurn : (g->networkTurn ? 0 : 1);
    SendNetMessage(m, DPID(g->peerId));
}
