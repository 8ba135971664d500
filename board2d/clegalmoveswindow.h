#pragma once
// The legal moves of the current position in the notation in use, the
// expected reply marked; a double click plays one on the current board.
#include "board2d/cclickrichedit.h"
#include "board2d/ctoolwindow.h"

class CLegalMovesWindow : public CRichEditToolWindow {
public:
    CLegalMovesWindow();
    void ApplyLanguage() override;
    void Refresh(int game) override;
    void OnLButtonDblClk(QPoint at);
    void OnCommand(int command);

protected:
    void OnPaneCreated() override;

private:
    void showMenu(QPoint at);
};

extern CToolWindow* g_legalMovesWindow;
