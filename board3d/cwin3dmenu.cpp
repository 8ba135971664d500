// The 3D board window's context menu, shown from its data model, and its
// character keys.
#include <QMenu>

#include "board3d/board3dhooks.h"
#include "board3d/cwin3d.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

using namespace pm;

namespace {

// Builds the context menu afresh each time it opens: MenuState gives a snapshot,
// Board3DContextMenu turns it into items, fill makes Qt actions of them, and a chosen action comes
// back through OnCommand. OnChar sorts typed characters: space may play the move the engine
// expects, Ctrl characters go out as action codes, and the rest feed the game's move entry.
void fill(QMenu& menu, const std::vector<b3d::Board3DMenuItem>& items, CWin3D* window) {
    using Kind = b3d::Board3DMenuItem::Kind;
    for (const b3d::Board3DMenuItem& item : items) {
        const QString text = QString::fromStdString(b3d::board3DHooks().text(item.textRow));
        if (item.kind == Kind::Separator) {
            menu.addSeparator();
        } else if (item.kind == Kind::Popup) {
            fill(*menu.addMenu(text), item.children, window);
        } else {
            QAction* a = menu.addAction(text);
            a->setEnabled(item.enabled);
            a->setCheckable(item.checked);
            a->setChecked(item.checked);
            a->setData(item.command);
            // The action fires after this loop has ended, so the lambda takes the number by value
            // and no reference to item.
            const int command = item.command;
            QObject::connect(a, &QAction::triggered, window, [window, command] { window->OnCommand(command); });
        }
    }
}

} // namespace

void CWin3D::ShowContextMenu(QPoint globalPos) {
    QMenu menu(this);
    fill(menu, b3d::Board3DContextMenu(MenuState()), this);
    // Centred at the cursor.
    const QSize size = menu.sizeHint();
    pm::ui::execPopupMenu(menu, globalPos - QPoint(size.width() / 2, size.height() / 2));
}

void CWin3D::OnChar(char c, bool ctrl, bool shift) {
    CPartie* g = Game();
    if (!g || m_released) return;
    CControleur& ctl = Controleur();
    // Space plays the move the engine expects while it ponders or analyses this game.
    if (c == ' ' && g->userMayMove && ctl.state != CS_IDLE && m_boardMode != 2) {
        if ((ctl.state != CS_PONDER && ctl.state != CS_ANALYSE) || !ctl.Computes(m_game)) return;
        const Coup m = ctl.state == CS_PONDER ? g->position.CoupAttenduHote : g->analysisFirstMove;
        if (m.from == 0) return;
        if (m.flags & COUP_PROMOTION) g->promotionChoice = static_cast<int8_t>(PiecePromotion(m) - 1);
        // Squares are numbered ten to a rank from 21: 35 - 21 = 14 gives file 4, rank 1. A from of
        // 0 means no move and has been turned away above.
        const int ff = (m.from - 21) % 10, fr = (m.from - 21) / 10, tf = (m.to - 21) % 10, tr = (m.to - 21) / 10;
        if (ff < 0 || ff > 7 || fr < 0 || fr > 7 || !m_pieces[ff][fr]) return;
        // commit is false because CommitBoardMove moves the entry in m_pieces itself and must find
        // it on the starting square.
        AnimatePieceMove(ff, fr, tf, tr, g->board[ff][fr] % 16 == 2, false);
        CommitBoardMove(ff, fr, tf, tr);
        return;
    }
    if (ctrl) return DispatchActionCode(c, m_game);
    // A typed move would be played on a board that is being set up.
    if (m_boardMode == 2) return;
    const char text[2] = {shift ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c, '\0'};
    g->OnMoveEntryChar(text);
}
