/*
 * Adds the 3D captured pieces and clock windows to the frame's table of tool windows and to the
 * model's refresh calls. The table entries reuse the common window operations but also save the
 * view. For the model, a host object stands in front of the one installed before: it passes each
 * call on, then refreshes the 3D windows where captured men, clocks or the current game are
 * concerned. It has to be installed after the host it is meant to pass calls to.
 */
#include "board3d/tool3dwindows.h"

#include "board2d/toolwindowshell.h"
#include "board3d/ccapture3d.h"
#include "board3d/cclock3d.h"
#include "gamestate/registries.h"

namespace {

// The cast is unchecked; it holds because the entry table ties this pointer to the same class.
CCapture3D* capture() { return static_cast<CCapture3D*>(g_pCapture3D); }
CClock3D* clock3D() { return static_cast<CClock3D*>(g_pClock3D); }

// A 3D tool window keeps its view beside its placement.
template <typename W>
ToolWindowEntry entry(const char* key, CToolWindow*& pointer, int width, int height, int icon) {
    ToolWindowEntry e = toolWindowEntry<W>(key, pointer, width, height, icon);
    // The lambda refers to the global pointer itself, not to its value now, so it finds a window
    // opened after the table was built and skips one that is absent.
    e.savePlacement = [&pointer] {
        if (!pointer) return;
        pointer->SavePlacement();
        static_cast<W*>(pointer)->SaveView();
    };
    e.destroy = [&pointer] {
        if (!pointer) return;
        // The view is saved while the window still exists; after the delete there is nothing to
        // read it from.
        static_cast<W*>(pointer)->SaveView();
        delete pointer;
    };
    return e;
}

// The model's calls: the windows installed before, then the 3D ones.
class Tool3DWindowsHost : public pm::IToolWindows {
public:
    void setNext(pm::IToolWindows* next) { next_ = next; }
    // With no earlier host these forwarded calls do nothing, and the queries further down answer
    // false or an empty text.
    void refreshMoveList(int game) override { if (next_) next_->refreshMoveList(game); }
    void refreshLegalMoves(int game) override { if (next_) next_->refreshLegalMoves(game); }
    void refreshPgnMoveList(int game) override { if (next_) next_->refreshPgnMoveList(game); }
    void refreshThinking() override { if (next_) next_->refreshThinking(); }
    void clearThinkingMove() override { if (next_) next_->clearThinkingMove(); }
    void clearThinkingSearch() override { if (next_) next_->clearThinkingSearch(); }
    void updateThinkingTitle() override { if (next_) next_->updateThinkingTitle(); }
    void appendDebugText(const std::string& text) override { if (next_) next_->appendDebugText(text); }
    void showAnalysisReport(int game) override { if (next_) next_->showAnalysisReport(game); }
    void refreshStatistics(int game) override { if (next_) next_->refreshStatistics(game); }
    void refreshCaptured() override {
        if (next_) next_->refreshCaptured();
        // Asked for at the time of the call, since the window may be opened or closed between two
        // refreshes.
        if (capture()) capture()->Refresh(g_currentGame);
    }
    void refreshClocks() override {
        if (next_) next_->refreshClocks();
        if (clock3D()) clock3D()->UpdateHands();
    }
    bool commentWindowOpen() override { return next_ && next_->commentWindowOpen(); }
    std::string commentText() override { return next_ ? next_->commentText() : std::string(); }
    void setCommentText(const std::string& text) override { if (next_) next_->setCommentText(text); }
    void showHashSize(int kilobytes) override { if (next_) next_->showHashSize(kilobytes); }
    void refreshCurrentGameViews(bool active3D) override {
        if (next_) next_->refreshCurrentGameViews(active3D);
        // A change of the current game affects titles as well as contents, so both are renewed
        // here, unlike in the narrower refreshes above.
        if (capture()) {
            capture()->UpdateTitle();
            capture()->Refresh(g_currentGame);
        }
        if (clock3D()) {
            clock3D()->UpdateTitle();
            clock3D()->UpdateHands();
        }
    }

private:
    pm::IToolWindows* next_ = nullptr;
};

} // namespace

const std::vector<ToolWindowEntry>& tool3DWindowEntries() {
    static const std::vector<ToolWindowEntry> entries{
        entry<CCapture3D>("3D Captured pieces", g_pCapture3D, 400, 120, 120),
        entry<CClock3D>("Clock 3D", g_pClock3D, CClock3D::kOpeningWidth, CClock3D::kOpeningHeight, 122),
    };
    return entries;
}

void InstallTool3DWindows() {
    static Tool3DWindowsHost host;
    // A second installation would make the host its own successor, and the first forwarded call
    // would then recurse without end.
    if (pm::host().tools == &host) return;
    // The earlier host must be taken over before the next line replaces it. The static object
    // outlives this call, as the model keeps its address.
    host.setNext(pm::host().tools);
    pm::host().tools = &host;
}
