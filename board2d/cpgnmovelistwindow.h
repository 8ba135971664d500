#pragma once
// The current game as PGN text with its variations and comments; a click on
// a move goes to it, the click that activates the window excepted.
#include "board2d/cclickrichedit.h"
#include "board2d/ctoolwindow.h"

class CPgnMoveListWindow : public CRichEditToolWindow {
public:
    CPgnMoveListWindow();
    void ApplyLanguage() override;
    void UpdateTitle() override { ApplyLanguage(); }
    void Refresh(int game) override;
    // A click after the pane has placed its caret.
    void OnLButtonDown();
    void OnActivate() { clickArmed_ = 0; }
    void OnCommand(int command);

protected:
    void OnPaneCreated() override;
    bool event(QEvent* e) override;

private:
    void showMenu(QPoint at);
    int clickArmed_ = 0;
    size_t movesStart_ = 0;
};

extern CToolWindow* g_pgnMoveListWindow;
