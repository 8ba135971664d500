/*
 * Puts 3D board windows into the slots of g_boards3D, makes one current together with its game,
 * and takes them out again; attaching and deleting do nothing for a slot without a CWin3D.
 */
#include "board3d/board3dwindows.h"

#include "board3d/cwin3d.h"
#include "gamestate/registries.h"

namespace {

CWin3D* windowAt(int slot) {
    if (slot < 0 || slot >= kBoardSlots) return nullptr;
    return dynamic_cast<CWin3D*>(g_boards3D[slot]);
}

} // namespace

CWin3D* CreateBoard3D(QWidget* parent, int slot, const std::string& pieceSet, const std::string& boardDesign,
                      int designType) {
    if (slot < 0 || slot >= kBoardSlots || g_boards3D[slot]) return nullptr;
    auto* window = new CWin3D(nullptr);
    g_boards3D[slot] = window;
    window->Create(parent, pieceSet, boardDesign, designType);
    window->SetSlot(slot);
    return window;
}

void AttachBoard3D(int slot, int game) {
    CWin3D* window = windowAt(slot);
    if (!window) return;
    window->SetGame(game);
    window->UpdateTitle();
    window->show();
    window->raise();
    window->activateWindow();
    g_current3D = slot;
    g_current2D = -1;
    g_currentGame = game;
    window->QWidget::setFocus();
}

void DeleteBoard3D(int slot) {
    CWin3D* window = windowAt(slot);
    if (!window) return;
    window->Unregister();
    // Emptied before the deferred delete, so CreateBoard3D can use the slot at once, while the
    // window object lives on until control returns to the event loop.
    if (g_boards3D[slot] == window) g_boards3D[slot] = nullptr;
    window->hide();
    window->deleteLater();
}
