// Closing the 3D board window: the closing spins, the deferral while the
// engine computes its only game, leaving the table of windows and making
// another board current.
#include <QCloseEvent>

#include "board3d/board3dhooks.h"
#include "board3d/cwin3d.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/core/lcgrandom.h"
#include "platform/core/tickclock.h"

using namespace pm;
using rm::Vec3;

namespace {

float randomSign() { return gameRandom().next() * 2 / 32767 == 0 ? -1.0f : 1.0f; }

} // namespace

template <typename Step>
int CWin3D::RunCloseSpin(Step step) {
    if (!m_boardFrame || !m_camera) return 0;
    int factor = b3d::board3DHooks().speedFactor();
    uint32_t limit = factor == 1 ? 1500 : factor == 2 ? 1200 : 1000;
    uint32_t start = tickCount();
    int drawn = 0;
    ++m_syncFrames;
    // Blocks without dispatching events, as long as Shift is held.
    while ((drawn < 200 && tickCount() - start < limit) || isKeyDown(Key::Shift)) {
        step();
        RenderScene(true);
        ++drawn;
    }
    --m_syncFrames;
    return drawn;
}

int CWin3D::CloseSpinTumble() {
    Vec3 d, u;
    m_camera->orientation(m_scene.get(), d, u);
    const float s = randomSign();
    const Vec3 axis = gameRandom().next() * 2 / 32767 == 0 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    return RunCloseSpin([&] {
        m_boardFrame->setRotation(m_boardFrame, axis, s * 0.31415f);
        m_camera->setVelocity(m_scene.get(), -d);
    });
}

int CWin3D::CloseSpinScatter() {
    Vec3 d, u;
    m_camera->orientation(m_scene.get(), d, u);
    const float s = randomSign();
    return RunCloseSpin([&] {
        m_boardFrame->setRotation(m_boardFrame, {0, 0, 1}, s * 0.31415f);
        m_camera->setVelocity(m_scene.get(), -d / 2);
        for (auto& col : m_pieces)
            for (rm::Frame* p : col)
                if (p) {
                    Vec3 q = p->position(m_boardFrame);
                    p->setVelocity(m_scene.get(), {q.x / 5 - d.x, q.y / 5 - d.y, -d.z});
                }
    });
}

void CWin3D::closeEvent(QCloseEvent* e) {
    RemoveShadows();
    // A drag in progress ends here, so no pointer into the scene outlives it.
    ClearPick();
    m_drag = m_leftCapture = m_rightRotate = false;
    unsetCursor();
    CPartie* g = Game();
    const bool computed = g && Controleur().Computes(m_game);
    if (computed && CountGameWindows(m_game) <= 1) {
        // The search still uses the game: close again when it returns.
        PostEngineRequest(REQ_CLOSE_BOARD, -m_slot);
        e->ignore();
        return;
    }
    if (!computed && g && m_slot >= 0) {
        if (host().sound) host().sound->playSoundEffect(14);
        if (b3d::board3DHooks().animation() && !m_released) {
            if (gameRandom().next() * 2 / 32767 == 0) CloseSpinScatter();
            else CloseSpinTumble();
        }
    }
    Unregister();
    e->accept();
    hide();
    deleteLater();
}

void CWin3D::ForgetBoardChildren() {
    EndAnimation();
    ClearPick();
    m_drag = false;
    for (auto& col : m_pieces)
        for (auto& p : col) p = nullptr;
    m_targets.fill(nullptr);
    m_palette.fill(nullptr);
}

void CWin3D::ReleaseObjects() {
    ForgetBoardChildren();
    for (auto& m : m_meshes) m.reset();
    m_boardMesh.reset();
    m_boardFrame = nullptr;
    m_released = true;
}

void CWin3D::Unregister() {
    if (m_slot < 0 || m_slot >= kBoardSlots || g_boards3D[m_slot] != this) return;
    // 1. Out of the table, its objects let go.
    g_boards3D[m_slot] = nullptr;
    ReleaseObjects();
    if (g_current3D == m_slot) g_current3D = -1;
    if (g_previous3DBoard == m_slot) g_previous3DBoard = -1;
    // 2.-4. The game with its last window, another board current, the game's windows enabled.
    AfterBoardWindowClosed(m_game);
    m_game = -1;
}
