// The 3D board window's commands: the render settings of its device,
// recentring and lenses, turning the board, shadows, colours, clones, levels,
// the dialogs of the game, and its saved view in the settings file.
#include "board3d/board3dhooks.h"
#include "board3d/board3dwindows.h"
#include "board3d/boardgeometry.h"
#include "board3d/cwin3d.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/core/lcgrandom.h"
#include "platform/profile/profilefile.h"

using namespace pm;
using rm::Vec3;

namespace {

// Carries out the 3D window's menu commands: OnCommand maps an id to a handler, which changes a
// member, the camera, the board frame or a game and redraws where the picture is affected. The
// render settings live in members that ApplySceneRecord fills from a fixed-size record in the
// settings file, or from defaults, and that SceneRecordBytes packs again for saving. A change of
// colour model goes through RebuildDevice, which replaces the viewport and carries the filter
// setting over. MenuState takes the snapshot of these members that the context menu is built from.
std::string sceneKey(int number) { return "3D Chess board scene " + std::to_string(number); }

// Scales a draw by integer division: with n = 5 a draw of 10000 gives 50000 / 32767 = 1.
int randomBelow(int n) { return gameRandom().next() * n / 32767; }

// Row 72 or 73 with the number of windows or games that are allowed.
void limitBox(int row, int limit) {
    std::string text = b3d::board3DHooks().text(row);
    if (const size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(limit));
    if (IDialogHost* d = host().dialogs) d->messageBox(text, b3d::board3DHooks().text(105), MB_OK_ONLY);
}

} // namespace

void CWin3D::SetSlot(int slot) {
    m_slot = slot;
    LoadSceneSettings(slot, g_settingsFile);
}

void CWin3D::LoadSceneSettings(int number, const std::string& file) {
    uint8_t bytes[b3d::kSceneViewRecordBytes];
    std::optional<b3d::SceneViewRecord> record;
    // With no file name, a failed read or bytes that do not decode, the record stays empty and the
    // defaults apply.
    if (!file.empty() && profile::getStruct(file, "3D Scene", sceneKey(number), bytes, sizeof bytes)) {
        auto r = b3d::SceneViewRecord::decode(bytes, sizeof bytes);
        if (r) record = *r;
    }
    ApplySceneRecord(record);
}

void CWin3D::ApplySceneRecord(const std::optional<b3d::SceneViewRecord>& record) {
    // Kept because SceneRecordBytes falls back on it while the scene or the board frame does not
    // exist.
    m_record = record;
    if (!m_record) {
        m_shadeMode = 1;
        // -1 stands for a design not yet chosen; one already set wins over both the default and
        // the record.
        if (m_designType == -1) m_designType = 2;
        m_background = {0.2f, 0.2f, 0.5f, 1};
        m_whiteColour = {1, 1, 0.9f, 1};
        m_blackColour = {0.65f, 0.1f, 0, 1};
        m_shadows = false;
        m_colorModel = 1;
    } else {
        if (m_designType == -1) m_designType = m_record->designType;
        m_shadeMode = m_record->shadeMode;
        m_background = b3d::fromD3DColor(m_record->background);
        m_blackColour = b3d::fromD3DColor(m_record->blackPieces);
        m_whiteColour = b3d::fromD3DColor(m_record->whitePieces);
        m_shadows = m_record->shadows != 0;
        if (m_record->rgb) {
            if (m_colorModel != 2) OnToggleColorModel();
        } else {
            m_colorModel = 1;
        }
        if (m_record->linear) {
            if (!m_linear) OnToggleTextureFilter();
            // The toggle flips whatever the flag held, so the flag is set outright; ResetDevice at
            // the end passes it on to m_linear.
            m_textureFiltering = true;
        } else {
            m_textureFiltering = false;
        }
        // A record never switches dithering off.
        if (m_record->dither && !m_dither) OnToggleDither();
    }
    if (m_scene) m_scene->background = m_background;
    ResetDevice();
}

// Takes the view from the live scene, else from the loaded record, else from fixed start values.
// Colours and flags come from the members in each case, so changes made before the first drawing
// are kept too.
std::array<uint8_t, b3d::kSceneViewRecordBytes> CWin3D::SceneRecordBytes() const {
    b3d::SceneViewRecord r;
    if (m_scene && m_boardFrame) {
        r.cameraPosition = m_camera->position(m_scene.get());
        m_camera->orientation(m_scene.get(), r.cameraDirection, r.cameraUp);
        r.boardPosition = m_boardFrame->position(m_scene.get());
        m_boardFrame->orientation(m_scene.get(), r.boardDirection, r.boardUp);
    } else if (m_record) {
        // Not drawn yet: the view it was given stays.
        r = *m_record;
    } else {
        r.cameraPosition = {0, 0, 12};
        r.cameraDirection = {0, 0, -1};
        r.cameraUp = {0, 1, 0};
        r.boardDirection = {0, 1, 1};
        r.boardUp = {0, 1, 0};
    }
    r.background = b3d::toD3DColor(m_background);
    r.blackPieces = b3d::toD3DColor(m_blackColour);
    r.whitePieces = b3d::toD3DColor(m_whiteColour);
    r.designType = static_cast<int8_t>(m_designType);
    r.shadeMode = static_cast<uint8_t>(m_shadeMode);
    r.shadows = m_shadows;
    r.rgb = m_colorModel == 2;
    r.linear = m_linear;
    r.dither = m_dither;
    return r.encode();
}

void CWin3D::SaveSceneSettings(int number, const std::string& file) const {
    if (file.empty()) return;
    auto bytes = SceneRecordBytes();
    profile::writeStruct(file, "3D Scene", sceneKey(number), bytes.data(), bytes.size());
}

// --- The device's render settings ---

bool CWin3D::SetRenderQuality(int shadeMode) {
    m_shadeMode = shadeMode & 7;
    return true;
}

void CWin3D::SetTextureFiltering(bool linear) {
    m_linear = linear;
    RenderScene(true);
}

// A window of width or height 0 gets a viewport of at least 1 by 1. Field and back plane belong to
// the viewport and must be set again before SetTextureFiltering, which draws a frame.
bool CWin3D::RebuildDevice(int width, int height) {
    // Dithering, quality and shades survive; the viewport is made anew.
    m_viewport = rm::Viewport(std::max(width, 1), std::max(height, 1));
    int lens = b3d::board3DHooks().lens();
    m_viewport.setField(b3d::FieldForLens(lens));
    m_viewport.setBack(400);
    SetTextureFiltering(m_textureFiltering);
    return true;
}

bool CWin3D::ResetDevice() {
    if (!RebuildDevice(m_viewport.width(), m_viewport.height())) return false;
    return RenderScene(true);
}

void CWin3D::OnShade(int mode) {
    SetRenderQuality(mode);
    RenderScene(true);
}

void CWin3D::OnToggleDither() {
    m_dither = !m_dither;
    RenderScene(true);
}

// Filtering is tied to model 2, so leaving that model clears the flag, and RebuildDevice copies it
// into m_linear.
void CWin3D::OnToggleColorModel() {
    if (m_colorModel == 2) {
        m_colorModel = 1;
        m_textureFiltering = false;
    } else {
        m_colorModel = 2;
    }
    if (RebuildDevice(m_viewport.width(), m_viewport.height())) RenderScene(true);
}

void CWin3D::OnToggleTextureFilter() {
    // Switching to model 2 leaves m_textureFiltering alone, so the flip below still acts on the
    // old value: from model 1 with the filter off, the result is model 2 with it on.
    if (m_colorModel != 2) OnToggleColorModel();
    m_textureFiltering = !m_textureFiltering;
    SetTextureFiltering(m_textureFiltering);
}

// --- Camera, lenses and turning the board ---

void CWin3D::OnCenterBoard() {
    if (!m_boardFrame) return;
    // Shadows fall on a plane computed from the board's pose, so they go before the board moves
    // and are built afterwards for the new pose.
    if (m_shadows) RemoveShadows();
    m_boardFrame->setPosition(m_scene.get(), {0, 0, 0});
    m_boardFrame->setOrientation(m_scene.get(), {0, 1, 1}, {0, 1, 0});
    m_camera->setPosition(m_scene.get(), {0, 0, b3d::RecentreDistance(b3d::board3DHooks().lens())});
    if (m_shadows) UpdateShadows();
    else RenderScene(true);
}

void CWin3D::OnLens(int lens) {
    // Choosing the lens already in use keeps the present view, since OnCenterBoard would reset
    // board and camera.
    if (b3d::board3DHooks().lens() == lens) return;
    b3d::board3DHooks().setLens(lens);
    OnCenterBoard();
}

void CWin3D::OnRotateBoard() {
    if (!m_boardFrame) return;
    if (!b3d::board3DHooks().animation()) {
        Vec3 d, u;
        m_boardFrame->orientation(m_scene.get(), d, u);
        // Negating up while keeping the direction turns the board half round about its own
        // direction axis, in one step.
        m_boardFrame->setOrientation(m_scene.get(), d, -u);
        RenderScene(true);
        return;
    }
    // 0 and 1 give the half turn, 2 the tumble, the rest the camera roll, which also stands in for
    // the tumble while shadows are on.
    const int k = randomBelow(5);
    ++m_syncFrames;
    if (isKeyDown(Key::Control) && b3d::board3DHooks().playWave) b3d::board3DHooks().playWave(1, "wav\\tourne.wav");
    if (k <= 1) SpinHalfTurn();
    else if (k == 2 && !m_shadows) SpinTumble();
    else SpinWithCameraRoll();
    --m_syncFrames;
    // A rotation stays set on the frame until it is replaced; the zero angle keeps later frames
    // from turning the board further.
    m_boardFrame->setRotation(m_boardFrame, {0, 0, 1}, 0);
}

void CWin3D::SpinHalfTurn() {
    // The speed factor just divides the turn more finely: factor 1 takes 10 steps of 0.31415,
    // factor 2 takes 20 of half that, both about pi. The lower bound of 1 rules out a division by
    // zero.
    const int f = std::max(1, b3d::board3DHooks().speedFactor());
    const float s = randomBelow(2) == 0 ? -1.0f : 1.0f;
    for (int i = 0; i < 10 * f; ++i) {
        m_boardFrame->setRotation(m_boardFrame, {0, 0, 1}, s * 0.31415f / static_cast<float>(f));
        RenderScene(true);
    }
}

void CWin3D::SpinTumble() {
    const float s = randomBelow(2) == 0 ? -1.0f : 1.0f;
    // Each axis gets 20 steps of about 0.157, a half turn. Two half turns about perpendicular axes
    // equal one about the third, so the board ends up turned within its own plane.
    for (Vec3 axis : {Vec3{1, 1, 0}, Vec3{1, -1, 0}})
        for (int i = 0; i < 20; ++i) {
            m_boardFrame->setRotation(m_boardFrame, axis, s * 0.31415f / 2);
            RenderScene(true);
        }
}

// While the board makes a half turn, 10 times 0.31415, the camera rolls 10 times 0.6283, a full
// circle, and so ends as it began. The line of sight is read again for each step.
void CWin3D::SpinWithCameraRoll() {
    const int f = std::max(1, b3d::board3DHooks().speedFactor());
    const float s = randomBelow(2) == 0 ? -1.0f : 1.0f;
    for (int i = 0; i < 10 * f; ++i) {
        Vec3 d, u;
        m_camera->orientation(m_scene.get(), d, u);
        m_boardFrame->setRotation(m_boardFrame, {0, 0, 1}, 0.31415f / static_cast<float>(f));
        m_camera->setRotation(m_scene.get(), -d, s * 0.6283f / static_cast<float>(f));
        RenderScene(true);
    }
    m_camera->setRotation(m_scene.get(), {0, 0, 1}, 0);
}

void CWin3D::OnToggleShadows() {
    // The flag must change first, as UpdateShadows returns at once while it is off.
    m_shadows = !m_shadows;
    if (!m_shadows) {
        RemoveShadows();
        RenderScene(true);
    } else {
        RemoveShadows();
        UpdateShadows();
    }
}

void CWin3D::OnChooseColour(int id) {
    rm::Color& c = id == 152 ? m_background : id == 153 ? m_whiteColour : m_blackColour;
    const auto& choose = b3d::board3DHooks().chooseColor;
    if (choose) choose(this, c);
    if (id == 152) {
        if (m_scene) m_scene->background = m_background;
        RenderScene(true);
    } else {
        RebuildPieces(0);
    }
}

// --- Clones, levels and the game's dialogs ---

void CWin3D::OnClone(int id) {
    // 108 and 110 open a copy of the game, 109 and 111 another window on the same game; 108 and
    // 109 do so in 2D.
    const bool twoD = id == 108 || id == 109, copy = id == 108 || id == 110;
    int game = m_game;
    if (!IsGame(game)) return;
    if (copy) {
        if (g_monitor || Controleur().state != CS_IDLE) return;
        const int window = twoD ? FreeBoard2DSlot() : FreeBoard3DSlot();
        const int slot = FreeGameSlot();
        // Both slots are checked before a game is created, so a refusal here leaves nothing to
        // undo.
        if (window < 0 || slot < 0) return limitBox(twoD ? 72 : 73, 21);
        g_games[slot] = new CPartie(slot);
        g_games[slot]->NewGame();
        g_games[slot]->CopyFrom(*g_games[game]);
        // From here on game means the copy, so the window opened below shows that one.
        game = slot;
    }
    bool opened = false;
    if (twoD) {
        const auto& open = b3d::board3DHooks().openBoard2D;
        opened = open && open(game);
    } else if (const int window = FreeBoard3DSlot(); window >= 0) {
        QWidget* frame = b3d::board3DHooks().mainFrame();
        if (CWin3D* w = CreateBoard3D(frame, window, "", "", -1)) {
            w->SetGame(game);
            w->UpdateTitle();
            w->show();
            opened = true;
        }
    }
    if (!opened) {
        // The copy has no window to live in.
        if (copy && IsGame(game) && CountGameWindows(game) == 0) {
            // Just a copy made above is deleted, and its table entry is cleared so that no pointer
            // to it remains there.
            DeletePartie(g_games[game], 1);
            g_games[game] = nullptr;
        }
        return limitBox(twoD ? 72 : 73, kBoardSlots);
    }
    if (QWidget* frame = b3d::board3DHooks().mainFrame()) frame->activateWindow();
}

void CWin3D::OnLevel(int level) {
    if (HasCurrentGame()) g_games[g_currentGame]->SetLevel(level);
}

void CWin3D::OnCustomLevel() {
    if (Game() && b3d::board3DHooks().customLevel) b3d::board3DHooks().customLevel(this, m_game);
}

void CWin3D::OnPlayers() {
    if (CPartie* g = Game()) g->OnPlayersDialog();
}

void CWin3D::OnEngineSettings() {
    if (b3d::board3DHooks().engineSettings) b3d::board3DHooks().engineSettings(this);
}

void CWin3D::OnTimeCorrection() {
    if (Game() && b3d::board3DHooks().timeCorrection) b3d::board3DHooks().timeCorrection(this, m_game);
}

void CWin3D::OnSceneDialog() {
    if (b3d::board3DHooks().sceneDialog) b3d::board3DHooks().sceneDialog(this, m_slot);
}

b3d::Board3DMenuState CWin3D::MenuState() const {
    b3d::Board3DMenuState s;
    s.shadeMode = m_shadeMode;
    s.shadows = m_shadows;
    s.dither = m_dither;
    s.rgb = m_colorModel == 2;
    s.linear = m_linear;
    s.designType = m_designType;
    s.lens = b3d::board3DHooks().lens();
    // -1 lies outside the levels 0 to 17 that OnCommand hands to OnLevel, so it can stand for no
    // game.
    s.level = Game() ? Game()->level : -1;
    s.setup = m_boardMode == 2;
    s.controllerBusy = Controleur().state != CS_IDLE;
    const b3d::Board3DHooks& h = b3d::board3DHooks();
    s.sceneDialog = static_cast<bool>(h.sceneDialog);
    s.engineSettings = static_cast<bool>(h.engineSettings);
    s.customLevel = static_cast<bool>(h.customLevel);
    return s;
}

void CWin3D::OnCommand(int id) {
    // Once ReleaseObjects has run, the board frame and the meshes are gone, so a late command is
    // dropped.
    if (m_released) return;
    // 120 to 137 become levels 0 to 17; 138 is the custom level and has its own case.
    if (id >= 120 && id <= 137) return OnLevel(id - 120);
    switch (id) {
    case 100:
    case 101:
    case 102: OnShade(id - 100); break;
    case 103: OnCenterBoard(); break;
    case 104: OnToggleDither(); break;
    case 105: OnToggleColorModel(); break;
    case 106: OnToggleTextureFilter(); break;
    case 107: OnPlayers(); break;
    case 108:
    case 109:
    case 110:
    case 111: OnClone(id); break;
    case 112: OnEngineSettings(); break;
    case 113: OnRotateBoard(); break;
    case 114: OnEndPositionEdit(); break;
    case 115: OnStartPositionEdit(); break;
    case 116: OnCancelPositionEdit(); break;
    case 117: OnTwoKings(); break;
    case 118: OnInitialPosition(); break;
    case 119: OnPreviousPosition(); break;
    case 138: OnCustomLevel(); break;
    case 150: OnToggleShadows(); break;
    case 151: OnSceneDialog(); break;
    case 152:
    case 153:
    case 154: OnChooseColour(id); break;
    case 155: SendNewGameCommand(); break;
    case 156:
    case 157:
    case 158: OnLens(id - 156); break;
    default: break;
    }
}
