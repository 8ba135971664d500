/*
 * Shows the score of the current game and moves the game to a clicked move. A click is turned into
 * a line and a column, the pane's selection tells where the game stands now, and the difference in
 * half-moves is replayed or taken back. Refresh rebuilds the text with its selection, so that
 * selection has to match the game's position for the next click to count correctly. The menu
 * handles marks, copying, scrolling and notation through OnCommand.
 */
#include "board2d/cmovelistwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTextBlock>
#include <cctype>

#include "board2d/movelistwriter.h"
#include "board2d/movewindowmenus.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_moveListWindow = nullptr;

CMoveListWindow::CMoveListWindow() : CRichEditToolWindow(&g_moveListWindow, "Move list") {
    setMinimumSize(160, 100);
    setMaximumWidth(250);
}

void CMoveListWindow::OnPaneCreated() {
    pane_->onLeftDown = [this](QPoint p) { OnLButtonDown(p); };
    pane_->onRightDown = [this](QPoint p) { showMenu(p); };
}

void CMoveListWindow::ApplyLanguage() {
    setWindowTitle(QString::fromStdString(ToolText(109)));
}

void CMoveListWindow::Refresh(int game) {
    if (!pane_ || !IsCurrent(game)) return;
    // With automatic scrolling off, the reader's place is kept; otherwise the pane follows the
    // cursor.
    const bool keepLine = ToolValue(ToolSetting::AutoScroll) == 0;
    const int first = pane_->FirstVisibleLine();
    pane_->setUpdatesEnabled(false);
    const QFontMetrics metrics(pane_->font());
    // The writer gets a way to measure text in the pane's own font.
    MoveListText t = WriteMoveList(*g_games[game], ToolValue(ToolSetting::Notation), [&](const std::string& s) {
        return metrics.horizontalAdvance(QString::fromStdString(s));
    });
    pane_->ShowStyled(t.text);
    if (keepLine)
        pane_->ScrollToLine(first);
    else
        pane_->ensureCursorVisible();
    pane_->setUpdatesEnabled(true);
}

void CMoveListWindow::OnLButtonDown(QPoint at) {
    if (!HasCurrentGame()) return;
    CPartie& g = *g_games[g_currentGame];
    if (!g.userMayMove) return;
    // The clicked line and column: White's move before the line's first tab.
    const QTextCursor hit = pane_->cursorForPosition(at);
    const int line = hit.block().blockNumber();
    // Lines past the listed moves are ignored.
    if (line < 0 || line >= pane_->LineCount()) return;
    const std::string text = pane_->LineText(line);
    if (text.empty()) return;
    const size_t tab = text.find('\t');
    // A line without a tab has just its first column, so a hit there counts as column 0.
    const int column = (tab != std::string::npos && hit.positionInBlock() > static_cast<int>(tab)) ? 1 : 0;
    // Where the game stands: the selected move, or before line 0's White move.
    int currentLine = -1, offset = 1;
    // Without a selection the game stands before its first move. Normally that is half-move 2 * -1
    // + 1 = -1, so White's first move, at 0, is one step away. When Black starts, it is 0, and
    // Black's move, at 1, is one step away.
    if (g.startSide == 1) currentLine = 0, offset = 0; // line 0 opens with White's blank column
    const QTextCursor sel = pane_->textCursor();
    if (sel.hasSelection()) {
        currentLine = pane_->document()->findBlock(sel.selectionStart()).blockNumber();
        const std::string selected = pane_->SelectedText();
        // White's column begins with the move number, so a selection that opens with a digit is
        // White's move.
        offset = (!selected.empty() && std::isdigit(static_cast<unsigned char>(selected[0]))) ? 0 : 1;
    }
    const int distance = (2 * line + column) - (2 * currentLine + offset);
    if (distance == 0) return;
    // Select the clicked move.
    QTextCursor c(pane_->document()->findBlockByNumber(line));
    const int blockStart = c.position();
    const int tabAt = tab == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(tab);
    // Black's part starts at the tab, so it doesn't open with a digit and is told apart from
    // White's on the next click.
    const int from = column ? blockStart + tabAt : blockStart;
    const int to = column ? blockStart + static_cast<int>(QString::fromStdString(text).size()) : blockStart + tabAt;
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    pane_->setTextCursor(c);
    pm::INetHost* net = pm::host().net;
    const int n = distance > 0 ? distance : -distance;
    // The peer receives the direction as the action, 13 forward or 14 back, and the number of
    // moves as a positive count.
    if (g.peerConnected && net) net->sendGameAction(distance > 0 ? 13 : 14, n);
    // Redrawing is held back so that a jump over many moves is painted once; the resume below must
    // follow on both paths.
    SuspendGameRedraw(g_currentGame);
    if (distance > 0)
        g.ReplayMoves(n, 0);
    else
        g.TakeBackMoves(n, 0);
    ResumeGameRedraw(g_currentGame);
    g.RefreshGameWindows();
    g.RefreshListWindows();
}

void CMoveListWindow::OnCommand(int command) {
    // Mark commands are tried first; the numbers below are looked at only if none matched.
    if (ApplyMarkCommand(command)) {
        Refresh(g_currentGame);
        return;
    }
    if (command == 101) {
        pane_->selectAll();
        QApplication::clipboard()->setText(pane_->toPlainText());
        Refresh(g_currentGame);
    } else if (command == 144) {
        // No refresh is needed: the setting is read the next time the list is shown.
        SetToolValue(ToolSetting::AutoScroll, ToolValue(ToolSetting::AutoScroll) ? 0 : 1);
    } else if (command >= 140 && command <= 143) {
        // Commands 140 to 143 stand for notations 0 to 3.
        SetToolValue(ToolSetting::Notation, command - 140);
        if (HasCurrentGame()) RefreshMoveListWindows();
    }
}

void CMoveListWindow::showMenu(QPoint at) {
    QMenu menu(this);
    auto run = [this](int c) { OnCommand(c); };
    AddMarkMenus(menu, run);
    menu.addSeparator();
    AddCommand(menu, 43, 101, false, false, run);
    AddCommand(menu, 256, 144, ToolValue(ToolSetting::AutoScroll) == 1, true, run);
    menu.addSeparator();
    AddNotationMenu(menu, 140, run);
    pm::ui::execPopupMenu(menu, pane_->viewport()->mapToGlobal(at) - QPoint(menu.sizeHint().width() / 2, 0));
}
