// The 2D board window's context menu and the commands behind it: turning,
// clones of the board and of its game, levels, the clipboard copy and the
// keyboard.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "board2d/board2dwindows.h"
#include "board2d/boardcommandhooks.h"
#include "board2d/boardwindowhost.h"
#include "board2d/cechiquierwindow.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

using pm::gdi::DeviceContext;

// The table is built on the first call and the same object is returned each time, so a hook set
// through this reference is seen by the later callers. Hooks may be unset, and the code here tests
// each one before calling it.
BoardCommandHooks& boardCommandHooks() {
    static BoardCommandHooks hooks;
    return hooks;
}

namespace {

// May return null, so callers test the result before using it as a window.
QWidget* mainFrame() {
    const BoardCommandHooks& h = boardCommandHooks();
    return h.mainFrame ? h.mainFrame() : nullptr;
}

// Row 72 or 73 with the limit of 40 boards, captioned with the program's name.
void limitBox(int row) {
    std::string text = boardHost().text(row);
    // Only the first "%d" is replaced, and a text without one is shown unchanged.
    if (const size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(kBoardSlots));
    if (pm::IDialogHost* d = pm::host().dialogs) d->messageBox(text, boardHost().text(105), pm::MB_OK_ONLY);
}

bool controllerBusy() {
    return Controleur().state != CS_IDLE;
}

// A copy of a game in a free slot, or -1.
int copyGame(int game) {
    const int n = FreeGameSlot();
    // Both tests come before the allocation, so a failure leaves the game table as it was.
    if (n < 0 || !IsGame(game)) return -1;
    g_games[n] = new CPartie(n);
    // The new game is put in its starting state before the source is copied over it.
    g_games[n]->NewGame();
    g_games[n]->CopyFrom(*g_games[game]);
    return n;
}

} // namespace

void CEchiquierWindow::contextMenuEvent(QContextMenuEvent* event) {
    // BuildContextMenu reads the level through g_games without a test of its own, so a window
    // without a game must stop here.
    if (!IsGame(game_)) return;
    QMenu menu(this);
    BuildContextMenu(menu);
    // Centres the menu under the pointer: a menu 200 pixels wide starts 100 pixels to its left.
    pm::ui::execPopupMenu(menu, event->globalPos() - QPoint(menu.sizeHint().width() / 2, 0));
}

void CEchiquierWindow::BuildContextMenu(QMenu& menu) {
    // A checked value of -1 makes a plain item, while 0 and 1 make a checkable one, off or on.
    auto item = [&](QMenu& m, int row, int command, bool enabled = true, int checked = -1) {
        QAction* a = m.addAction(QString::fromStdString(boardHost().text(row)));
        a->setEnabled(enabled);
        if (checked >= 0) {
            a->setCheckable(true);
            a->setChecked(checked == 1);
        }
        a->setData(command);
        // The command is captured by value because the action outlives this function. Shift is
        // read when the item is chosen, not when the menu is built.
        QObject::connect(a, &QAction::triggered, [this, command] {
            OnMenuCommand(command, QApplication::keyboardModifiers() & Qt::ShiftModifier);
        });
    };
    const bool setup = layout_ == 2, busy = controllerBusy();
    // Items whose window or dialog this program lacks are greyed.
    const BoardCommandHooks& h = boardCommandHooks();
    const bool threeD = static_cast<bool>(h.openBoard3D), engine = static_cast<bool>(h.engineSettings);
    item(menu, 1, 106);
    menu.addSeparator();
    item(menu, 3, 100, true, turned_ ? 1 : 0);
    // Ticked in the setup layout too, as only the bare board lacks the frame.
    item(menu, 4, 101, true, layout_ != 1 ? 1 : 0);
    menu.addSeparator();
    item(menu, 163, 112);
    QMenu* levels = menu.addMenu(QString::fromStdString(boardHost().text(155)));
    const int level = g_games[game_]->level;
    // Level i uses text row 132 + i and command 120 + i, so level 5 is row 137 and command 125.
    // The last entry, 138, falls outside the plain range of runBoardCommand and opens the custom
    // level dialog there.
    for (int i = 0; i <= 18; ++i) {
        if (i == 4 || i == 7 || i == 11 || i == 14 || i == 17) levels->addSeparator();
        item(*levels, 132 + i, 120 + i, true, level == i ? 1 : 0);
    }
    item(menu, 5, 105, !setup);
    menu.addSeparator();
    item(menu, 0, 104);
    QMenu* cloneGame = menu.addMenu(QString::fromStdString(boardHost().text(6)));
    // Copying a game is offered only while the controller is idle; runBoardCommand tests this
    // again, because commands also reach it without the menu.
    item(*cloneGame, 70, 103, !setup && !busy);
    item(*cloneGame, 71, 109, !setup && !busy && threeD);
    QMenu* cloneBoard = menu.addMenu(QString::fromStdString(boardHost().text(7)));
    item(*cloneBoard, 70, 102, !setup);
    item(*cloneBoard, 71, 108, !setup && threeD);
    menu.addSeparator();
    item(menu, 8, 107, !setup && engine);
    menu.addSeparator();
    item(menu, 75, 115);
}

void CEchiquierWindow::OnMenuCommand(int command, bool shift) {
    if (shift && command == 100) {
        // Every 2D board ends the opposite way of this one.
        const int turned = turned_;
        for (pm::IBoardView* v : g_boards2D)
            if (auto* w = dynamic_cast<CEchiquierWindow*>(v); w && w->turned_ == turned) w->FlipBoard();
        return;
    }
    if (shift && command == 101) {
        if (layout_ == 2) return;
        // Copied for the same reason: the loop also toggles this window. Giving each board the old
        // layout before toggling makes them end alike; if this one is framed, a bare board is
        // first set to framed and then toggled back to bare.
        const int layout = layout_;
        for (pm::IBoardView* v : g_boards2D)
            if (auto* w = dynamic_cast<CEchiquierWindow*>(v)) {
                w->layout_ = layout;
                w->ToggleCoordinates();
            }
        return;
    }
    sendCommand(command);
}

void CEchiquierWindow::runBoardCommand(int command) {
    const BoardCommandHooks& h = boardCommandHooks();
    // Commands 120 to 137 stand for levels 0 to 17 and act on the current game; without one they
    // do nothing.
    if (command >= 120 && command <= 137) {
        if (HasCurrentGame()) g_games[g_currentGame]->SetLevel(command - 120);
        return;
    }
    switch (command) {
    case 102: CloneBoard2D(game_); return;
    case 103:
        if (boardHost().monitorMode() || controllerBusy()) return;
        // A free window slot is checked before the game is copied, so a full table does not leave
        // a copy that no board shows.
        if (FreeBoard2DSlot() < 0) return limitBox(72);
        if (const int copy = copyGame(game_); copy > 0) CloneBoard2D(copy);
        return;
    case 108:
        // A false result from the hook is reported as the limit of 3D boards being reached.
        if (h.openBoard3D && IsGame(game_) && !h.openBoard3D(game_)) limitBox(73);
        return;
    case 109:
        // The missing hook is tested here as well, before a copy is made that could not be opened.
        if (boardHost().monitorMode() || controllerBusy() || !h.openBoard3D) return;
        if (FreeBoard3DSlot() < 0) return limitBox(73);
        if (const int copy = copyGame(game_); copy > 0) h.openBoard3D(copy);
        return;
    case 105:
        if (IsGame(game_) && h.playersDialog) h.playersDialog(game_);
        return;
    case 107:
        if (h.engineSettings) h.engineSettings();
        return;
    case 112: SendNewGameCommand(); return;
    case 138:
        if (IsGame(game_) && h.customLevel) h.customLevel(game_);
        return;
    default: return;
    }
}

// Returns null when no slot is free, after telling the user, or when the window could not be
// created.
CEchiquierWindow* CEchiquierWindow::CloneBoard2D(int game) {
    const int slot = FreeBoard2DSlot();
    if (slot < 0) {
        limitBox(72);
        return nullptr;
    }
    CEchiquierWindow* w = CreateBoard2D(mainFrame(), slot, boardFile_, piecesFile_, boardSetIndex_);
    if (!w) return nullptr;
    w->SetGame(game);
    // An editor is not cloned as an editor; its copy starts framed.
    w->layout_ = layout_ == 2 ? 0 : layout_;
    // Game and layout must be set by now, since the fit takes the client size from the layout and
    // the caption from the game. The value 1 places the window by its slot.
    w->FitToBoard(1);
    w->UpdateTitle();
    w->redrawAll();
    w->show();
    // Showing the clone may take the activation, so it is handed to the main frame afterwards.
    if (QWidget* frame = mainFrame()) frame->activateWindow();
    return w;
}

void CEchiquierWindow::CorrectTime() {
    const BoardCommandHooks& h = boardCommandHooks();
    if (IsGame(game_) && h.correctTime) h.correctTime(game_);
}

QImage CEchiquierWindow::BoardPictureForClipboard() {
    const int s = squareWidth_, sh = squareHeight_, bw = geometry_.borderWidth, bh = geometry_.borderHeight;
    QSize size;
    switch (layout_) {
    case 1: size = QSize(8 * s, 8 * sh); break;
    case 2: size = QSize(8 * s + 4 * bw + 2 * s, 8 * sh + 2 * bh); break;
    default:
        // The stored width counts three borders and the picture needs two: with a 368-pixel board
        // and borders of 10, 398 - 10 = 388.
        size = QSize(framedWidth_ - bw, framedHeight_);
        break;
    }
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so whatever the board does not cover must be filled
    // first.
    image.fill(Qt::white);
    DeviceContext dc(&image);
    DrawBoard(dc);
    return image;
}

void CEchiquierWindow::CopyToClipboard() {
    QApplication::clipboard()->setImage(BoardPictureForClipboard());
}

void CEchiquierWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    const int key = event->key();
    // Ctrl with a letter becomes the control codes 1 to 26, for example Ctrl+H gives 8. It is
    // worked out from the key, not from the event's text.
    if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) return OnChar(static_cast<char>(key - Qt::Key_A + 1), true, shift);
    if (key == Qt::Key_Backspace) return OnChar('\b', false, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return OnChar('\r', false, shift);
    const QString text = event->text();
    // Only single printable ASCII characters count as typing; other keys go on to Qt's default
    // handling.
    if (!ctrl && text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7f)
        return OnChar(text[0].toLatin1(), false, shift);
    QWidget::keyPressEvent(event);
}

void CEchiquierWindow::OnChar(char c, bool ctrl, bool shift) {
    IBoardWindowHost& host = boardHost();
    // Must precede the next line, which dereferences the game's entry.
    if (!IsGame(game_)) return;
    CPartie& g = *g_games[game_];
    CControleur& ctl = Controleur();
    // Space plays the move the engine expects or is analysing.
    if (c == ' ' && host.userMayMove(game_) && controllerBusy() && !IsInPositionSetup(game_)) {
        Coup m{};
        if (ctl.state == CS_PONDER && ctl.Computes(game_))
            m = g.position.CoupAttenduHote;
        else if (ctl.state == CS_ANALYSE && ctl.Computes(game_))
            m = g.analysisFirstMove;
        else
            return;
        // A from square of 0 marks an empty move: real squares start at 21.
        if (m.from == 0) return;
        // The promotion choice is stored in the game before PlayMove is called.
        if (m.flags & COUP_PROMOTION) g.promotionChoice = static_cast<int8_t>(PiecePromotion(m) - 1);
        // Squares are numbered from 21 with ten to a row. Square 34 gives 13, hence file 3 and
        // rank 1, both counted from 0.
        const int ff = (m.from - 21) % 10, fr = (m.from - 21) / 10, tf = (m.to - 21) % 10, tr = (m.to - 21) / 10;
        // A move whose starting square is empty on this board is not played.
        if (host.pieceAt(game_, ff, fr) == 0) return;
        // The piece is taken off its square before the slide, so it is not seen in two places.
        EraseSquare(ff, fr);
        AnimateMove(ff, fr, tf, tr);
        PlayMove(ff, fr, tf, tr);
        return;
    }
    // Only a character typed with Ctrl is a command; Backspace (the same
    // code as Ctrl+H) corrects the typed move.
    if (ctrl) return DispatchActionCode(c, game_);
    const BoardCommandHooks& h = boardCommandHooks();
    // The cast keeps toupper within its defined range for negative characters; Backspace and
    // Return pass through unchanged.
    if (h.moveEntryChar) h.moveEntryChar(game_, shift ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
}
