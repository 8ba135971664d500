#pragma once
// The game score of the current game, one move pair a line, white up to the
// current move and grey after it; a click goes to the clicked move.
#include "board2d/cclickrichedit.h"
#include "board2d/ctoolwindow.h"

class CMoveListWindow : public CRichEditToolWindow {
public:
    CMoveListWindow();
    void ApplyLanguage() override;
    void Refresh(int game) override;
    // A click at a pane position: goes to that move.
    void OnLButtonDown(QPoint at);
    void OnCommand(int command);

protected:
    void OnPaneCreated() override;

private:
    void showMenu(QPoint at);
};

extern CToolWindow* g_moveListWindow;
