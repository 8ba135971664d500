/*
 * Draws the current game's clock either as digits or as two dials, and keeps the drawing up to
 * date at little cost. paint reads both sides' times, records them in lastUpper_ and lastLower_
 * and draws them; the one-second tick compares fresh times with these records and repaints only
 * the half that differs. Menu commands switch the display, pause the clock or hand time correction
 * to the shell.
 */
#include "board2d/cclockwindow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include "board2d/cechiquierwindow.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_digitalClockWindow = nullptr;
CToolWindow* g_analogClockWindow = nullptr;

ClockTime CurrentClockTime(int side, bool dial) {
    ClockTime t;
    if (!HasCurrentGame()) return t;
    const CChessClock& c = g_games[g_currentGame]->clock;
    if (dial)
        c.SplitDialTime(side, t.hours, t.minutes, t.seconds);
    else
        c.SplitTime(side, t.hours, t.minutes, t.seconds);
    return t;
}

bool CurrentBoardFlipped() {
    // The cast gives null for a window of another class, which then counts as not flipped.
    auto* w = IsBoard2D(g_current2D) ? dynamic_cast<CEchiquierWindow*>(g_boards2D[g_current2D]) : nullptr;
    return w && w->IsFlipped();
}

void ToggleCurrentClockPause() {
    if (!HasCurrentGame()) return;
    CChessClock& c = g_games[g_currentGame]->clock;
    if (c.paused)
        c.Resume();
    else
        c.Pause();
}

// The kind fixes the registry pointer for the window's life, but only the starting display:
// commands 100 and 101 change display_ later, so the window registered as digital may show dials.
// The kind must be 0 or 1, since some tests look for exactly 1.
CClockWindow::CClockWindow(int kind)
    : CToolWindow(kind ? &g_analogClockWindow : &g_digitalClockWindow, kind ? "Analog clock" : "Digital clock"),
      display_(kind) {
    setMinimumSize(120, 80);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CClockWindow::ApplyLanguage() {
    std::string title = ToolText(74);
    if (HasCurrentGame()) title += " : " + GameNumberText(g_currentGame);
    setWindowTitle(QString::fromStdString(title));
}

void CClockWindow::paint(QPainter& p) {
    const bool f = CurrentBoardFlipped();
    if (display_ == 0) {
        // Side 1 is on top of an unflipped board and side 0 on top of a flipped one. The dials
        // below ignore the flip and keep side 1 first.
        lastUpper_ = CurrentClockTime(f ? 0 : 1, false);
        lastLower_ = CurrentClockTime(f ? 1 : 0, false);
        DrawDigitalClock(p, width(), height(), lastUpper_, lastLower_, f);
    } else {
        lastUpper_ = CurrentClockTime(1, true);
        lastLower_ = CurrentClockTime(0, true);
        DrawAnalogDial(p, width(), height(), true, lastUpper_);
        DrawAnalogDial(p, width(), height(), false, lastLower_);
    }
}

void CClockWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, display_ == 1);
    paint(p);
}

QImage CClockWindow::Picture() {
    QImage img(size(), QImage::Format_RGB32);
    QPainter p(&img);
    // paint leaves the render hints alone, so each caller sets antialiasing on its own painter.
    p.setRenderHint(QPainter::Antialiasing, display_ == 1);
    paint(p);
    return img;
}

void CClockWindow::Redraw(bool forced) {
    if (forced) {
        update();
        return;
    }
    // The one-second tick repaints only a changed row or dial.
    const bool f = CurrentBoardFlipped();
    const bool dial = display_ == 1;
    // The choice of side and time kind must match paint, or the comparison would set one side's
    // time against the other's and repaint at the wrong moments.
    const ClockTime upper = CurrentClockTime(dial ? 1 : (f ? 0 : 1), dial);
    const ClockTime lower = CurrentClockTime(dial ? 0 : (f ? 1 : 0), dial);
    auto differs = [](const ClockTime& a, const ClockTime& b) {
        return a.hours != b.hours || a.minutes != b.minutes || a.seconds != b.seconds;
    };
    if (differs(upper, lastUpper_))
        update(dial ? QRect(0, 0, width() / 2, height()) : QRect(0, 0, width(), height() / 2));
    // The second half takes the rest after integer division, so an odd size leaves no gap: a width
    // of 121 gives 60 pixels on the left and 61 on the right.
    if (differs(lower, lastLower_))
        update(dial ? QRect(width() / 2, 0, width() - width() / 2, height())
                    : QRect(0, height() / 2, width(), height() - height() / 2));
}

void CClockWindow::OnCommand(int command) {
    switch (command) {
    case 100:
    case 101:
        // The whole window is repainted, because the recorded times belong to the display just
        // left and both halves change shape.
        display_ = command == 100 ? 1 : 0;
        update();
        break;
    case 102: {
        const ToolWindowShell& sh = toolWindowShell();
        // The correction is an optional callback of the shell, so it is tested before the call.
        if (HasCurrentGame() && sh.correctTime) sh.correctTime(g_currentGame);
        break;
    }
    case 103: ToggleCurrentClockPause(); break;
    default: break;
    }
}

void CClockWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    auto add = [&](int row, int command, bool ticked) {
        QAction* a = menu.addAction(QString::fromStdString(ToolText(row)));
        a->setCheckable(command == 103);
        a->setChecked(ticked);
        QObject::connect(a, &QAction::triggered, [this, command] { OnCommand(command); });
    };
    add(89, 100, false);
    add(90, 101, false);
    menu.addSeparator();
    add(200, 103, HasCurrentGame() && g_games[g_currentGame]->clock.paused);
    add(91, 102, false);
    pm::ui::execPopupMenu(menu, e->globalPos() - QPoint(menu.sizeHint().width() / 2, 0));
}
