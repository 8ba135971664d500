/*
 * Shows both sides' clock times and move times as four labels, with the side at the top of the
 * board in the upper row. OnCreate builds the labels, and Update fills them from the game's clock
 * whenever a second passes or a refresh is asked for. The context menu sends its two commands,
 * pause and time correction, through OnCommand.
 */
#include "board2d/cminiclockdialog.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>

#include "board2d/cclockwindow.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_miniClockWindow = nullptr;

CMiniClockDialog::CMiniClockDialog() : CToolWindow(&g_miniClockWindow, "Mini Clock") {}

void CMiniClockDialog::OnCreate() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    const char* initial[4] = {"00:00:00", "00:00:00", "00:00", "00:00"};
    for (int i = 0; i < 4; ++i) {
        fields_[i] = new QLabel(QString::fromLatin1(initial[i]), this);
        // Fields run down the columns: 0 and 1 are the clocks on the left, 2 and 3 the move times
        // on the right. Update relies on this order.
        grid->addWidget(fields_[i], i % 2, i / 2);
    }
}

void CMiniClockDialog::ApplyLanguage() {
    setWindowTitle(QString::fromStdString(ToolText(119)));
}

std::string CMiniClockDialog::Text(int field) const {
    // Gives an empty text before OnCreate has made the labels.
    return fields_[field] ? fields_[field]->text().toStdString() : std::string();
}

void CMiniClockDialog::Update(int game, bool flipped) {
    // The labels are created together, so testing the first one is enough.
    if (!IsGame(game) || !fields_[0]) return;
    const CChessClock& c = g_games[game]->clock;
    // Side 1 is on top unless the board is flipped; 1 - upper then gives the other side.
    const int upper = flipped ? 0 : 1, lower = 1 - upper;
    std::string t;
    c.FormatTime(upper, t);
    fields_[0]->setText(QString::fromStdString(t));
    c.FormatTime(lower, t);
    fields_[1]->setText(QString::fromStdString(t));
    c.FormatMoveTime(upper, t, false);
    fields_[2]->setText(QString::fromStdString(t));
    c.FormatMoveTime(lower, t, false);
    fields_[3]->setText(QString::fromStdString(t));
}

void CMiniClockDialog::OnSecond() {
    Update(g_currentGame, CurrentBoardFlipped());
}

void CMiniClockDialog::OnCommand(int command) {
    if (command == 100) {
        const ToolWindowShell& sh = toolWindowShell();
        // The correction is a callback of the shell and may be unset, in which case the command
        // does nothing.
        if (IsGame(g_currentGame) && sh.correctTime) sh.correctTime(g_currentGame);
    } else if (command == 101) {
        ToggleCurrentClockPause();
    }
}

void CMiniClockDialog::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* pause = menu.addAction(QString::fromStdString(ToolText(200)));
    pause->setCheckable(true);
    // The tick is read from the clock as the menu opens, so it also shows a pause made elsewhere.
    // HasCurrentGame comes first to keep the index valid.
    pause->setChecked(HasCurrentGame() && g_games[g_currentGame]->clock.paused);
    QObject::connect(pause, &QAction::triggered, [this] { OnCommand(101); });
    QObject::connect(menu.addAction(QString::fromStdString(ToolText(91))), &QAction::triggered,
                     [this] { OnCommand(100); });
    pm::ui::execPopupMenu(menu, e->globalPos() - QPoint(menu.sizeHint().width() / 2, 0));
}
