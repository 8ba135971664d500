#include "shell/sessioncheckpoint.h"

#include "gamestate/gamesettings.h"
#include "gamestate/sessionpgn.h"
#include "shell/mainframe.h"
#include "shell/settings.h"

namespace pm {

void CheckpointSession() {
    // Not while the frame closes: its own save comes first, and the games go after it.
    if (!g_mainFrame || g_quit || !settings().saveBeforeExit) return;
    SaveSettings("");
}

void installSessionCheckpoint(CMainFrame& frame) {
    frame.commands().afterEachCommand(CheckpointSession);
    SetGamesChangedHandler(CheckpointSession);
}

} // namespace pm
