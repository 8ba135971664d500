/*
 * Shows the engine's work on one followed game and offers commands on it. OnCreate builds the
 * widgets, ApplyLanguage fills in the fixed texts, and RefreshThinkingWindow, run each second and
 * on every Refresh, fills in the changing ones. Buttons and menu entries, except the hash button,
 * meet in OnCommand, which reads the moves to replay back from the displayed text. followed_ names
 * the game shown and is changed only in UpdateTitle, so a refresh calls that first when another
 * game is to be followed.
 */
#include "board2d/creflexiondialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "board2d/cechiquierwindow.h"
#include "board2d/thinkingtexts.h"
#include "board2d/toolwindows.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_thinkingWindow = nullptr;

namespace {

// Control ids of the fields, as offsets into the window's table.
enum Field : int {
    // Each value is the control id less 1000: BEST_LINE, 34, is read from outside as
    // FieldText(1034). Values must stay below 64, the size of fields_.
    UPPER_PLAYER = 15, LOWER_PLAYER = 16, UPPER_CLOCK = 2, LOWER_CLOCK = 3, UPPER_MOVE = 4, LOWER_MOVE = 5,
    TIME_LEFT = 26, HASH_SIZE = 39, NODES_LABEL = 28, NODES = 42, BEST_DEPTH = 33, BEST_SCORE = 32,
    BEST_TIME = 31, BEST_LINE = 34, CURRENT_LABEL = 19, CURRENT_DEPTH = 35, CURRENT_LINE = 36,
    OPENING_LABEL = 20, OPENING = 37,
};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

CReflexionDialog::CReflexionDialog() : CToolWindow(&g_thinkingWindow, "Thinking") {}

// Creates the label on first use, so layout code and later updates get the same object for an id.
// The id is the table offset, not the full control id.
QLabel* CReflexionDialog::label(int id) {
    if (!fields_[id]) fields_[id] = new QLabel(this);
    return fields_[id];
}

// Takes the full control id, such as 1034 for offset 34. An id outside the table, or one whose
// label was not created, gives an empty string.
std::string CReflexionDialog::FieldText(int id) const {
    const int at = id - 1000;
    return at >= 0 && at < 64 && fields_[at] ? fields_[at]->text().toStdString() : std::string();
}

void CReflexionDialog::OnCreate() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 10, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    best_ = new QPushButton(this);
    previous_ = new QPushButton(this);
    hash_ = new QPushButton(this);
    history_ = new QListWidget(this);
    // The second row is one field shorter: the time left in the first row has no counterpart below
    // it.
    const Field row0[] = {UPPER_PLAYER, UPPER_CLOCK, UPPER_MOVE, TIME_LEFT};
    const Field row1[] = {LOWER_PLAYER, LOWER_CLOCK, LOWER_MOVE};
    for (int c = 0; c < 4; ++c) grid->addWidget(label(row0[c]), 0, c);
    for (int c = 0; c < 3; ++c) grid->addWidget(label(row1[c]), 1, c);
    grid->addWidget(hash_, 0, 4);
    grid->addWidget(label(HASH_SIZE), 0, 5, Qt::AlignRight);
    grid->addWidget(label(NODES_LABEL), 1, 4);
    grid->addWidget(label(NODES), 1, 5, Qt::AlignRight);
    grid->addWidget(best_, 2, 0);
    grid->addWidget(label(BEST_DEPTH), 2, 1);
    grid->addWidget(label(BEST_SCORE), 2, 2);
    grid->addWidget(label(BEST_TIME), 2, 3);
    grid->addWidget(label(BEST_LINE), 2, 4, 1, 2);
    grid->addWidget(label(CURRENT_LABEL), 3, 0);
    grid->addWidget(label(CURRENT_DEPTH), 3, 1);
    grid->addWidget(label(CURRENT_LINE), 3, 2, 1, 4);
    grid->addWidget(label(OPENING_LABEL), 4, 0);
    grid->addWidget(label(OPENING), 4, 1, 1, 5);
    grid->addWidget(previous_, 5, 0, Qt::AlignTop);
    grid->addWidget(history_, 5, 1, 1, 5);
    // Spare room goes to the last column and the history row, so long lines and the list grow with
    // the window.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(5, 1);
    label(CURRENT_DEPTH)->setText(QStringLiteral("0"));
    QObject::connect(best_, &QPushButton::clicked, [this] { OnCommand(kBestButton); });
    QObject::connect(previous_, &QPushButton::clicked, [this] { OnCommand(kPreviousButton); });
    QObject::connect(hash_, &QPushButton::clicked, [this] {
        const ToolWindowShell& sh = toolWindowShell();
        if (sh.openHashDialog) sh.openHashDialog();
        // Takes the keyboard focus back from the button.
        setFocus();
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(this, &QWidget::customContextMenuRequested, [this](QPoint p) { showMenu(p); });
    // The texts need all the widgets to exist, and the minimum size is taken last because the size
    // hint depends on those texts.
    ApplyLanguage();
    ShowHashSize(ToolWindowsHost::hashKilobytes());
    setMinimumSize(sizeHint().expandedTo(QSize(438, 170)));
}

void CReflexionDialog::ApplyLanguage() {
    // Before OnCreate there are no buttons to label; best_ stands for all of them here.
    if (!best_) return;
    best_->setText(q(ToolText(14)));
    label(CURRENT_LABEL)->setText(q(ToolText(15)));
    label(OPENING_LABEL)->setText(q(ToolText(16)));
    previous_->setText(q(ToolText(17)));
    label(NODES_LABEL)->setText(q(ToolText(18)));
    hash_->setText(q(ToolText(260)));
    UpdateTitle();
}

// Stores the followed game and the controller state the title was made for. RefreshThinkingWindow
// compares against both to tell when the title is out of date.
void CReflexionDialog::UpdateTitle() {
    followed_ = FollowedGame(followed_, ToolValue(ToolSetting::ThinkingAccorded) == 1);
    setWindowTitle(q(ThinkingTitle(followed_)));
    titleState_ = Controleur().state;
}

void CReflexionDialog::ShowHashSize(int kilobytes) {
    label(HASH_SIZE)->setText(q(std::to_string(kilobytes) + " KB"));
}

void CReflexionDialog::ClearCurrentMove() {
    label(CURRENT_DEPTH)->setText(QStringLiteral("0"));
    label(CURRENT_LINE)->clear();
}

// Empties only the best-line fields; the history list keeps its entries.
void CReflexionDialog::ClearSearchInfo() {
    label(BEST_DEPTH)->setText(QStringLiteral("0"));
    label(BEST_LINE)->clear();
    label(BEST_SCORE)->clear();
    label(BEST_TIME)->clear();
}

// Copies the state of the followed game into the fields. Live search values are used only while
// the controller computes this game; otherwise the values stored in the game are shown.
void CReflexionDialog::RefreshThinkingWindow() {
    if (!ready_) return;
    const int followed = FollowedGame(followed_, ToolValue(ToolSetting::ThinkingAccorded) == 1);
    // UpdateTitle also sets followed_, so the code below already works with the new game.
    if (followed != followed_) UpdateTitle();
    // Without a valid game the fields get placeholders, and the return keeps g_games from being
    // indexed with a bad number.
    if (!IsGame(followed_)) {
        label(UPPER_PLAYER)->setText(q(ToolText(156)));
        label(LOWER_PLAYER)->setText(q(ToolText(156)));
        for (Field f : {UPPER_CLOCK, LOWER_CLOCK, UPPER_MOVE, LOWER_MOVE, TIME_LEFT})
            label(f)->setText(QStringLiteral("00:00:00"));
        history_->clear();
        return;
    }
    CPartie& g = *g_games[followed_];
    CControleur& c = Controleur();
    const bool computed = c.Computes(followed_);
    // Players and clocks: the upper field is the side at the top of the current board.
    auto* board = IsBoard2D(g_current2D) ? dynamic_cast<CEchiquierWindow*>(g_boards2D[g_current2D]) : nullptr;
    // Side 0 is at the top of a flipped board, side 1 otherwise; having no 2D board counts as not
    // flipped. The lower fields take 1 - top.
    const int top = board && board->IsFlipped() ? 0 : 1;
    std::string t;
    label(UPPER_PLAYER)->setText(q(ThinkingPlayer(g, top)));
    label(LOWER_PLAYER)->setText(q(ThinkingPlayer(g, 1 - top)));
    g.clock.FormatTime(top, t);
    label(UPPER_CLOCK)->setText(q(t));
    g.clock.FormatTime(1 - top, t);
    label(LOWER_CLOCK)->setText(q(t));
    g.clock.FormatMoveTime(top, t, true);
    label(UPPER_MOVE)->setText(q(t));
    g.clock.FormatMoveTime(1 - top, t, true);
    label(LOWER_MOVE)->setText(q(t));
    // The iteration under way.
    if (computed) {
        // The display counts one more than the controller's depth: 7 is shown as 8.
        label(CURRENT_DEPTH)->setText(QString::number(c.GetSearchDepth() + 1));
        c.FormatPrincipalVariation(t);
        label(CURRENT_LINE)->setText(q(t));
    } else {
        ClearCurrentMove();
    }
    // The opening the game's moves reached; a save takes its code when the game has no ECO tag.
    label(OPENING)->setText(g.openingName.size() > 2 && g.openingName[2] == 'N' ? QString() : q(g.openingName));
    CarryNodeCounter();
    // The live count comes in two parts, high and low. A game not being computed shows its own
    // stored count with a high part of 0.
    label(NODES)->setText(q(computed ? NodeCountText(NodeCntHigh, NodeCnt) : NodeCountText(0, g.statNodes)));
    label(TIME_LEFT)->setText(q(c.state == CS_SEARCH && computed
                                    ? SearchTimeLeftText(TempsAlloue, TempsSupplementaire, TempsEcoule)
                                    : std::string("00:00:00")));
    // The best line and history are rebuilt only when the game flags new thinking, and the flag is
    // then cleared. Rebuilding on every refresh would drop the selection in the list, which the
    // previous-line button needs.
    if (g.thinkingRefresh) {
        label(BEST_DEPTH)->setText(QString::number(g.lastDepth));
        label(BEST_LINE)->setText(q(g.lastThinkingLine));
        label(BEST_SCORE)->setText(q(ScoreText(g.lastScore)));
        label(BEST_TIME)->setText(q(g.lastThinkingTime));
        // Repainting is held back while the list is empty and refilling, which avoids flicker.
        history_->setUpdatesEnabled(false);
        history_->clear();
        for (const std::string& line : ThinkingHistory(g)) history_->addItem(q(line));
        history_->setUpdatesEnabled(true);
        g.thinkingRefresh = 0;
    }
    // The computed game changes apart from the state (it is let go once the
    // queue has run): the title follows both.
    if (c.state != titleState_ || windowTitle() != q(ThinkingTitle(followed_))) UpdateTitle();
}

void CReflexionDialog::OnCommand(int command) {
    const ToolWindowShell& sh = toolWindowShell();
    setFocus();
    switch (command) {
    case kBestButton: {
        // The line is read from its label, so what is replayed is what is shown, cut to 200 bytes.
        // An empty line does nothing.
        const std::string line = FieldText(1034).substr(0, 200);
        if (IsGame(followed_) && !line.empty() && sh.replayLine) sh.replayLine(followed_, line);
        break;
    }
    case kPreviousButton: {
        QListWidgetItem* item = history_->currentItem();
        if (!IsGame(followed_) || !item) break;
        // Depth, score and time come before the moves.
        const std::string entry = item->text().toStdString();
        // Each pass skips blanks and then one word. For "12 +0.35 00:05 e4 e5" the position goes
        // 0, 2, 8, 14, and the step after the loop moves it to 15, leaving "e4 e5".
        size_t at = 0;
        for (int field = 0; field < 3 && at < entry.size(); ++field) {
            at = entry.find_first_not_of(' ', at);
            at = at == std::string::npos ? entry.size() : entry.find(' ', at);
            if (at == std::string::npos) at = entry.size();
        }
        // An entry with no moves gives npos here; the minimum turns it into the entry's length,
        // and nothing is replayed.
        at = std::min(entry.find_first_not_of(' ', at), entry.size());
        if (at < entry.size() && sh.replayLine) sh.replayLine(followed_, entry.substr(at));
        break;
    }
    case 100:
        if (IsGame(followed_))
            SetToolValue(ToolSetting::ThinkingAccorded, ToolValue(ToolSetting::ThinkingAccorded) ? 0 : 1);
        break;
    case 101:
        if (IsGame(followed_) && sh.correctTime) sh.correctTime(followed_);
        break;
    case 102:
        if (IsGame(followed_)) QApplication::clipboard()->setText(q(ThinkingLinesText(*g_games[followed_])));
        break;
    case 103:
        // Pausing acts on the current game, which may differ from the followed one; the tick in
        // showMenu reads the same clock.
        if (HasCurrentGame()) {
            CChessClock& clock = g_games[g_currentGame]->clock;
            if (clock.paused)
                clock.Resume();
            else
                clock.Pause();
        }
        break;
    default: break;
    }
}

void CReflexionDialog::showMenu(QPoint at) {
    QMenu menu(this);
    // The command number is captured by value because the lambda's parameters are gone by the time
    // the entry is triggered.
    auto add = [&](int row, int command, bool checkable, bool ticked) {
        QAction* a = menu.addAction(q(ToolText(row)));
        a->setCheckable(checkable);
        a->setChecked(ticked);
        QObject::connect(a, &QAction::triggered, [this, command] { OnCommand(command); });
    };
    add(199, 102, false, false);
    menu.addSeparator();
    // This entry shows the setting by changing its text rather than by a tick.
    add(ToolValue(ToolSetting::ThinkingAccorded) == 1 ? 187 : 188, 100, false, false);
    menu.addSeparator();
    add(200, 103, true, HasCurrentGame() && g_games[g_currentGame]->clock.paused);
    add(91, 101, false, false);
    // The menu is centred under the pointer: a width of 200 moves it 100 to the left.
    pm::ui::execPopupMenu(menu, mapToGlobal(at) - QPoint(menu.sizeHint().width() / 2, 0));
}
