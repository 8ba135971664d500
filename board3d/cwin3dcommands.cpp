// The 3D board window's own commands: shading, recentring, turning the
// board, shadows and lenses, and its saved view in the settings file.
#include <cstdlib>

#include "board3d/board3dhooks.h"
#include "board3d/cwin3d.h"
#include "gamestate/gamesettings.h"
#include "platform/profile/profilefile.h"

using namespace pm;

namespace {

std::string sceneKey(int number) { return "3D Chess board scene " + std::to_string(number); }

} // namespace

void CWin3D::SetSlot(int slot) {
    m_slot = slot;
    LoadSceneSettings(slot, g_settingsFile);
}

void CWin3D::LoadSceneSettings(int number, const std::string& file) {
    uint8_t bytes[b3d::kSceneViewRecordBytes];
    m_record.reset();
    if (!file.empty() && profile::getStruct(file, "3D Scene", sceneKey(number), bytes, sizeof bytes)) {
        auto r = b3d::SceneViewRecord::decode(bytes, sizeof bytes);
        if (r) m_record = *r;
    }
    if (!m_record) {
        m_shadeMode = 1;
        if (m_designType == -1) m_designType = 2;
        m_background = {0.2f, 0.2f, 0.5f, 1};
        m_whiteColour = {1, 1, 0.9f, 1};
        m_blackColour = {0.65f, 0.1f, 0, 1};
        m_shadows = false;
    } else {
        if (m_designType == -1) m_designType = m_record->designType;
        m_shadeMode = m_record->shadeMode;
        m_background = b3d::fromD3DColor(m_record->background);
        m_blackColour = b3d::fromD3DColor(m_record->blackPieces);
        m_whiteColour = b3d::fromD3DColor(m_record->whitePieces);
        m_shadows = m_record->shadows != 0;
    }
    if (m_scene) m_scene->background = m_background;
}

void CWin3D::SaveSceneSettings(int number, const std::string& file) const {
    if (!m_scene || !m_boardFrame || file.empty()) return;
    b3d::SceneViewRecord r;
    r.cameraPosition = m_camera->position(m_scene.get());
    m_camera->orientation(m_scene.get(), r.cameraDirection, r.cameraUp);
    r.boardPosition = m_boardFrame->position(m_scene.get());
    m_boardFrame->orientation(m_scene.get(), r.boardDirection, r.boardUp);
    r.background = b3d::toD3DColor(m_background);
    r.blackPieces = b3d::toD3DColor(m_blackColour);
    r.whitePieces = b3d::toD3DColor(m_whiteColour);
    r.designType = static_cast<int8_t>(m_designType);
    r.shadeMode = static_cast<uint8_t>(m_shadeMode);
    r.shadows = m_shadows;
    r.rgb = 1;
    auto bytes = r.encode();
    profile::writeStruct(file, "3D Scene", sceneKey(number), bytes.data(), bytes.size());
}

void CWin3D::OnCenterBoard() {
    if (!m_boardFrame) return;
    if (m_shadows) RemoveShadows();
    m_boardFrame->setPosition(m_scene.get(), {0, 0, 0});
    m_boardFrame->setOrientation(m_scene.get(), {0, 1, 1}, {0, 1, 0});
    int lens = b3d::board3DHooks().lens();
    float d = lens == 0 ? 26.0f : lens == 2 ? 8.0f : 12.0f;
    m_camera->setPosition(m_scene.get(), {0, 0, d});
    if (m_shadows) UpdateShadows();
    else RenderScene(true);
}

void CWin3D::OnRotateBoard() {
    if (!m_boardFrame) return;
    if (!b3d::board3DHooks().animation()) {
        rm::Vec3 d, u;
        m_boardFrame->orientation(m_scene.get(), d, u);
        m_boardFrame->setOrientation(m_scene.get(), d, -u);
        RenderScene(true);
        return;
    }
    // A half turn in steps about the board's normal.
    int f = std::max(1, b3d::board3DHooks().speedFactor());
    float s = std::rand() % 2 ? 1.0f : -1.0f;
    for (int i = 0; i < 10 * f; ++i) {
        m_boardFrame->setRotation(m_boardFrame, {0, 0, 1}, s * 0.31415f / static_cast<float>(f));
        RenderScene(true);
    }
    m_boardFrame->setRotation(m_boardFrame, {0, 0, 1}, 0);
}

void CWin3D::OnCommand(int id) {
    switch (id) {
    case 100:
    case 101:
    case 102:
        m_shadeMode = id - 100;
        RenderScene(true);
        break;
    case 103: OnCenterBoard(); break;
    case 113: OnRotateBoard(); break;
    case 150: SetShadows(!m_shadows); break;
    case 156:
    case 157:
    case 158:
        if (b3d::board3DHooks().lens() != id - 156) {
            b3d::board3DHooks().setLens(id - 156);
            OnCenterBoard();
        }
        break;
    default: break;
    }
}
