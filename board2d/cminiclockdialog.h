#pragma once
// A small window of four texts: each side's clock and the time of its
// current or last move, the side at the top of the board on top.
#include "board2d/ctoolwindow.h"

class QLabel;

class CMiniClockDialog : public CToolWindow {
public:
    CMiniClockDialog();
    void ApplyLanguage() override;
    void Update(int game, bool flipped);
    void OnSecond() override;
    void Refresh(int) override { OnSecond(); }
    void OnCommand(int command);
    // 0 upper clock, 1 lower clock, 2 upper move time, 3 lower move time.
    std::string Text(int field) const;

protected:
    void OnCreate() override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QLabel* fields_[4] = {};
};

extern CToolWindow* g_miniClockWindow;
