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

QWidget* owner() {
    const ToolWindowShell& sh = toolWindowShell();
    return sh.owner ? sh.owner() : nullptr;
}

struct DigitalClock : CClockWindow {
    DigitalClock() : CClockWindow(0) {}
};
struct AnalogClock : CClockWindow {
    AnalogClock() : CClockWindow(1) {}
};

// The frame's operations on the window behind one registry pointer.
template <typename W>
ToolWindowEntry entry(const char* key, CToolWindow*& pointer, int x, int y, int width, int height) {
    ToolWindowEntry e;
    e.placementKey = key;
    e.exists = [&pointer] { return pointer != nullptr; };
    e.open = [&pointer, x, y, width, height] {
        if (pointer) {
            pointer->ShowNormalAndActivate();
            return;
        }
        (new W)->Create(owner(), x, y, width, height);
    };
    e.savePlacement = [&pointer] {
        if (pointer) pointer->SavePlacement();
    };
    e.destroy = [&pointer] { delete pointer; };
    e.applyLanguage = [&pointer] {
        if (pointer) pointer->ApplyLanguage();
    };
    e.refresh = [&pointer] {
        if (pointer) pointer->OnSecond();
    };
    return e;
}

void refresh(CToolWindow* w, int game) {
    if (w) w->Refresh(game);
}

} // namespace

const std::vector<ToolWindowEntry>& toolWindowEntries() {
    static const std::vector<ToolWindowEntry> entries{
        entry<CMoveListWindow>("Move list", g_moveListWindow, 20, 20, 160, 100),
        entry<CPgnMoveListWindow>("PGN move list", g_pgnMoveListWindow, 10, 10, 200, 100),
        entry<CLegalMovesWindow>("Legal moves", g_legalMovesWindow, 10, 10, 100, 100),
        entry<CReflexionDialog>("Thinking", g_thinkingWindow, 0, 0, 580, 220),
        entry<DigitalClock>("Digital clock", g_digitalClockWindow, 10, 10, 120, 80),
        entry<AnalogClock>("Analog clock", g_analogClockWindow, 10, 10, 120, 80),
        entry<CMiniClockDialog>("Mini Clock", g_miniClockWindow, 10, 10, 150, 50),
        entry<CAnalyseWindow>("Analyse window", g_analyseWindow, 10, 10, 500, 200),
        entry<CCommentWindow>("Comment", g_commentWindow, 10, 10, 200, 100),
        entry<CDebugWindow>("Fenêtre Debug", g_debugWindow, 10, 10, 200, 100),
        entry<CCapture2D>("Captured pieces", g_captured2DWindow, 10, 10, 160, 120),
        entry<CStatisticsWindow>("Statistics", g_statisticsWindow, 10, 10, 260, 200),
    };
    return entries;
}

void ToolWindowsHost::refreshMoveList(int game) { refresh(g_moveListWindow, game); }
void ToolWindowsHost::refreshLegalMoves(int game) { refresh(g_legalMovesWindow, game); }
void ToolWindowsHost::refreshPgnMoveList(int game) { refresh(g_pgnMoveListWindow, game); }
namespace {
CReflexionDialog* thinking() {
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
    for (CToolWindow* w : {g_digitalClockWindow, g_analogClockWindow, g_miniClockWindow})
        if (w) w->Refresh(g_currentGame);
}
bool ToolWindowsHost::commentWindowOpen() { return g_commentWindow != nullptr; }
std::string ToolWindowsHost::commentText() {
    return g_commentWindow ? static_cast<CCommentWindow*>(g_commentWindow)->Text() : std::string();
}
void ToolWindowsHost::setCommentText(const std::string& text) {
    if (g_commentWindow) static_cast<CCommentWindow*>(g_commentWindow)->SetText(text);
}
void ToolWindowsHost::showHashSize(int kilobytes) {
    hashKilobytes_ = kilobytes;
    if (thinking()) thinking()->ShowHashSize(kilobytes);
}

void ToolWindowsHost::refreshCurrentGameViews(bool) {
    updateThinkingTitle();
    for (CToolWindow* w :
         {g_digitalClockWindow, g_analogClockWindow, g_analyseWindow, g_commentWindow, g_captured2DWindow}) {
        if (!w) continue;
        w->ApplyLanguage();
        w->Refresh(g_currentGame);
    }
    if (g_pgnMoveListWindow) {
        g_pgnMoveListWindow->UpdateTitle();
        g_pgnMoveListWindow->Refresh(g_currentGame);
    }
}

void InstallToolWindows() {
    static ToolWindowsHost tools;
    pm::host().tools = &tools;
}
