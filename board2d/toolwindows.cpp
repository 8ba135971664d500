/*
 * Connects the game model and the frame to the tool windows through global pointers, one for each
 * kind of window, where null means the window is not open. The frame works from a table of entries
 * whose functions look at the pointer when called. The model calls the host object, which passes a
 * request on when the window exists and otherwise drops it. The hash size is the exception: it is
 * remembered for later.
 */
#include "board2d/toolwindows.h"

#include "board2d/canalysewindow.h"
#include "board2d/ccapture2d.h"
#include "board2d/cstatisticswindow.h"
#include "board2d/cclockwindow.h"
#include "board2d/ccommentwindow.h"
#include "board2d/clegalmoveswindow.h"
#include "board2d/cminiclockdialog.h"
#include "board2d/cmovelistwindow.h"
#include "board2d/cpgnmovelistwindow.h"
#include "board2d/creflexiondialog.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/registries.h"

namespace {

// The entry template creates its window with a plain new W, so the two clock kinds need types that
// supply the constructor argument themselves.
struct DigitalClock : CClockWindow {
    DigitalClock() : CClockWindow(0) {}
};
struct AnalogClock : CClockWindow {
    AnalogClock() : CClockWindow(1) {}
};

void refresh(CToolWindow* w, int game) {
    if (w) w->Refresh(game);
}

} // namespace

// The table is built once, on the first call. Its functions hold references to the registry
// pointers, not their values, so an entry built while a window is closed still finds it after it
// opens. The numbers in an entry are client width, client height and icon.
const std::vector<ToolWindowEntry>& toolWindowEntries() {
    // Icons: 155 the move lists and texts, 133 the engine's windows, 152
    // and 122 the digital and analog clocks, 120 the captured pieces.
    static const std::vector<ToolWindowEntry> entries{
        toolWindowEntry<CMoveListWindow>("Move list", g_moveListWindow, 230, 320, 155),
        toolWindowEntry<CPgnMoveListWindow>("PGN move list", g_pgnMoveListWindow, 330, 320, 155),
        toolWindowEntry<CLegalMovesWindow>("Legal moves", g_legalMovesWindow, 230, 300, 155),
        toolWindowEntry<CReflexionDialog>("Thinking", g_thinkingWindow, 600, 300, 133),
        toolWindowEntry<DigitalClock>("Digital clock", g_digitalClockWindow, 240, 100, 152),
        toolWindowEntry<AnalogClock>("Analog clock", g_analogClockWindow, 240, 150, 122),
        toolWindowEntry<CMiniClockDialog>("Mini Clock", g_miniClockWindow, 220, 60, 152),
        toolWindowEntry<CAnalyseWindow>("Analyse window", g_analyseWindow, 520, 260, 155),
        toolWindowEntry<CCommentWindow>("Comment", g_commentWindow, 320, 160, 155),
        toolWindowEntry<CDebugWindow>("Fenêtre Debug", g_debugWindow, 420, 220, 155),
        toolWindowEntry<CCapture2D>("Captured pieces", g_captured2DWindow, 220, 160, 120),
        toolWindowEntry<CStatisticsWindow>("Statistics", g_statisticsWindow, 280, 200, 133),
    };
    return entries;
}

void ToolWindowsHost::refreshMoveList(int game) { refresh(g_moveListWindow, game); }
void ToolWindowsHost::refreshLegalMoves(int game) { refresh(g_legalMovesWindow, game); }
void ToolWindowsHost::refreshPgnMoveList(int game) { refresh(g_pgnMoveListWindow, game); }
namespace {
CReflexionDialog* thinking() {
    // The cast is unchecked: the pointer must hold nothing but a CReflexionDialog. Null stays
    // null, which is why the callers test the result.
    return static_cast<CReflexionDialog*>(g_thinkingWindow);
}
} // namespace

void ToolWindowsHost::refreshThinking() {
    if (thinking()) thinking()->RefreshThinkingWindow();
}
void ToolWindowsHost::clearThinkingMove() {
    if (thinking()) thinking()->ClearCurrentMove();
}
void ToolWindowsHost::clearThinkingSearch() {
    if (thinking()) thinking()->ClearSearchInfo();
}
void ToolWindowsHost::updateThinkingTitle() {
    if (thinking()) thinking()->UpdateTitle();
}
void ToolWindowsHost::appendDebugText(const std::string& text) {
    // Relies on this pointer holding nothing but a CDebugWindow, as the cast does not check it.
    if (g_debugWindow) static_cast<CDebugWindow*>(g_debugWindow)->AppendText(text);
}
void ToolWindowsHost::showAnalysisReport(int game) {
    refresh(g_analyseWindow, game);
}
void ToolWindowsHost::refreshStatistics(int game) {
    refresh(g_statisticsWindow, game);
}
void ToolWindowsHost::refreshCaptured() {
    if (g_captured2DWindow) g_captured2DWindow->update();
}
void ToolWindowsHost::refreshClocks() {
    // The call names no game, so the clocks are refreshed for the current one.
    for (CToolWindow* w : {g_digitalClockWindow, g_analogClockWindow, g_miniClockWindow})
        if (w) w->Refresh(g_currentGame);
}
bool ToolWindowsHost::commentWindowOpen() { return g_commentWindow != nullptr; }
std::string ToolWindowsHost::commentText() {
    // A closed window also gives an empty text; commentWindowOpen tells that apart from an empty
    // comment.
    return g_commentWindow ? static_cast<CCommentWindow*>(g_commentWindow)->Text() : std::string();
}
void ToolWindowsHost::setCommentText(const std::string& text) {
    if (g_commentWindow) static_cast<CCommentWindow*>(g_commentWindow)->SetText(text);
}
void ToolWindowsHost::showHashSize(int kilobytes) {
    // Stored before the window test, so that a size reported while the thinking window is closed
    // is not lost.
    hashKilobytes_ = kilobytes;
    if (thinking()) thinking()->ShowHashSize(kilobytes);
}

// The flag for an active 3D view is ignored. Move list, legal moves, mini clock and statistics are
// not touched here and need their own calls.
void ToolWindowsHost::refreshCurrentGameViews(bool) {
    updateThinkingTitle();
    for (CToolWindow* w :
         {g_digitalClockWindow, g_analogClockWindow, g_analyseWindow, g_commentWindow, g_captured2DWindow}) {
        if (!w) continue;
        // The language is applied first so that the refresh already works with the new texts.
        w->ApplyLanguage();
        w->Refresh(g_currentGame);
    }
    if (g_pgnMoveListWindow) {
        // This window gets a new title in place of the language call used for the others.
        g_pgnMoveListWindow->UpdateTitle();
        g_pgnMoveListWindow->Refresh(g_currentGame);
    }
}

void InstallToolWindows() {
    // Static because the model keeps a bare pointer to it; a repeated call installs the same
    // object again.
    static ToolWindowsHost tools;
    pm::host().tools = &tools;
}
