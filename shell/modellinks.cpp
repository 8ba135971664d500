/*
 * Fills hook tables with lambdas through which network play and the board windows reach the main
 * frame, the settings file and the games. installModelLinks runs both installers. The lambdas look
 * up their game or window when they are called, not when they are installed, so games and the
 * network dialog may come and go in between.
 */
#include "shell/modellinks.h"

#include "board2d/boardcommandhooks.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netdialog.h"
#include "netplay/nethost.h"
#include "netplay/netwindow.h"
#include "platform/play/netlayer.h"
#include "platform/sound/soundeffects.h"
#include "shell/mainframe.h"
#include "shell/profileops.h"
#include "shell/toolwindowtable.h"

#include <string>
#include <vector>

namespace pm {
namespace {

// The board hooks below go through this check; for an index that IsGame refuses they get null and
// do nothing.
CPartie* gameAt(int game) { return IsGame(game) ? g_games[game] : nullptr; }

void installNetwork() {
    // Static, because the host table keeps its address after this function returns.
    static NetHost netHost;
    host().net = &netHost;
    SetNetApplicationGuid();
    NetWavePlayer() = [](const std::string& path) { PlayWaveFile(1, path.c_str(), 0); };
    NetDialogHooks& d = netDialogHooks();
    d.readPlacement = [](ui::WindowPlacement& p) { return ReadWindowPlacement(p, "Net", g_currentSettingsFile) != 0; };
    d.writePlacement = [](const ui::WindowPlacement& p) { WriteWindowPlacement(p, "Net", g_currentSettingsFile); };
    d.owner = []() -> QWidget* { return g_mainFrame; };
    ToolWindowHooks& h = toolWindowHooks(ToolWindow::Net);
    h.exists = [] { return CNetDialog::instance() != nullptr; };
    h.open = [] {
        CNetDialog* w = CNetDialog::Create(g_mainFrame);
        w->show();
        w->raise();
    };
    // This hook and the next two fetch the dialog at each call and do nothing while none exists;
    // open alone creates it.
    h.savePlacement = [] {
        if (CNetDialog* w = CNetDialog::instance()) w->SavePlacement();
    };
    h.destroy = [] {
        if (CNetDialog* w = CNetDialog::instance()) w->DestroyWindow();
    };
    h.applyLanguage = [] {
        if (CNetDialog* w = CNetDialog::instance()) w->RefreshTexts();
    };
}

void installBoardModelHooks() {
    BoardCommandHooks& commands = boardCommandHooks();
    commands.moveEntryChar = [](int game, char c) {
        if (CPartie* g = gameAt(game)) {
            const char text[2] = {c, '\0'};
            g->OnMoveEntryChar(text);
        }
    };
    commands.playersDialog = [](int game) {
        if (CPartie* g = gameAt(game)) g->OnPlayersDialog();
    };
    toolWindowShell().replayLine = [](int game, const std::string& line) {
        CPartie* g = gameAt(game);
        if (!g) return;
        // ReplayMoveString takes a writable, null-terminated buffer, so it works on a copy and the
        // const line stays unchanged.
        std::vector<char> text(line.begin(), line.end());
        text.push_back('\0');
        g->ReplayMoveString(text.data());
    };
}

} // namespace

void installModelLinks() {
    installNetwork();
    installBoardModelHooks();
}

} // namespace pm
