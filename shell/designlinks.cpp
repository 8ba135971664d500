/*
 * Fills the tables of board operations that the menu commands call, using lambdas that work on the
 * real window classes, so that a caller needs only a slot number. The lambdas look the window up
 * again at each call, so a slot that has emptied meanwhile gives no action or a neutral answer
 * instead of a stale pointer. installDesignLinks fills both tables and then sets the hooks that
 * open the engine dialogs.
 */
#include "shell/designlinks.h"

#include <type_traits>

#include "board2d/boardcommandhooks.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/toolwindowshell.h"
#include "board3d/board3dhooks.h"
#include "board3d/cwin3d.h"
#include "gamestate/registries.h"
#include "shell/boarddesignops.h"
#include "shell/chashtabledialog.h"
#include "shell/cmoteursheet.h"
#include "shell/mainframe.h"

namespace pm {

// The static is built at the first call and shared by all callers, so what install2D writes is
// what the menu commands read.
Board2DDesignOps& board2DDesignOps() {
    static Board2DDesignOps ops;
    return ops;
}

Board3DDesignOps& board3DDesignOps() {
    static Board3DDesignOps ops;
    return ops;
}

namespace {

// A slot out of range, an empty slot and a board object of another class all come back as null, so
// callers need just one test.
CEchiquierWindow* window2D(int slot) {
    return slot >= 0 && slot < kBoardSlots ? dynamic_cast<CEchiquierWindow*>(g_boards2D[slot]) : nullptr;
}
CWin3D* window3D(int slot) {
    return slot >= 0 && slot < kBoardSlots ? dynamic_cast<CWin3D*>(g_boards3D[slot]) : nullptr;
}

// Runs f on the 2D window of the slot; without one a question gets a zero answer.
template <typename F>
auto on2D(F f) {
    using R = std::invoke_result_t<F, CEchiquierWindow&>;
    // For a void f the last return is compiled out. For the others R() is the answer without a
    // window, so turned then gives a zero value, which reads as not turned.
    return [f](int slot) -> R {
        if (CEchiquierWindow* w = window2D(slot)) return f(*w);
        if constexpr (!std::is_void_v<R>) return R();
    };
}

void install2D() {
    Board2DDesignOps& ops = board2DDesignOps();
    ops.applySet = [](int slot, const std::string& board, const std::string& pieces, int setIndex) {
        CEchiquierWindow* w = window2D(slot);
        if (!w) return;
        w->LoadBoard(board, true);
        w->SetBoardSetIndex(setIndex);
        w->LoadPieces(pieces, true);
        w->SetPiecesSetIndex(setIndex);
        w->redrawAll();
    };
    ops.boardSetIndex = [](int slot) {
        const CEchiquierWindow* w = window2D(slot);
        // Written without on2D because its zero answer could not be told from set index 0; -1 can.
        return w ? w->GetBoardSetIndex() : -1;
    };
    ops.turned = on2D([](CEchiquierWindow& w) { return w.IsFlipped(); });
    ops.flip = on2D([](CEchiquierWindow& w) { w.FlipBoard(); });
    ops.layout = on2D([](CEchiquierWindow& w) { return w.GetLayout(); });
    ops.toggleCoordinates = on2D([](CEchiquierWindow& w) {
        w.ToggleCoordinates();
        w.redrawAll();
    });
    ops.sizeCode = on2D([](CEchiquierWindow& w) { return w.GetSizeCode(); });
    ops.setSize = [](int slot, int code) {
        CEchiquierWindow* w = window2D(slot);
        if (!w) return;
        // The codes match the size menu: 1 big, 2 medium, and whatever else is small.
        if (code == 1) w->UseBigSets();
        else if (code == 2) w->UseMediumSets();
        else w->UseSmallSets();
        w->redrawAll();
    };
    ops.dropPick = on2D([](CEchiquierWindow& w) { w.FinishDrag(); });
    ops.moveSpeedDialog = on2D([](CEchiquierWindow& w) { w.OnMoveSpeed(); });
}

void install3D() {
    Board3DDesignOps& ops = board3DDesignOps();
    ops.applyDesign = [](int slot, const std::string& name, const std::string& mesh, int designType) {
        CWin3D* w = window3D(slot);
        if (!w) return;
        // The type is set before the board and pieces are loaded, and the scene is rendered only
        // when both are in place.
        w->SetDesignType(designType);
        w->LoadBoardDesign(mesh);
        w->LoadPieceSet(name);
        w->RebuildPieces(0);
        w->RenderScene(true);
    };
    ops.rotate = [](int slot) {
        if (CWin3D* w = window3D(slot)) w->OnRotateBoard();
    };
    ops.resetDevice = [](int slot) {
        CWin3D* w = window3D(slot);
        // A missing window answers false, which switchRendering would take for a refusal; it
        // therefore tests IsBoard3D before it asks.
        return w && w->ResetDevice();
    };
}

} // namespace

void installDesignLinks() {
    install2D();
    install3D();
    // The engine dialogs behind the boards' and the thinking window's buttons.
    boardCommandHooks().engineSettings = [] { RunEngineSheet(g_mainFrame); };
    b3d::board3DHooks().engineSettings = [](QWidget* owner) { RunEngineSheet(owner); };
    // g_mainFrame is read when the button is pressed, not when the link is installed.
    toolWindowShell().openHashDialog = [] { CHashTableDialog(g_mainFrame).exec(); };
}

} // namespace pm
