// Links the 3D board windows into the shell: the workspace's 3D window
// operations and the 3D windows' settings from the shell's settings.
#include "board3d/board3dlink.h"

#include <QOpenGLContext>

#include "board3d/board3dhooks.h"
#include "board3d/board3dwindows.h"
#include "board3d/cwin3d.h"
#include "gamestate/registries.h"
#include "shell/gamemodelworkspace.h"
#include "shell/mainframe.h"
#include "shell/settings.h"

namespace pm {
namespace {

// Without OpenGL a 3D window cannot draw, and showing one takes the whole
// program down: no 3D board window is made then.
bool openGLAvailable() {
    QOpenGLContext context;
    return context.create();
}

CWin3D* window3D(int slot) {
    return slot >= 0 && slot < kBoardSlots ? dynamic_cast<CWin3D*>(g_boards3D[slot]) : nullptr;
}

} // namespace

void installBoard3DLink() {
    BoardWindowOps& ops = boardWindowOps(true);
    if (openGLAvailable()) {
        ops.create = [](int slot, const std::string& pieces, const std::string& board, int design) {
            return CreateBoard3D(g_mainFrame, slot, pieces, board, design) != nullptr;
        };
        ops.open = [](const SessionBoard& b) {
            if (!CreateBoard3D(g_mainFrame, b.slot, b.piecesFile, b.boardFile, -1)) return false;
            AttachBoard3D(b.slot, b.game);
            return true;
        };
    }
    ops.attach = [](int slot, int game, int) { AttachBoard3D(slot, game); };
    ops.destroy = [](int slot) { DeleteBoard3D(slot); };
    ops.describe = [](int slot) -> std::optional<SessionBoard> {
        CWin3D* w = window3D(slot);
        if (!w) return std::nullopt;
        SessionBoard b;
        b.slot = slot;
        b.game = w->gameNumber();
        b.boardFile = w->BoardDesignName();
        b.piecesFile = w->PieceSetName();
        return b;
    };
    ops.copyToClipboard = [](int slot) {
        if (CWin3D* w = window3D(slot)) w->CopyToClipboard();
    };
    b3d::Board3DHooks& hooks = b3d::board3DHooks();
    hooks.animation = [] { return settings().animation != 0; };
    hooks.noviceMove = [] { return settings().noviceMove != 0; };
    hooks.defaultPieces = [] { return settings().default3DPieces; };
    hooks.defaultBoard = [] { return settings().default3DBoard; };
    hooks.lens = [] { return settings().field; };
    hooks.setLens = [](int lens) { settings().field = lens; };
}

} // namespace pm
