// The players dialog of a game, with what a change of players starts or
// ends (network play, the engine, permanent analysis), and the text diagram
// of a position.
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "gamestate/registries.h"
#include "platform/profile/profilefile.h"

#include <cstdio>

// 1 when the network peer plays Black; OnPlayersDialog sets it before the connection wizard runs.
int32_t g_peerIsBlack = 0;

namespace {

// The name a side of the given type carries in the header.
std::string defaultName(uint8_t type, int side) {
    if (type == PT_COMPUTER) return pm::localText("Pellomar II");
    if (type == PT_NETWORK) return pm::localText("Net");
    const std::string human = pm::localText("Human");
    if (g_settingsFile.empty()) return human;
    std::string name = pm::profile::getString(g_settingsFile, "PGN", side == 0 ? "White" : "Black", human);
    if (name.empty()) name = human;
    return name.substr(0, 48);
}

} // namespace

// Compares the chosen types with the current ones, settles the network first, then names and
// types, and last the engine. playerType must keep the old values until the network part is done,
// because becomes and leaves compare against it.
void CPartie::OnPlayersDialog() {
    // 1. The dialog edits a copy.
    pm::IDialogHost* d = pm::host().dialogs;
    uint8_t types[2] = {playerType[0], playerType[1]};
    if (!d || !d->choosePlayers(types)) return;
    CControleur& c = Controleur();
    // The game leaves the controller before its players change; it is queued again below if the
    // computer is to move.
    c.RemoveGame(gameNumber);

    // 2. Leaving and joining network play.
    auto becomes = [&](int side, uint8_t t) { return types[side] == t && playerType[side] != t; };
    auto leaves = [&](int side, uint8_t t) { return playerType[side] == t && types[side] != t; };
    pm::INetHost* net = pm::host().net;
    // Leaving comes before joining, so a peer moved from White to Black ends the old session and
    // starts a new one.
    if (g_networkGame != -1 && (leaves(0, PT_NETWORK) || leaves(1, PT_NETWORK))) {
        ResetNetworkState();
        if (net) net->shutdown();
        g_networkGame = -1;
    }
    if (becomes(0, PT_NETWORK) || becomes(1, PT_NETWORK)) {
        g_peerIsBlack = becomes(1, PT_NETWORK) ? 1 : 0;
        g_networkGame = gameNumber;
        const bool created = net && net->runWizard();
        if (g_quit) return;
        // Without a connection the method ends here, before names and types are taken over from
        // the dialog.
        if (!created) {
            g_networkGame = -1;
            return;
        }
        ownPlayerCreated = 1;
    }

    // 3. Names by the new types.
    userMayMove = 1;
    bool renamed = false;
    for (int side = 0; side < 2; ++side) {
        char* field = side == 0 ? header.White : header.Black;
        const std::string name = defaultName(types[side], side);
        // The user has to wait if the peer is to move.
        if (types[side] == PT_NETWORK && SideToMove() == side) userMayMove = 0;
        if (name != field) {
            SetPgnField(field, sizeof header.White, name);
            renamed = true;
        }
    }
    playerType[0] = types[0];
    playerType[1] = types[1];
    if (renamed) RefreshGameWindows();

    // 4. The engine, permanent analysis, or neither.
    const int toMove = SideToMove();
    // The computer does not start against a peer that has not connected yet.
    const bool otherIsLonelyPeer = playerType[toMove ^ 1] == PT_NETWORK && !peerConnected;
    if (playerType[toMove] == PT_COMPUTER && !otherIsLonelyPeer) {
        // During analysis the change to computing is posted as a request; otherwise the game joins
        // the queue and the user is barred from moving.
        if (c.state == CS_ANALYSE) {
            PostEngineRequest(REQ_COMPUTE, 0);
        } else {
            userMayMove = 0;
            QueueForEngine();
        }
        return;
    }
    // Permanent analysis is switched on if it is off and both sides are human, or if a human is to
    // move in the only game and the engine is not pondering.
    const bool bothHuman = playerType[0] == PT_HUMAN && playerType[1] == PT_HUMAN;
    if ((bothHuman && !g_monitor) ||
        (playerType[toMove] == PT_HUMAN && CountGames() == 1 && !g_monitor && !g_pondering)) {
        UpdateWindowTitles();
        pm::IFrameHost* f = pm::host().frame;
        if (f && f->exists()) f->toggleMonitor();
        return;
    }
    if (c.state == CS_ANALYSE) PostEngineRequest(REQ_STOP, 0);
}

void CPartie::FormatBoardText(std::string& out) const {
    static const char* const kRule = " +-+-+-+-+-+-+-+-+";
    // Indexed by the piece code on the board: 0 is a blank, 1 gives p and 17 gives P. A
    // translation must keep these positions, including the gap of ten blanks.
    const std::string pieces = pm::localText(" pnbrqk          PNBRQK");
    char number[16];
    std::snprintf(number, sizeof number, "%d)", position.DemiCoupCourant + 1);
    out = pm::localText(SideToMove() == 0 ? "White to move(" : "Black to move(") + number + "\r\n";
    std::string files = "  ";
    for (char f = 'a'; f <= 'h'; ++f) {
        files += f;
        files += ' ';
    }
    out += files + "\r\n";
    // The highest rank is printed first, so the diagram has White at the bottom.
    for (int rank = 7; rank >= 0; --rank) {
        const char digit = static_cast<char>('1' + rank);
        out += std::string(kRule) + "\r\n";
        out += digit;
        for (int file = 0; file < 8; ++file) {
            const int code = board[file][rank];
            out += '|';
            // A code outside the text prints a question mark instead of reading past its end.
            out += code >= 0 && static_cast<size_t>(code) < pieces.size() ? pieces[code] : '?';
        }
        out += '|';
        out += digit;
        out += "\r\n";
    }
    out += std::string(kRule) + "\r\n" + files;
}
