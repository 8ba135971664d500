#include "shell/sessioncheckpoint.h"

#include "gamestate/gamesettings.h"
#include "gamestate/sessionpgn.h"
#include "platform/core/atomicfile.h"
#include "platform/ui/windowplacement.h"
#include "shell/mainframe.h"
#include "shell/settings.h"

namespace pm {

void CheckpointSession() {
    // Not while the frame closes: its own save comes first, and the games go after it.
    if (!g_mainFrame || g_quit || !settings().saveBeforeExit) return;
    // Written by a worker thread, so that a move does not wait for the disk,
    // and the windows' places asked of the X server all at once.
    const pm::LaterFileWrites later;
    const pm::ui::ServerCornersAtOnce corners;
    SaveSettings("");
}

void installSessionCheckpoint(CMainFrame& frame) {
    frame.commands().afterEachCommand(CheckpointSession);
    SetGamesChangedHandler(CheckpointSession);
}

} // namespace pm
