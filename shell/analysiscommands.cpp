// The Analysis menu's commands on the current game and board: the
// whole-game analysis, the position editor and the engine settings.
#include "board2d/boardcommandhooks.h"
#include "board2d/canalysedialog.h"
#include "shell/framehelpers.h"
#include "shell/gamemodelworkspace.h"
#include "shell/mainframe.h"
#include "shell/toolwindowtable.h"

namespace {

using namespace pm::frame;
using pm::ui::CommandState;

constexpr int kCmdAnalysisWindow = 40274;

// The current board of a kind, when there is one that has a position editor.
bool editorBoard(bool threeD) {
    const int slot = threeD ? g_current3D : g_current2D;
    const pm::BoardWindowOps& ops = pm::boardWindowOps(threeD);
    return (threeD ? IsBoard3D(slot) : IsBoard2D(slot)) && ops.enterPositionSetup && ops.inPositionSetup;
}

} // namespace

void CMainFrame::registerAnalysisCommands() {
    if (!askAnalysisSettings)
        askAnalysisSettings = [this](AnalysisRequest& r) {
            return CAnalyseDialog(this, r).exec() == QDialog::Accepted;
        };
    commands_.on(
        ID_ANALYSE_GAME, [this] { OnAnalyseGame(); },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            s.enabled = g && !IsInPositionSetup(g_currentGame) && !hasNetworkPlayer(*g) && g->currentNode &&
                        g->modified;
            s.checked = g && g->queueMode == 2;
        });
    commands_.on(
        ID_POSITION_SETUP, [this] { OnPositionSetup(); },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            // The 2D board rules when there is one; else the 3D board.
            const bool threeD = !IsBoard2D(g_current2D);
            s.enabled = g && editorBoard(threeD) && g->userMayMove;
            s.checked =
                s.enabled && pm::boardWindowOps(threeD).inPositionSetup(threeD ? g_current3D : g_current2D);
        });
    // The engine settings open over each kind of current board that exists.
    commands_.on(
        ID_ENGINE_SETUP,
        [] {
            const BoardCommandHooks& h = boardCommandHooks();
            if (!h.engineSettings) return;
            for (bool there : {IsBoard2D(g_current2D), IsBoard3D(g_current3D)})
                if (there) h.engineSettings();
        },
        [](CommandState& s) {
            s.enabled =
                static_cast<bool>(boardCommandHooks().engineSettings) && !IsInPositionSetup(g_currentGame);
        });
}

void CMainFrame::OnAnalyseGame() {
    CPartie* g = currentGame();
    if (!g) return;
    const int slot = g_currentGame;
    // A second choice while the run goes on stops it.
    if (g->queueMode == 2) {
        if (computesCurrent()) post(REQ_STOP_GAME_ANALYSIS, slot);
        return;
    }
    AnalysisRequest request;
    if (!askAnalysisSettings || !askAnalysisSettings(request) || !IsGame(slot)) return;
    if (!pm::toolWindowExists(pm::ToolWindow::Analysis)) commands_.dispatch(kCmdAnalysisWindow);
    g_games[slot]->StartAnalysisRun(request.firstMove, request.lastMove, request.white, request.black,
                                    request.secondsPerMove, request.output);
}

void CMainFrame::OnPositionSetup() {
    for (bool threeD : {false, true}) {
        const int slot = threeD ? g_current3D : g_current2D;
        if (!editorBoard(threeD)) continue;
        const pm::BoardWindowOps& ops = pm::boardWindowOps(threeD);
        if (!ops.inPositionSetup(slot)) ops.enterPositionSetup(slot);
    }
    FocusActiveBoard();
}
