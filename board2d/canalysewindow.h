#pragma once
// The report of the current game's analysis.
#include "board2d/cclickrichedit.h"
#include "board2d/ctoolwindow.h"

class CAnalyseWindow : public CRichEditToolWindow {
public:
    CAnalyseWindow();
    void ApplyLanguage() override;
    void Refresh(int game) override { ShowReport(game); }
    void ShowReport(int game);
    void OnCommand(int command);

protected:
    void OnPaneCreated() override;
};

// A rich-text tool window's title: a row, then " : " and the game number
// when there is a current game (or only then, when required).
std::string GameTitle(int row, bool emptyWithoutGame);

extern CToolWindow* g_analyseWindow;
