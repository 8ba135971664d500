/*
 * Shows the current game as PGN text and goes to the move under a click. Refresh renders the game
 * with the chosen switches, cuts the text to the set size and notes where the moves begin.
 * OnLButtonDown uses that start, the shown text and the caret to work out a path through the game,
 * so the three must come from the same refresh. OnCommand changes the switches or copies the text
 * and then, in most cases, renders again.
 */
#include "board2d/cpgnmovelistwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMenu>

#include "board2d/movelistwriter.h"
#include "board2d/movewindowmenus.h"
#include "board2d/toolwindowshell.h"
#include "gamefiles/movelisting.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_pgnMoveListWindow = nullptr;

CPgnMoveListWindow::CPgnMoveListWindow() : CRichEditToolWindow(&g_pgnMoveListWindow, "PGN move list") {
    setMinimumSize(200, 100);
}

void CPgnMoveListWindow::OnPaneCreated() {
    pane_->localLeftClick = 1;
    pane_->onLeftDown = [this](QPoint) { OnLButtonDown(); };
    pane_->onRightDown = [this](QPoint p) { showMenu(p); };
}

bool CPgnMoveListWindow::event(QEvent* e) {
    // The event still goes on to the base class, which needs it for its own handling.
    if (e->type() == QEvent::WindowActivate) OnActivate();
    return CToolWindow::event(e);
}

void CPgnMoveListWindow::ApplyLanguage() {
    // Without a current game the title is left empty.
    const std::string title = HasCurrentGame() ? "PGN : " + GameNumberText(g_currentGame) : std::string();
    setWindowTitle(QString::fromStdString(title));
}

void CPgnMoveListWindow::Refresh(int game) {
    if (!pane_ || !IsCurrent(game)) return;
    // The rendering is not an engine search: no game counts as being computed meanwhile.
    CControleur& c = Controleur();
    // Saved here and put back on the last line; a return added in between would leave the game
    // marked as not computed.
    const int computed = c.computedGame;
    c.computedGame = -1;
    const bool keepLine = ToolValue(ToolSetting::AutoScroll) == 0;
    const int first = pane_->FirstVisibleLine();
    pane_->setUpdatesEnabled(false);
    const CPartie& g = *g_games[game];
    const bool header = ToolValue(ToolSetting::HeaderPgn) == 1;
    MoveListSwitches sw;
    sw.annotations = ToolValue(ToolSetting::Annotations) != 0;
    sw.comments = ToolValue(ToolSetting::Comments) != 0;
    StyledText text;
    RenderMoveList(game, header ? &g.header : nullptr, text, ToolValue(ToolSetting::Multiline) != 0, sw);
    // The pane holds at most "SizeBufferPgnGame" characters.
    const size_t limit = static_cast<size_t>(std::max(0, ToolValue(ToolSetting::SizeBufferPgn)));
    // The cut is made run by run to keep the formats. With a limit of 100, a run of 70 characters
    // starting at 60 keeps its first 40.
    if (text.text().size() > limit) {
        StyledText cut;
        for (const StyledText::Run& r : text.runs()) {
            // Also keeps limit - r.start from wrapping below zero, since both are unsigned.
            if (r.start >= limit) break;
            cut.setFormat(r.format);
            cut.append(std::string_view(text.text()).substr(r.start, std::min(r.length, limit - r.start)));
        }
        // Both ends of the selection are pulled back to the limit, so it can't point past the
        // shortened text.
        cut.select(std::min(text.selectionStart(), limit), std::min(text.selectionEnd(), limit));
        text = cut;
    }
    // Takes the same header and comment switches as the rendering; with others the offset wouldn't
    // fit the text shown.
    movesStart_ = PgnMoveTextStart(g, header, sw.comments);
    pane_->ShowStyled(text);
    if (keepLine)
        pane_->ScrollToLine(first);
    else
        pane_->ensureCursorVisible();
    pane_->setUpdatesEnabled(true);
    c.computedGame = computed;
}

void CPgnMoveListWindow::OnLButtonDown() {
    if (!HasCurrentGame()) return;
    // A first click while unarmed merely arms the pane and moves nothing in the game.
    if (!clickArmed_) {
        clickArmed_ = 1;
        return;
    }
    const std::string path = PgnClickPath(pane_->ShownText(), movesStart_, pane_->CaretOffset());
    CPartie& g = *g_games[g_currentGame];
    // Redrawing waits until the whole path has been followed, so the positions on the way aren't
    // painted.
    SuspendGameRedraw(g_currentGame);
    g.GoToPath(path, 1);
    ResumeGameRedraw(g_currentGame);
    g.RefreshGameWindows();
}

void CPgnMoveListWindow::OnCommand(int command) {
    if (ApplyMarkCommand(command)) {
        Refresh(g_currentGame);
        return;
    }
    // Any nonzero value counts as on and becomes 0.
    auto toggle = [](ToolSetting s) { SetToolValue(s, ToolValue(s) ? 0 : 1); };
    switch (command) {
    case 100: toggle(ToolSetting::HeaderPgn); break;
    case 103: toggle(ToolSetting::Multiline); break;
    case 104: toggle(ToolSetting::Annotations); break;
    case 105: toggle(ToolSetting::Comments); break;
    // Returns without rendering: the switch affects scrolling, not the text.
    case 140: toggle(ToolSetting::AutoScroll); return;
    case 101:
        pane_->selectAll();
        QApplication::clipboard()->setText(pane_->toPlainText());
        // The refresh below replaces the select-all with the current move's selection.
        break;
    case 102: {
        const ToolWindowShell& sh = toolWindowShell();
        // A missing editor or a false result from it means there is nothing new to show.
        if (!HasCurrentGame() || !sh.editPgnHeader || !sh.editPgnHeader(g_currentGame)) return;
        break;
    }
    default: return;
    }
    Refresh(g_currentGame);
}

void CPgnMoveListWindow::showMenu(QPoint at) {
    QMenu menu(this);
    auto run = [this](int c) { OnCommand(c); };
    AddMarkMenus(menu, run);
    menu.addSeparator();
    // Editing the header is offered only while the header is shown.
    if (ToolValue(ToolSetting::HeaderPgn) == 1) {
        AddCommand(menu, 42, 102, false, false, run);
        menu.addSeparator();
    }
    AddCommand(menu, 43, 101, false, false, run);
    AddCommand(menu, 256, 140, ToolValue(ToolSetting::AutoScroll) == 1, true, run);
    menu.addSeparator();
    AddCommand(menu, 44, 103, ToolValue(ToolSetting::Multiline) == 1, true, run);
    AddCommand(menu, 125, 104, ToolValue(ToolSetting::Annotations) == 1, true, run);
    AddCommand(menu, 126, 105, ToolValue(ToolSetting::Comments) == 1, true, run);
    AddCommand(menu, 36, 100, ToolValue(ToolSetting::HeaderPgn) == 1, true, run);
    pm::ui::execPopupMenu(menu, pane_->viewport()->mapToGlobal(at) - QPoint(menu.sizeHint().width() / 2, 0));
}
