#pragma once
// The tool windows of this library as the game model and the frame reach
// them: the model's refresh calls, and for each kind its frame operations
// under its "Windows placement" key.
#include <functional>
#include <string>
#include <vector>

#include "board2d/ctoolwindow.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/hostservices.h"

struct ToolWindowEntry {
    std::string placementKey;
    std::function<bool()> exists;
    std::function<void()> open, savePlacement, destroy, applyLanguage, refresh;
};
// One entry per kind built here.
const std::vector<ToolWindowEntry>& toolWindowEntries();

// The frame's operations on the window of type W behind one registry
// pointer; width and height are the client size a new window opens at, icon
// the resource of its window icon.
template <typename W>
ToolWindowEntry toolWindowEntry(const char* key, CToolWindow*& pointer, int width, int height, int icon) {
    ToolWindowEntry e;
    e.placementKey = key;
    e.exists = [&pointer] { return pointer != nullptr; };
    e.open = [&pointer, width, height, icon] {
        if (pointer) {
            pointer->ShowNormalAndActivate();
            return;
        }
        const ToolWindowShell& sh = toolWindowShell();
        auto* w = new W;
        w->SetIconResource(icon);
        w->Create(sh.owner ? sh.owner() : nullptr, width, height);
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

// The model's calls, passed to the windows that are open.
class ToolWindowsHost : public pm::IToolWindows {
public:
    void refreshMoveList(int game) override;
    void refreshLegalMoves(int game) override;
    void refreshPgnMoveList(int game) override;
    void refreshThinking() override;
    void clearThinkingMove() override;
    void clearThinkingSearch() override;
    void updateThinkingTitle() override;
    void appendDebugText(const std::string& text) override;
    void showAnalysisReport(int game) override;
    void refreshStatistics(int game) override;
    void refreshCaptured() override;
    void refreshClocks() override;
    bool commentWindowOpen() override;
    std::string commentText() override;
    void setCommentText(const std::string& text) override;
    void showHashSize(int kilobytes) override;
    void refreshCurrentGameViews(bool active3D) override;
    // The last size reported, shown by a thinking window opened later.
    static int hashKilobytes() { return hashKilobytes_; }

private:
    static inline int hashKilobytes_ = 0;
};

// Installs the host as the model's tool windows.
void InstallToolWindows();
