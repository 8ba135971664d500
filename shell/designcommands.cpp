// The Design menu's options: sound, video, autorun, 3D rendering, the 2D
// board's size, orientation and coordinates, piece movement, cursor, move
// notation, toolbar size and double buffering; with them the About box and
// the hash-table dialog.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <memory>

#include "board2d/sharedpictures.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/raster.h"
#include "platform/ui/messagebox.h"
#include "platform/video/machineprobe.h"
#include "shell/boarddesignops.h"
#include "shell/caboutdialog.h"
#include "shell/chashtabledialog.h"
#include "shell/mainframe.h"
#include "shell/settings.h"
#include "shell/texts.h"
#include "shell/toolwindowtable.h"

namespace {

using pm::ui::CommandState;

constexpr int kRowError = 97, kRowNoDoubleBuffer = 112;

// The order is free, but two runs of ids must stay consecutive, because registerDesignCommands
// computes them: ID_SOUND_NONE + value for 0 to 2, and ID_SIZE_BIG + code - 1 for 1 to 3, so that
// code 3 gives 40149, ID_SIZE_SMALL.
enum DesignCommand : int {
    ID_SOUND_NONE = 40094,
    ID_SOUND_BUZZER = 40095,
    ID_SOUND_WAVES = 40096,
    ID_VIDEO = 40276,
    ID_AUTORUN = 40281,
    ID_HARDWARE_RENDERING = 40291,
    ID_SOFTWARE_RENDERING = 40292,
    ID_SIZE_BIG = 40147,
    ID_SIZE_MEDIUM = 40148,
    ID_SIZE_SMALL = 40149,
    ID_ROTATE_BOARD = 40011,
    ID_BOARD_COORDINATES = 40012,
    ID_SYNCHRO = 40097,
    ID_INDICATOR = 40099,
    ID_NOVICE = 40100,
    ID_TAKE_BY_BASE = 40191,
    ID_ANIMATION = 40195,
    ID_MOVE_SPEED = 40098,
    ID_HAND_CURSOR = 40222,
    ID_MOUSE_CURSOR = 40223,
    ID_TOOLBAR_SMALL = 40131,
    ID_TOOLBAR_BIG = 40132,
    ID_DOUBLE_BUFFER = 40150,
    ID_ABOUT = 40057,
    ID_HASH_TABLE = 40092,
};

// Pairs a menu id with the notation it selects. A table is needed because the ids do not follow
// the notations: 40102 selects 0 while 40101 selects 1.
struct NotationCommand {
    int id;
    uint8_t notation;
};
constexpr NotationCommand kNotationCommands[] = {{40102, 0}, {40101, 1}, {40283, 2}, {40284, 3}};

bool shiftHeld() { return pm::isKeyDown(pm::Key::Shift); }
bool current2D() { return IsBoard2D(g_current2D); }
bool current3D() { return IsBoard3D(g_current3D); }

// Calls f for the current 2D board, or with Shift for every 2D board.
template <typename F>
void forBoards2D(bool all, F&& f) {
    // The current slot is passed on without a test, so callers check current2D() first.
    if (!all) {
        f(g_current2D);
        return;
    }
    for (int i = 0; i < kBoardSlots; ++i)
        if (IsBoard2D(i)) f(i);
}

// A command that turns an int setting on and off, checked while it is on.
void toggle(pm::ui::CommandMap& map, int id, int& value, std::function<void()> after = {}) {
    // Both lambdas hold value by reference, so it must outlive the command map; the callers pass
    // fields of the settings or a global. A nonzero value of any size counts as on and becomes 0,
    // and after runs once the new value is stored.
    map.on(
        id,
        [&value, after] {
            value = value ? 0 : 1;
            if (after) after();
        },
        [&value](CommandState& s) { s.checked = value != 0; });
}

} // namespace

// Gives the commands their action and, for most, an update rule that works out the check mark and
// the enabled state from the live settings and boards whenever it is asked. No state is kept in
// the menu itself, so a setting changed elsewhere shows correctly at the next update.
void CMainFrame::registerDesignCommands() {
    pm::Settings& s = pm::settings();
    for (int value = 0; value < 3; ++value)
        commands_.on(
            ID_SOUND_NONE + value, [&s, value] { s.sound = static_cast<uint8_t>(value); },
            [&s, value](CommandState& st) { st.checked = s.sound == value; });
    toggle(commands_, ID_VIDEO, s.video);
    toggle(commands_, ID_AUTORUN, s.autorun);
    commands_.on(ID_HARDWARE_RENDERING, [this] { OnHardwareRendering(); },
                 [&s](CommandState& st) { st.checked = s.softwareRendering == 0; });
    commands_.on(ID_SOFTWARE_RENDERING, [this] { OnSoftwareRendering(); },
                 [&s](CommandState& st) { st.checked = s.softwareRendering == 1; });
    for (int code = 1; code <= 3; ++code)
        commands_.on(ID_SIZE_BIG + code - 1, [this, code] { OnBoardSize(code); }, [code](CommandState& st) {
            st.enabled = current2D();
            // An operation may not be installed, so it is tested before it is called. Without a 2D
            // board the && chain stops early and g_current2D is not used as a slot.
            const auto& size = pm::board2DDesignOps().sizeCode;
            st.checked = st.enabled && size && size(g_current2D) == code;
        });
    commands_.on(ID_ROTATE_BOARD, [this] { OnRotateBoard(); }, [](CommandState& st) {
        // A current 2D board decides the check mark and leaves the enabled state as it came. Only
        // without one does the item depend on a 3D board, and then it gets no check mark here.
        if (current2D()) {
            const auto& turned = pm::board2DDesignOps().turned;
            st.checked = turned && turned(g_current2D);
            return;
        }
        st.enabled = current3D();
    });
    commands_.on(ID_BOARD_COORDINATES, [this] { OnBoardCoordinates(); }, [](CommandState& st) {
        st.enabled = current2D();
        const auto& layout = pm::board2DDesignOps().layout;
        // Layout 1 is the one shown without a check mark; each other layout checks the item.
        st.checked = st.enabled && layout && layout(g_current2D) != 1;
    });
    commands_.on(
        ID_SYNCHRO, [&s] { s.synchro = s.synchro ? 0 : 1; },
        [&s](CommandState& st) {
            st.checked = s.synchro != 0;
            st.enabled = GetSystemVersionCode() >= 5;
        });
    toggle(commands_, ID_INDICATOR, g_indicatorMove, [] {
        if (HasCurrentGame()) g_games[g_currentGame]->RefreshGameWindows();
    });
    toggle(commands_, ID_NOVICE, s.noviceMove);
    toggle(commands_, ID_TAKE_BY_BASE, s.takeByBase);
    toggle(commands_, ID_ANIMATION, s.animation, [] {
        // Runs on each 2D board at either change of the setting, on as well as off, and not just
        // on the current board.
        if (const auto& drop = pm::board2DDesignOps().dropPick)
            for (int i = 0; i < kBoardSlots; ++i)
                if (IsBoard2D(i)) drop(i);
    });
    commands_.on(ID_MOVE_SPEED, [] {
        const auto& dialog = pm::board2DDesignOps().moveSpeedDialog;
        if (current2D() && dialog) dialog(g_current2D);
    });
    // Both cursor items switch the hand cursor over.
    const auto switchCursor = [&s] { s.handCursor = s.handCursor ? 0 : 1; };
    commands_.on(ID_HAND_CURSOR, switchCursor, [&s](CommandState& st) { st.checked = s.handCursor != 0; });
    commands_.on(ID_MOUSE_CURSOR, switchCursor, [&s](CommandState& st) { st.checked = s.handCursor == 0; });
    for (const NotationCommand& n : kNotationCommands) {
        const uint8_t notation = n.notation;
        commands_.on(
            n.id,
            [&s, notation] {
                // The choice is kept in two places, the settings and g_notation. Both are written
                // before the move list is refreshed, so the refresh cannot meet the old value in
                // either.
                s.notation = notation;
                g_notation = notation;
                if (HasCurrentGame() && pm::toolWindowExists(pm::ToolWindow::MoveList))
                    if (pm::IToolWindows* t = pm::host().tools) t->refreshMoveList(g_currentGame);
            },
            [&s, notation](CommandState& st) {
                st.checked = s.notation == notation;
                st.enabled = CountGames() > 0;
            });
    }
    commands_.on(ID_TOOLBAR_SMALL, [this] { OnToolbarSize(false); },
                 [&s](CommandState& st) { st.checked = s.bigToolbar == 0; });
    commands_.on(ID_TOOLBAR_BIG, [this] { OnToolbarSize(true); },
                 [&s](CommandState& st) { st.checked = s.bigToolbar == 1; });
    commands_.on(ID_DOUBLE_BUFFER, [this] { OnDoubleBuffer(); },
                 [](CommandState& st) { st.checked = OffscreenBitmap != nullptr; });
    commands_.on(ID_ABOUT, [this] {
        CAboutDialog(this).exec();
        FocusActiveBoard();
    });
    commands_.on(ID_HASH_TABLE, [this] { CHashTableDialog(this).exec(); });
    registerWindowRules();
}

// The Windows menu's items that need more than their window's code: the 3D
// windows a screen of 8 bits or more and 3D enabled or Ctrl held, the 2D
// captured pieces a game.
void CMainFrame::registerWindowRules() {
    using T = pm::ToolWindow;
    for (T kind : {T::Captured3D, T::Clock3D, T::Captured2D})
        commands_.onUpdate(pm::toolWindowInfo(kind).openCommand, [kind](CommandState& st) {
            // The conditional covers the whole && chain. For the 3D windows a 4-bit screen refuses
            // even with Ctrl held, while a 16-bit screen with enable3D off allows them only as
            // long as Ctrl is down.
            const bool allowed = kind == T::Captured2D ? CountGames() > 0
                                                        : pm::gdi::screenColorDepth() >= 8 &&
                                                              (pm::isKeyDown(pm::Key::Control) || pm::settings().enable3D);
            st.enabled = static_cast<bool>(pm::toolWindowHooks(kind).open) && allowed;
            st.checked = pm::toolWindowExists(kind);
        });
}

void CMainFrame::OnRotateBoard() {
    const bool all = shiftHeld();
    const pm::Board2DDesignOps& ops2D = pm::board2DDesignOps();
    if (current2D() && ops2D.flip && ops2D.turned) {
        // With Shift every board ends turned away from the current board's former side.
        const bool turned = ops2D.turned(g_current2D);
        // The current board's side is read before the loop, since flipping that board would change
        // the answer halfway. With Shift and a current board that is not turned, boards standing
        // at no, yes, no flip the first and third and leave the second, so all end turned. Without
        // Shift the one board flips whatever its side.
        forBoards2D(all, [&](int slot) {
            if (!all || ops2D.turned(slot) == turned) ops2D.flip(slot);
        });
        FocusActiveBoard();
    }
    const auto& rotate = pm::board3DDesignOps().rotate;
    // Not an alternative to the 2D part above: when both kinds of board are current, one command
    // turns both. The 3D boards are not compared with each other, so with Shift each one turns
    // from wherever it stands.
    if (current3D() && rotate) {
        if (all) {
            for (int i = 0; i < kBoardSlots; ++i)
                if (IsBoard3D(i)) rotate(i);
        } else {
            rotate(g_current3D);
        }
        FocusActiveBoard();
    }
}

void CMainFrame::OnBoardCoordinates() {
    const pm::Board2DDesignOps& ops = pm::board2DDesignOps();
    if (!current2D() || !ops.toggleCoordinates) return;
    // The boards toggle from their own layouts; a board being set up keeps its own.
    forBoards2D(shiftHeld(), [&](int slot) { ops.toggleCoordinates(slot); });
    FocusActiveBoard();
}

void CMainFrame::OnBoardSize(int sizeCode) {
    const auto& setSize = pm::board2DDesignOps().setSize;
    if (!current2D() || !setSize) return;
    // With Shift the same size code goes to each 2D board, so boards of mixed sizes end up equal.
    // The toolbars are updated only after the last board has changed.
    forBoards2D(shiftHeld(), [&](int slot) { setSize(slot, sizeCode); });
    updateToolbars();
    FocusActiveBoard();
}

// A switch that one window cannot take puts every window back in the other mode.
void CMainFrame::switchRendering(int software) {
    pm::Settings& s = pm::settings();
    // The setting is stored before the windows are reset, and it stays stored when no reset
    // operation is installed.
    s.softwareRendering = software;
    const auto& reset = pm::board3DDesignOps().resetDevice;
    if (!reset) return;
    for (int i = 0; i < kBoardSlots; ++i) {
        // An empty slot is skipped without a reset, and a successful reset moves on to the next
        // slot. Only a refusal gets past this line; it stores the opposite mode and ends the loop.
        if (!IsBoard3D(i) || reset(i)) continue;
        s.softwareRendering = software ? 0 : 1;
        break;
    }
    // Still equal means that no window refused. Otherwise the boards reset before the refusal are
    // in the wrong mode, so all are reset again: with software 1, boards in slots 0 and 2 and a
    // refusal from 2, the setting returns to 0 and both slots are reset once more.
    if (s.softwareRendering == software) return;
    for (int i = 0; i < kBoardSlots; ++i)
        if (IsBoard3D(i)) reset(i);
}

void CMainFrame::OnHardwareRendering() { switchRendering(0); }
void CMainFrame::OnSoftwareRendering() { switchRendering(1); }

// The 2D views compose in the buffer whenever it exists.
void CMainFrame::OnDoubleBuffer() {
    // The pointer itself is the on/off state, which the menu's check mark also reads, so it must
    // become null after the delete.
    if (OffscreenBitmap) {
        delete OffscreenBitmap;
        OffscreenBitmap = nullptr;
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    auto buffer = std::make_unique<QImage>(pm::gdi::makeBitmap(size.width(), size.height()));
    // Without a primary screen the size is the invalid QSize(), which isEmpty() catches. On this
    // return the unique_ptr frees the image and OffscreenBitmap stays null, so double buffering
    // remains off.
    if (size.isEmpty() || buffer->isNull()) {
        pm::ui::messageBox(this, pm::Text(kRowNoDoubleBuffer), pm::Text(kRowError), pm::ui::BOX_OK);
        return;
    }
    // Ownership passes to the raw global; the delete at the top of this method frees it when the
    // command is used again.
    OffscreenBitmap = buffer.release();
}
