#pragma once
// The current game's chess clock as seven-segment digits or two dials; the
// side at the top of the board is shown on top (digital) or as its dial.
#include "board2d/clockdrawing.h"
#include "board2d/ctoolwindow.h"

class CClockWindow : public CToolWindow {
public:
    // kind 0 digital, 1 analog: the registry pointer and key of that kind.
    explicit CClockWindow(int kind);
    void ApplyLanguage() override;
    // Forced: everything; else only what changed since the last drawing.
    void Redraw(bool forced);
    void OnSecond() override { Redraw(false); }
    void Refresh(int) override { Redraw(true); }
    void OnCommand(int command);
    int DisplayKind() const { return display_; }
    // The face as it is drawn now.
    QImage Picture();

protected:
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void paint(QPainter& p);
    int display_;
    ClockTime lastUpper_, lastLower_;
};

extern CToolWindow* g_digitalClockWindow;
extern CToolWindow* g_analogClockWindow;

// The clock time of a side of the current game (zeros without one); dial
// times for the analog display.
ClockTime CurrentClockTime(int side, bool dial);
// The flipped flag of the current 2D board; false without one.
bool CurrentBoardFlipped();
// Pauses the current game's clock, or resumes it when paused.
void ToggleCurrentClockPause();
