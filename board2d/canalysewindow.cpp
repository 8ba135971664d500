/*
 * Shows the analysis report of the current game and lets the user copy it. ShowReport() rebuilds
 * the whole text each time and puts the scroll position back. The pane's right-click menu leads to
 * OnCommand() with command 101.
 */
#include "board2d/canalysewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "board2d/analysisreport.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_analyseWindow = nullptr;

std::string GameTitle(int row, bool emptyWithoutGame) {
    if (!HasCurrentGame()) return emptyWithoutGame ? std::string() : ToolText(row);
    return ToolText(row) + " : " + GameNumberText(g_currentGame);
}

CAnalyseWindow::CAnalyseWindow() : CRichEditToolWindow(&g_analyseWindow, "Analyse window") {
    setMinimumSize(500, 50);
}

void CAnalyseWindow::OnPaneCreated() {
    pane_->onRightDown = [this](QPoint at) {
        QMenu menu(this);
        QObject::connect(menu.addAction(QString::fromStdString(ToolText(43))), &QAction::triggered,
                         [this] { OnCommand(101); });
        // Shifts the menu left by half its width to centre it on the pointer: a 200-pixel menu
        // starts 100 pixels to the left.
        pm::ui::execPopupMenu(menu, pane_->viewport()->mapToGlobal(at) - QPoint(menu.sizeHint().width() / 2, 0));
    };
}

void CAnalyseWindow::ApplyLanguage() {
    setWindowTitle(QString::fromStdString(GameTitle(162, true)));
}

void CAnalyseWindow::ShowReport(int game) {
    // IsCurrent() comes before the lookup, so g_games is indexed only with the current game.
    if (!pane_ || !IsCurrent(game) || !g_games[game]->analysisStartNode) return;
    // Saved before the text is replaced; with updates off, the jump to the top and back is not
    // seen.
    const int first = pane_->FirstVisibleLine();
    pane_->setUpdatesEnabled(false);
    pane_->ShowStyled(WriteAnalysisReport(*g_games[game]));
    pane_->ScrollToLine(first);
    pane_->setUpdatesEnabled(true);
}

void CAnalyseWindow::OnCommand(int command) {
    if (command != 101) return;
    // Copies the whole report whatever is selected, then drops the selection.
    QApplication::clipboard()->setText(pane_->toPlainText());
    QTextCursor c = pane_->textCursor();
    c.clearSelection();
    pane_->setTextCursor(c);
}
