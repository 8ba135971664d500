/*
 * Moves 2D board windows through their life in the g_boards2D slots and owns the two shared
 * drawing objects. CreateBoard2D fills a free slot, AttachBoard2D then gives that window a game
 * and makes it current, and DeleteBoard2D empties the slot again. The latter two do nothing when
 * windowAt finds no window.
 */
#include "board2d/board2dwindows.h"

#include "board2d/cboardbitmapcache.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/sharedpictures.h"
#include "gamestate/registries.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Null for a slot out of range, an empty slot or an object of another class.
CEchiquierWindow* windowAt(int slot) {
    if (slot < 0 || slot >= kBoardSlots) return nullptr;
    return dynamic_cast<CEchiquierWindow*>(g_boards2D[slot]);
}
} // namespace

CEchiquierWindow* CreateBoard2D(QWidget* parent, int slot, const std::string& boardFile, const std::string& piecesFile,
                                int setIndex) {
    if (slot < 0 || slot >= kBoardSlots || g_boards2D[slot]) return nullptr;
    auto* window = new CEchiquierWindow(parent);
    window->SetSlot(slot);
    // The slot is taken before the pictures load, so it already counts as occupied during loading.
    g_boards2D[slot] = window;
    window->CreateWithFiles(parent, boardFile, piecesFile);
    if (!boardFile.empty() || !piecesFile.empty()) {
        window->SetBoardSetIndex(setIndex);
        window->SetPiecesSetIndex(setIndex);
    }
    return window;
}

void AttachBoard2D(int slot, int game, int setIndex) {
    CEchiquierWindow* window = windowAt(slot);
    if (!window) return;
    (void)setIndex;
    window->SetGame(game);
    window->FitToBoard(1);
    window->UpdateTitle();
    window->redrawAll();
    window->show();
    window->raise();
    window->activateWindow();
    g_current2D = slot;
    // The 2D board takes over as current, so no 3D board stays marked as such.
    g_current3D = -1;
    g_currentGame = game;
    window->setFocus();
}

void DeleteBoard2D(int slot) {
    CEchiquierWindow* window = windowAt(slot);
    if (!window) return;
    window->Unregister();
    // Cleared only if it still holds this window after Unregister().
    if (g_boards2D[slot] == window) g_boards2D[slot] = nullptr;
    window->hide();
    // Deletion waits for the event loop, so a handler of this window still on the stack can
    // finish.
    window->deleteLater();
}

void CreateSharedPictures(bool doubleBuffer) {
    // Frees an earlier pair first, so a repeated call does not leak.
    DestroySharedPictures();
    SharedPalette = new CDib(nullptr, "123", true);
    if (!doubleBuffer) return;
    // Used when there is no application object or no primary screen.
    QSize size(1600, 1200);
    if (QGuiApplication::instance())
        if (QScreen* screen = QGuiApplication::primaryScreen()) size = screen->size();
    OffscreenBitmap = new QImage(pm::gdi::makeBitmap(size.width(), size.height()));
}

void DestroySharedPictures() {
    delete SharedPalette;
    SharedPalette = nullptr;
    delete OffscreenBitmap;
    OffscreenBitmap = nullptr;
}
