// The closing spins of the 3D board window: the board turns away while the
// camera backs off, for a short time that depends on the machine's speed.
#include <cstdlib>

#include "board3d/board3dhooks.h"
#include "board3d/cwin3d.h"
#include "platform/core/keystate.h"
#include "platform/core/tickclock.h"

using namespace pm;
using rm::Vec3;

template <typename Step>
int CWin3D::RunCloseSpin(Step step) {
    if (!m_boardFrame || !m_camera) return 0;
    int factor = b3d::board3DHooks().speedFactor();
    uint32_t limit = factor == 1 ? 1500 : factor == 2 ? 1200 : 1000;
    uint32_t start = tickCount();
    int drawn = 0;
    // Blocks without dispatching events, as long as Shift is held.
    while ((drawn < 200 && tickCount() - start < limit) || isKeyDown(Key::Shift)) {
        step();
        RenderScene(true);
        ++drawn;
    }
    return drawn;
}

int CWin3D::CloseSpinTumble() {
    Vec3 d, u;
    m_camera->orientation(m_scene.get(), d, u);
    float s = std::rand() % 2 ? 1.0f : -1.0f;
    Vec3 axis = std::rand() % 2 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    return RunCloseSpin([&] {
        m_boardFrame->setRotation(m_boardFrame, axis, s * 0.31415f);
        m_camera->setVelocity(m_scene.get(), -d);
    });
}

int CWin3D::CloseSpinScatter() {
    Vec3 d, u;
    m_camera->orientation(m_scene.get(), d, u);
    float s = std::rand() % 2 ? 1.0f : -1.0f;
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
