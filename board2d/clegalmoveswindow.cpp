/*
 * Fills a text pane with the numbered legal moves of the current game and plays the one that is
 * double-clicked. The number at the start of a line is the link between text and move: it is read
 * back and used as an index into the game's own list. A move goes to the current 2D board if there
 * is one, otherwise to the current 3D board. Menu choices pass through OnCommand, which copies the
 * text or changes the notation for the move windows.
 */
#include "board2d/clegalmoveswindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTextBlock>

#include "board2d/cechiquierwindow.h"
#include "board2d/movelistwriter.h"
#include "board2d/movewindowmenus.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_legalMovesWindow = nullptr;

CLegalMovesWindow::CLegalMovesWindow() : CRichEditToolWindow(&g_legalMovesWindow, "Legal moves") {
    setMinimumHeight(100);
}

void CLegalMovesWindow::OnPaneCreated() {
    pane_->onDoubleClick = [this](QPoint p) { OnLButtonDblClk(p); };
    pane_->onRightDown = [this](QPoint p) { showMenu(p); };
}

void CLegalMovesWindow::ApplyLanguage() {
    setWindowTitle(QString::fromStdString(ToolText(190)));
}

void CLegalMovesWindow::Refresh(int game) {
    if (!pane_ || !IsCurrent(game)) return;
    // The new text replaces the old, so the top line is noted first and scrolled back to; updates
    // are off meanwhile to avoid a visible jump.
    const int first = pane_->FirstVisibleLine();
    pane_->setUpdatesEnabled(false);
    StyledText t;
    t.setFormat(TextFormat{255, 255, 255});
    t.append(WriteLegalMoves(*g_games[game], ToolValue(ToolSetting::Notation)));
    pane_->ShowStyled(t);
    pane_->ScrollToLine(first);
    pane_->setUpdatesEnabled(true);
}

void CLegalMovesWindow::OnLButtonDblClk(QPoint at) {
    if (!HasCurrentGame()) return;
    CPartie& g = *g_games[g_currentGame];
    if (!g.userMayMove) return;
    const QString line = QString::fromStdString(pane_->LineText(pane_->cursorForPosition(at).block().blockNumber()));
    // The line's own number, so the index follows what was clicked.
    bool ok = false;
    // A line starting "12." gives index 11. Text without a leading number leaves ok false and
    // plays nothing.
    const int index = line.section(u'.', 0, 0).trimmed().toInt(&ok) - 1;
    if (!ok || index < 0 || index >= g.LegalMoveCount()) return;
    const Coup& m = g.LegalMoves()[index].move;
    // Squares are numbered in rows of ten with 21 as file 0, rank 0: 35 - 21 = 14 gives file 4,
    // rank 1.
    const int fromFile = (m.from - 21) % 10, fromRank = (m.from - 21) / 10;
    const int toFile = (m.to - 21) % 10, toRank = (m.to - 21) / 10;
    CEchiquierWindow* w = IsBoard2D(g_current2D) ? dynamic_cast<CEchiquierWindow*>(g_boards2D[g_current2D]) : nullptr;
    if (w) {
        {
            // The man's square is emptied before the animation, so he isn't seen twice.
            w->eraseSquare(fromFile, fromRank);
            w->AnimateMove(fromFile, fromRank, toFile, toRank);
            w->PlayMove(fromFile, fromRank, toFile, toRank);
        }
    }
    // Played once: the 2D board's move reaches the 3D views of the game itself.
    else if (IsBoard3D(g_current3D)) {
        pm::IBoardView* v = g_boards3D[g_current3D];
        // The animation comes before the board changes, since the flag for codes 2 and 18 is read
        // from the square he leaves.
        v->animatePieceMove(fromFile, fromRank, toFile, toRank, g.board[fromFile][fromRank] % 16 == 2, true);
        // Here the board is updated by hand before OnUserMove; the copy must precede the clearing.
        g.board[toFile][toRank] = g.board[fromFile][fromRank];
        g.board[fromFile][fromRank] = 0;
        g.OnUserMove(fromFile, fromRank, toFile, toRank, g_current3D, 1);
    }
}

void CLegalMovesWindow::OnCommand(int command) {
    if (command == 100) {
        pane_->selectAll();
        QApplication::clipboard()->setText(pane_->toPlainText());
        // Showing the list again replaces the select-all left by the copy.
        Refresh(g_currentGame);
    } else if (command >= 101 && command <= 104) {
        // Commands 101 to 104 stand for notations 0 to 3.
        SetToolValue(ToolSetting::Notation, command - 101);
        RefreshMoveListWindows();
    }
}

void CLegalMovesWindow::showMenu(QPoint at) {
    QMenu menu(this);
    AddNotationMenu(menu, 101, [this](int c) { OnCommand(c); });
    // Half the menu's width is taken off so that it opens centred under the mouse.
    pm::ui::execPopupMenu(menu, pane_->viewport()->mapToGlobal(at) - QPoint(menu.sizeHint().width() / 2, 0));
}
