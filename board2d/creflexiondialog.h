#pragma once
// What the engine does for one game: players and clocks, the time left for
// the search, the best line, the current iteration, the opening, the node
// count, the hash-table size and the earlier best lines.
#include "board2d/ctoolwindow.h"

class QLabel;
class QListWidget;
class QPushButton;

class CReflexionDialog : public CToolWindow {
public:
    CReflexionDialog();
    void ApplyLanguage() override;
    void UpdateTitle() override;
    void Refresh(int) override { RefreshThinkingWindow(); }
    void RefreshThinkingWindow();
    void ShowHashSize(int kilobytes);
    void ClearCurrentMove();
    void ClearSearchInfo();
    // Menu commands 100 to 103 and the "Best" and "Previous" buttons.
    static constexpr int kBestButton = 1017, kPreviousButton = 1018;
    void OnCommand(int command);
    void OnSecond() override { RefreshThinkingWindow(); }
    int FollowedGameNumber() const { return followed_; }
    // The shown texts by the control ids of the layout.
    std::string FieldText(int id) const;
    QListWidget* History() { return history_; }

protected:
    void OnCreate() override;

private:
    void showMenu(QPoint at);
    QLabel* label(int id);
    int followed_ = -1;
    int titleState_ = -1;
    QLabel* fields_[64] = {};
    QPushButton *best_ = nullptr, *previous_ = nullptr, *hash_ = nullptr;
    QListWidget* history_ = nullptr;
};

extern CToolWindow* g_thinkingWindow;
