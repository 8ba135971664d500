/*
 * Runs a 3D chessboard window: it loads the board and piece meshes, keeps one frame per occupied
 * square under the board frame, and draws the scene from snapshots. Create only sets up an empty
 * scene. The first frame puts the window into a shared queue, and the event loop then loads the
 * contents of one window at a time. RebuildPieces turns the game's board array into frames, and
 * RenderScene steps the scene and asks for a frame. Windows using the same design share meshes,
 * and loading can pump events, so code after a progress update must check that the window still
 * exists.
 */
#include "board3d/cwin3d.h"

#include <deque>

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "board3d/board3dhooks.h"
#include "board3d/boardgeometry.h"
#include "board3d/camerakeys.h"
#include "board3d/d3derrors.h"
#include "board3d/loadprogress.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "gamestate/scoretext.h"
#include "platform/fs/datafilesearch.h"
#include "platform/gdi/resources.h"
#include "platform/rm/xfile.h"
#include "platform/ui/windowplacement.h"

using namespace pm;
using rm::Frame;
using rm::Vec3;

namespace {

// Null for a slot out of range, an empty slot or a board window of another class, so callers can
// loop over the slots with a single test.
CWin3D* windowAt(int slot) {
    if (slot < 0 || slot >= kBoardSlots) return nullptr;
    return dynamic_cast<CWin3D*>(g_boards3D[slot]);
}

// The index is the mesh index used throughout: 0 to 5 White, 6 to 11 Black, each in the order
// pawn, knight, bishop, rook, queen, king. Designs with one set load the first six files and use
// them for both sides.
const char* const kPieceFiles[12] = {"wp.x", "wn.x", "wb.x", "wr.x", "wq.x", "wk.x",
                                     "bp.x", "bn.x", "bb.x", "br.x", "bq.x", "bk.x"};
// Progress after each file of a one-set and of a two-set design.
const int kProgressOneSet[6] = {16, 34, 52, 68, 84, 100};
const int kProgressTwoSets[12] = {8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 100};

// Rows of the window's failure texts.
constexpr int kRowFailedToLoadBoard = 602;
constexpr int kRowFailedToLoadPieces = 603;
constexpr int kRowDeviceFailed = 604;

// Fills the %s places from left to right. The search goes on behind the inserted text, so a %s
// inside an argument stays as it is: "%s: %s" with "a%s" and "b" gives "a%s: b". Surplus arguments
// are dropped, and surplus places remain.
std::string withArgs(std::string pattern, const std::vector<std::string>& args) {
    size_t from = 0;
    for (const std::string& a : args) {
        const size_t at = pattern.find("%s", from);
        if (at == std::string::npos) break;
        pattern.replace(at, 2, a);
        from = at + a.size();
    }
    return pattern;
}

// Shades, texture colours and texture shades by the screen's bits per pixel.
void depthSettings(int bits, int& shades, int& textureColors) {
    // A depth not listed leaves both values as the caller had them; depth 1 sets the shades alone.
    if (bits == 16) {
        shades = 64;
        textureColors = 128;
    } else if (bits == 24 || bits == 32) {
        shades = 256;
        textureColors = 64;
    } else if (bits == 1) {
        shades = 4;
    }
}

} // namespace

CWin3D::CWin3D(QWidget* parent) : OffscreenGlWidget(parent) {
    QSurfaceFormat f = format();
    f.setSamples(rm::kMultisamples);
    setFormat(f);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    // Each start of the timer gives one call of StepAnimation.
    m_animationTimer.setSingleShot(true);
    QObject::connect(&m_animationTimer, &QTimer::timeout, this, [this] { StepAnimation(); });
}

CWin3D::~CWin3D() {
    // The slot is cleared only while it still points here, so a window that has since taken the
    // slot is not removed from the registry.
    if (m_slot >= 0 && m_slot < kBoardSlots && g_boards3D[m_slot] == this) g_boards3D[m_slot] = nullptr;
}

// Null when the window's game number is not a game in use, so callers must test the result.
CPartie* CWin3D::Game() const { return IsGame(m_game) ? g_games[m_game] : nullptr; }

// Prepares the window without reading any mesh; the names stored here are loaded later by
// LoadContents. The scene exists on return, but the board frame does not yet.
void CWin3D::Create(QWidget* parent, const std::string& pieceSet, const std::string& boardDesign, int designType) {
    m_designType = designType;
    m_pieceSetName = pieceSet;
    m_boardName = boardDesign;
    // A GL window stays a top-level of its own (parent is only where it
    // goes): under the frame as parent, Qt would switch the frame to GL
    // composition and the frame would stop repainting. The workspace deletes
    // it with the other boards.
    setWindowFlags(Qt::Window);
    // Cascade each new window by the number open, sized by the screen width,
    // its frame just under the frame's strip however tall the window manager
    // makes the strip's title bar.
    int n = 0;
    // With two slots taken on a screen 1920 wide, the window is 425 square, its left edge is at
    // 425 + 20 = 445 and the offset handed to belowStrip is 115 + 20 = 135.
    for (auto* w : g_boards3D) n += w != nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->size().width() : 1024;
    const int size = screenWidth == 640 ? 300 : 425;
    const int left = screenWidth == 640 || screenWidth == 800 ? 300 : 425;
    constexpr int kStripHeight = 120;
    resize(size, size);
    pm::ui::placeFrame(*this, QRect(left + 10 * n, pm::ui::belowStrip(parent, 115 + 10 * n, kStripHeight), size, size));
    setWindowTitle(QString::fromUtf8("Fenêtre échiquier 3D"));
    const QIcon icon(QString::fromStdString(gdi::resourcePath(153, ".png")));
    if (!icon.isNull()) setWindowIcon(icon);
    depthSettings(screen ? screen->depth() : 24, m_shades, m_textureColors);
    m_dither = false;
    CreateScene();
    UpdateTitle();
}

// Sets up the lights, background and camera. The camera looks straight down the z axis from 12
// units away until LoadBoardDesign applies a saved view.
void CWin3D::CreateScene() {
    m_scene = std::make_unique<Frame>();
    m_scene->lights.push_back({rm::LightType::Ambient, {0.3f, 0.3f, 0.3f, 1}});
    m_mainLightFrame = m_scene->addChild();
    m_mainLightFrame->setPosition(m_scene.get(), {2, 2, 5});
    m_mainLightFrame->setOrientation(m_scene.get(), {-10, -10, -10}, {0, 1, 0});
    m_mainLightFrame->lights.push_back({rm::LightType::Directional, {0.8f, 0.85f, 0.8f, 1}});
    Frame* second = m_scene->addChild();
    second->setPosition(m_scene.get(), {-20, 20, 0});
    second->setOrientation(m_scene.get(), {20, -20, 0}, {0, 1, 0});
    second->lights.push_back({rm::LightType::Directional, {0.8f, 0.75f, 0.8f, 1}});
    m_scene->background = m_background;
    LoadBackground();
    m_camera = m_scene->addChild();
    m_camera->setPosition(m_scene.get(), {0, 0, 12});
    m_camera->setOrientation(m_scene.get(), {0, 0, -1}, {0, 1, 0});
}

void CWin3D::LoadBackground() {
    // A picture named by the preferences, found in the data folders or under 3d\back\.
    const std::string name = b3d::board3DHooks().background();
    // Dropped first, so an empty name, a missing file or an unreadable picture leaves the plain
    // background colour.
    m_scene->backgroundImage.reset();
    if (name.empty()) return;
    std::string path;
    // The name is tried as given before the picture folder is searched.
    if (!ChercheLeFichier(name, path)) ChercheLeFichier("3d\\back\\" + name, path);
    if (path.empty()) return;
    auto picture = rm::loadTexture(path);
    if (!picture) return;
    (*picture)->colors = 256;
    (*picture)->decalOriginX = (*picture)->decalOriginY = 128;
    m_scene->backgroundImage = *picture;
}

void CWin3D::UpdateTitle() {
    CPartie* g = Game();
    if (!g) {
        setWindowTitle(QString());
        return;
    }
    std::string level;
    g->GetLevelName(level);
    setWindowTitle(QString::fromUtf8(("N° " + std::to_string(m_game) + " : " + level).c_str()));
}

void CWin3D::ShowEvaluation(const std::string& moveText) {
    CPartie* g = Game();
    // Rebuilds the plain title first; otherwise each evaluation would be appended to the one
    // before.
    UpdateTitle();
    const std::string score = ShortScoreText(g ? g->lastScore : 0);
    std::string text = moveText;
    LocalizePieceLetter(text);
    setWindowTitle(windowTitle() + QString::fromUtf8(("       << " + text + " : " + score + " >>").c_str()));
}

void CWin3D::ReportD3DError(const std::string& text) {
    // The message is cut to 255 characters before the line end is added. Without a dialog service
    // nothing is shown.
    if (host().dialogs)
        host().dialogs->messageBox(text.substr(0, 255) + "\r\n", b3d::board3DHooks().text(105), MB_OK_ONLY);
}

// Puts a board mesh under a fresh board frame. On a change of design the old orientation is
// carried over, while the position returns to the origin. On the first load the placement comes
// from the saved record or from defaults. After a failed load the new frame stays, without a mesh,
// and the result is false.
bool CWin3D::LoadBoardDesign(const std::string& name) {
    if (!m_scene) return false;
    const std::string fallback = b3d::board3DHooks().defaultBoard();
    // The name asked for comes first, then the preferred default, then a fixed file name.
    m_boardName = !name.empty() ? name : !fallback.empty() ? fallback : "LIGHT.x";
    m_boardMesh.reset();
    const bool reload = m_boardFrame != nullptr;
    Vec3 dir{0, 1, 1}, up{0, 1, 0};
    if (reload) {
        // The pieces, markers and palette go with the board frame.
        m_boardFrame->orientation(m_scene.get(), dir, up);
        // The shadows and the stored pointers to child frames are dropped before the board frame
        // is removed, because its children go with it and the pointers would dangle.
        RemoveShadows();
        ForgetBoardChildren();
        m_scene->removeChild(m_boardFrame);
    }
    m_boardFrame = m_scene->addChild();
    // The board keeps its mesh's colours whatever the design type.
    m_boardFrame->materialMode = rm::MaterialMode::FromMesh;
    m_boardFrame->setPosition(m_scene.get(), {0, 0, 0});
    // A zero direction gives no usable orientation, so the new frame then keeps its own.
    if (reload && rm::length(dir) > 0) m_boardFrame->setOrientation(m_scene.get(), dir, up);
    // Windows showing the same design share its mesh.
    for (int i = 0; i < kBoardSlots && !m_boardMesh; ++i) {
        CWin3D* other = windowAt(i);
        if (other && other != this && other->m_boardName == m_boardName && other->m_boardMesh)
            m_boardMesh = other->m_boardMesh;
    }
    // Reached without a mesh only if no other window could lend one, so the disk is read just for
    // a design not yet loaded.
    if (!m_boardMesh) {
        std::string path;
        ChercheLePath("3d\\Chessboa", m_boardName, path, 1);
        // Two-set designs carry their own materials and textures.
        auto mesh = path.empty()          ? Result<rm::MeshBuilder>(fail(b3d::D3DErrorToString(b3d::D3DRMERR_FILENOTFOUND)))
                    : m_designType == 2 ? rm::loadXFile(path, rm::texturesBeside(path))
                                        : rm::loadXFile(path);
        if (!mesh) {
            // A damaged file says where the reader stopped.
            std::string why = mesh.error();
            if (!path.empty()) {
                // The reader's message may begin with the path, which is cut off: "x.x: bad token"
                // for the path "x.x" becomes "bad token".
                const std::string detail = why.rfind(path + ": ", 0) == 0 ? why.substr(path.size() + 2) : why;
                why = std::string(b3d::D3DErrorToString(b3d::D3DRMERR_BADFILE)) + " (" + detail + ")";
            }
            ReportD3DError(withArgs(b3d::board3DHooks().text(kRowFailedToLoadBoard), {m_boardName, why}));
            return false;
        }
        m_boardMesh = std::make_shared<rm::MeshBuilder>(std::move(*mesh));
        m_boardMesh->setMaterialPower(50);
    }
    m_boardFrame->visuals.push_back(m_boardMesh);
    // Only a first load places the camera and sets the shading, so changing the design keeps the
    // user's view.
    if (!reload) {
        if (!m_record) {
            m_boardFrame->setOrientation(m_scene.get(), {0, 1, 1}, {0, 1, 0});
            OnShade(1);
        } else {
            // The saved view: background, board and camera placement, shading.
            m_background = b3d::fromD3DColor(m_record->background);
            m_scene->background = m_background;
            m_boardFrame->setPosition(m_scene.get(), m_record->boardPosition);
            m_boardFrame->setOrientation(m_scene.get(), m_record->boardDirection, m_record->boardUp);
            m_camera->setPosition(m_scene.get(), m_record->cameraPosition);
            m_camera->setOrientation(m_scene.get(), m_record->cameraDirection, m_record->cameraUp);
            OnShade(m_record->shadeMode);
            // A type of -1 means not yet known. It is settled here, before LoadPieceSet uses it to
            // choose the files and how to read them.
            if (m_designType == -1) m_designType = m_record->designType;
        }
    }
    return true;
}

// Null for a missing as well as an unreadable file. LoadPieceSet then reports the set as failed,
// and CreatePieceFrame makes no frame for that piece.
std::shared_ptr<rm::MeshBuilder> CWin3D::LoadPieceMesh(const std::string& setName, int index) {
    std::string path;
    ChercheLePath("3d\\pieces\\" + setName, kPieceFiles[index], path, 1);
    if (path.empty()) return nullptr;
    auto mesh = m_designType == 2 ? rm::loadXFile(path, rm::texturesBeside(path)) : rm::loadXFile(path);
    if (!mesh) return nullptr;
    auto m = std::make_shared<rm::MeshBuilder>(std::move(*mesh));
    m->setMaterialPower(50);
    return m;
}

// Fills the mesh table from another window if possible and from disk otherwise. The result is
// false if a file failed or if the window was destroyed while loading; meshes that did load stay
// in use. The frames on the board keep their old meshes until RebuildPieces runs.
bool CWin3D::LoadPieceSet(const std::string& name) {
    const std::string fallback = b3d::board3DHooks().defaultPieces();
    m_pieceSetName = !name.empty() ? name : !fallback.empty() ? fallback : "LIGHT";
    for (auto& m : m_meshes) m.reset();
    // An unknown design type loads like a two-set design, the type of a window without a record.
    const int type = m_designType == 1 || m_designType == 3 ? m_designType : 2;
    // Type 3 loads its own copies because the water picture is set on the meshes themselves and
    // would show in any window sharing them.
    if (type != 3) {
        for (int i = 0; i < kBoardSlots; ++i) {
            CWin3D* other = windowAt(i);
            // The first mesh stands for the whole set: a window without it has nothing to lend.
            if (!other || other == this || other->m_pieceSetName != m_pieceSetName || !other->m_meshes[0]) continue;
            for (int k = 0; k < (type == 2 ? 12 : 6); ++k) m_meshes[k] = other->m_meshes[k];
            // A type 1 window has loaded just the first six meshes, so the black ones must still
            // be read for a two-set design.
            if (type == 2 && other->m_designType == 1) LoadBlackPieceSet(m_pieceSetName);
            break;
        }
        if (m_meshes[0]) {
            PieceMeshesChanged();
            return true;
        }
    }
    LoadProgress progress(this, b3d::board3DHooks().text(92));
    // Updating the progress bar can run events that delete this window. The guard is tested after
    // each update, before a member is touched again.
    QPointer<CWin3D> self(this);
    bool ok = true;
    const int count = type == 2 ? 12 : 6;
    for (int k = 0; k < count; ++k) {
        m_meshes[k] = LoadPieceMesh(m_pieceSetName, k);
        ok = ok && m_meshes[k];
        if (type != 3) progress.SetProgress(type == 2 ? kProgressTwoSets[k] : kProgressOneSet[k]);
        if (!self) return false;
    }
    // One message covers the set, however many of its files failed.
    if (!ok) ReportD3DError(withArgs(b3d::board3DHooks().text(kRowFailedToLoadPieces), {m_pieceSetName}));
    if (type == 3) {
        // One set wrapped in the water picture.
        std::string path;
        ChercheLeFichier("3d\\water.ppm", path);
        auto water = path.empty() ? Result<rm::TexturePtr>(fail("not found")) : rm::loadTexture(path);
        // Without the water picture the set is used unwrapped, and the result is not affected.
        if (water) {
            (*water)->colors = 256;
            (*water)->shades = 1;
            (*water)->decalOriginX = (*water)->decalOriginY = 128;
            // Type 3 has one set, so only the first six meshes are wrapped.
            for (int k = 0; k < 6; ++k)
                if (m_meshes[k]) m_meshes[k]->textureImage = *water;
        }
    }
    PieceMeshesChanged();
    return ok;
}

// Reads the six black files alone and leaves the white meshes untouched. Progress uses the second
// half of the two-set table, so the bar starts at 58 and ends at 100.
bool CWin3D::LoadBlackPieceSet(const std::string& name) {
    m_pieceSetName = name.empty() ? "LIGHT" : name;
    for (int k = 6; k < 12; ++k) m_meshes[k].reset();
    LoadProgress progress(this, b3d::board3DHooks().text(92));
    QPointer<CWin3D> self(this);
    bool ok = true;
    for (int k = 6; k < 12; ++k) {
        m_meshes[k] = LoadPieceMesh(m_pieceSetName, k);
        ok = ok && m_meshes[k];
        progress.SetProgress(kProgressTwoSets[k]);
        // As in LoadPieceSet, the window may have gone while the bar was updated, so members are
        // off limits from here.
        if (!self) return false;
    }
    if (!ok) ReportD3DError(withArgs(b3d::board3DHooks().text(kRowFailedToLoadPieces), {m_pieceSetName}));
    PieceMeshesChanged();
    return ok;
}

void CWin3D::PieceMeshesChanged() {
    // The 3D captured pieces are drawn with these meshes: laid out while
    // they loaded, some would stay without a mesh.
    if (IToolWindows* tools = host().tools) tools->refreshCaptured();
}

// Gives null when there is no board frame, the index is out of range or the mesh is missing; the
// square then simply shows no piece. The new frame belongs to the board frame, so it turns with
// the board.
Frame* CWin3D::CreatePieceFrame(int meshIndex, int file, int rank, bool black) {
    if (!m_boardFrame || meshIndex < 0 || meshIndex >= 12 || !m_meshes[meshIndex]) return nullptr;
    Frame* f = m_boardFrame->addChild();
    f->materialMode = m_designType == 2 ? rm::MaterialMode::FromMesh : rm::MaterialMode::FromFrame;
    f->visuals.push_back(m_meshes[meshIndex]);
    b3d::BoardPoint c = b3d::SquareCentre(file, rank);
    f->setPosition(m_boardFrame, {c.x, c.y, 0});
    // Turning the up vector to -y makes a half turn about the board's normal, so that Black's
    // pieces face White's.
    if (black) f->setOrientation(m_boardFrame, {0, 0, 1}, {0, -1, 0});
    // The water-wrapped set is tinted too, or its sides could not be told apart.
    if (m_designType != 2) f->color = black ? m_blackColour : m_whiteColour;
    if (m_designType == 3) {
        // The wrap refers to the camera, so the water picture shifts over the piece as the view
        // changes.
        auto wrap = std::make_shared<rm::ChromeWrap>();
        wrap->reference = m_camera;
        wrap->direction = {0, 1, 0};
        wrap->up = {0, 0, -1};
        wrap->scaleV = -1;
        f->wrap = wrap;
    }
    return f;
}

void CWin3D::DeletePieceFrame(int file, int rank) {
    // A reference to the table entry, so that the last line empties the square itself and leaves
    // no pointer to the removed frame.
    Frame*& f = m_pieces[file][rank];
    if (!f) return;
    // The pick and a running animation may still point to this frame, so both are ended before it
    // is removed.
    if (m_picked == f) ClearPick();
    if (m_animation && m_animation->piece == f) EndAnimation();
    f->shadows.clear();
    m_boardFrame->removeChild(f);
    f = nullptr;
}

int CWin3D::PieceFrameCount() const {
    int n = 0;
    for (const auto& col : m_pieces)
        for (const Frame* p : col) n += p != nullptr;
    return n;
}

// Throws away the piece frames and builds them again from the game's board, which is the sole
// source of what stands where. Without a game or a board frame the squares stay empty. A non-zero
// rebuildDevice also rebuilds the device at its present size, which resizeGL would skip as
// unchanged.
void CWin3D::RebuildPieces(int rebuildDevice) {
    CPartie* g = Game();
    // A piece lifted now goes with the others (a take-back by the peer):
    // the drag ends here, so that the menu and the rotation answer again.
    if (m_drag || m_leftCapture) CancelDrag();
    RemoveShadows();
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) DeletePieceFrame(f, r);
    if (g && m_boardFrame)
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r) {
                // Zero is an empty square, and codes from 16 upwards are black pieces.
                int code = g->board[f][r];
                if (code) m_pieces[f][r] = CreatePieceFrame(b3d::MeshIndexForCode(code, m_designType), f, r, code >= 16);
            }
    // Mode 2 has an edit palette, which is made anew along with the pieces.
    if (m_boardMode == 2) {
        DeleteEditPalette();
        CreateEditPalette();
    }
    if (rebuildDevice) RebuildDevice(m_viewport.width(), m_viewport.height());
    // One of the two paths is taken: with shadows on, UpdateShadows has the last word, otherwise a
    // plain render.
    if (m_shadows) UpdateShadows();
    else RenderScene(true);
}

// Replaces whatever stands on the square; code 0 just clears it. With render false the scene still
// moves one step but no frame is requested.
void CWin3D::SetPieceAt(int code, int file, int rank, bool render) {
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return;
    DeletePieceFrame(file, rank);
    if (code) m_pieces[file][rank] = CreatePieceFrame(b3d::MeshIndexForCode(code, m_designType), file, rank, code >= 16);
    RenderScene(render);
}

// An empty square returns early, so no render is spent on it.
void CWin3D::RemovePieceAt(int file, int rank) {
    if (file < 0 || file > 7 || rank < 0 || rank > 7 || !m_pieces[file][rank]) return;
    DeletePieceFrame(file, rank);
    RenderScene(true);
}

// Gathers the window's settings afresh for each snapshot, so a changed setting takes effect with
// the next frame.
rm::RenderOptions CWin3D::Options() const {
    rm::RenderOptions o;
    o.shadeMode = m_shadeMode;
    o.rgb = m_colorModel == 2;
    o.dither = m_dither;
    o.linearFilter = m_linear;
    o.shades = m_shades;
    o.textureColors = m_textureColors;
    return o;
}

// Steps the scene, then asks for a frame if draw is set. False means that there is no scene or
// that the window has been released.
bool CWin3D::RenderScene(bool draw) {
    if (!m_scene || m_released) return false;
    m_scene->move(1);
    if (!draw) return true;
    int lens = b3d::board3DHooks().lens();
    const int asked = lens;
    // FieldForLens may correct the lens value it is given; a corrected value is written back to
    // the preferences.
    m_viewport.setField(b3d::FieldForLens(lens));
    if (lens != asked) b3d::board3DHooks().setLens(lens);
    ++m_renders;
    // While m_syncFrames is above zero a visible window draws at once; otherwise the frame comes
    // with a later paint.
    if (m_syncFrames > 0 && isVisible()) presentNow();
    else requestFrame();
    return true;
}

void CWin3D::resizeGL(int w, int h) {
    if (w <= 0 || h <= 0) return;
    const qreal dpr = devicePixelRatioF();
    const int width = static_cast<int>(w * dpr), height = static_cast<int>(h * dpr);
    // The size is compared in device pixels, so a call that changes nothing does not rebuild the
    // device.
    if (width != m_viewport.width() || height != m_viewport.height()) RebuildDevice(width, height);
}

namespace {

// Windows whose contents are still to load. Each load is a turn of the event
// loop of its own, so that a start restoring many 3D boards answers between them;
// a load's progress bar pumps events, so the next one waits until it has ended
// rather than starting inside it.
std::deque<QPointer<CWin3D>> g_waitingLoad;
// Set from the posting of a load until that load has returned, including the events it pumps, so a
// window queued meanwhile has to wait.
bool g_loadUnderWay = false;

// Posts one turn of the event loop that loads the first window still alive, then posts the next.
// With three windows queued and the second deleted, the first turn loads the first window and the
// second turn skips to the third. The chain ends when the queue is empty.
void postNextLoad() {
    if (g_loadUnderWay || g_waitingLoad.empty()) return;
    g_loadUnderWay = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        while (!g_waitingLoad.empty()) {
            QPointer<CWin3D> w = g_waitingLoad.front();
            // Taken off the queue before loading, so the entry cannot be met again.
            g_waitingLoad.pop_front();
            if (w) {
                w->LoadContents();
                break;
            }
        }
        g_loadUnderWay = false;
        postNextLoad();
    });
}

} // namespace

// The board goes first: it may settle the design type that the piece set depends on, and it makes
// the frame that the pieces hang under. A failed load does not stop the later steps, so the window
// shows what could be read.
void CWin3D::LoadContents() {
    if (m_released) return;
    LoadBoardDesign(m_boardName);
    LoadPieceSet(m_pieceSetName);
    if (m_boardFrame) RebuildPieces(0);
}

// Takes a snapshot of the scene for the render thread. An empty job means nothing is drawn: there
// is no scene, the window was released or OpenGL is not available.
CWin3D::FrameJob CWin3D::prepareFrame() {
    if (m_firstPaint && !m_released) {
        // Contents load after the first paint, outside it, so the window opens at once.
        m_firstPaint = false;
        g_waitingLoad.emplace_back(this);
        postNextLoad();
    }
    if (!m_scene || m_released) return {};
    if (!glAvailable()) {
        // The device failure is reported at most once per window, not again with each paint.
        if (!m_deviceReported && context() && context()->isValid()) ReportD3DError(b3d::board3DHooks().text(kRowDeviceFailed));
        m_deviceReported = true;
        return {};
    }
    // A moving piece is drawn where its frame has come to; its state stays final.
    Frame* posed = AnimationValid() ? m_animation->piece : nullptr;
    const rm::Transform rest = posed ? posed->local() : rm::Transform{};
    // The frame is moved to the animation's current point just for the snapshot and put back right
    // after it, so picking and game logic see the piece on its final square.
    if (posed) {
        posed->setPosition(m_boardFrame, m_animation->points[m_animation->shown]);
        m_animation->frame = submittedFrame() + 1;
    }
    auto list = std::make_shared<const rm::DrawList>(rm::snapshotScene(*m_scene, *m_camera, m_viewport, Options()));
    if (posed) posed->setLocal(rest);
    // The job keeps the list alive by itself and touches neither the window nor its scene.
    return [list] { threadRenderer().render(*list); };
}

// One press can both drive the camera and type a character. A key that is no camera key sets a
// zero velocity and so stops a movement under way. In board mode 2 the camera is left alone.
// Control with a letter is passed on as its control code: Ctrl+A gives 1 and Ctrl+Z gives 26.
void CWin3D::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier, shift = e->modifiers() & Qt::ShiftModifier;
    if (m_boardMode != 2 && m_camera && !m_released) {
        Vec3 d, u;
        m_camera->orientation(m_scene.get(), d, u);
        m_camera->setVelocity(m_scene.get(), b3d::CameraKeyVelocity(*e, d, u).value_or(Vec3{}));
        RenderScene(true);
    }
    // Then the character the key types, as its character message would bring.
    if (ctrl && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return OnChar(static_cast<char>(e->key() - Qt::Key_A + 1), true, shift);
    // Only printable ASCII, codes 32 to 126, goes to OnChar from here. A letter such as é falls
    // through to the base class.
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 127)
        return OnChar(text[0].toLatin1(), ctrl, shift);
    if (e->key() == Qt::Key_Backspace) return OnChar('\b', ctrl, shift);
    QWidget::keyPressEvent(e);
}

void CWin3D::keyReleaseEvent(QKeyEvent* e) {
    // Stops the camera whichever key was released.
    if (m_camera) m_camera->setVelocity(m_scene.get(), {});
    QWidget::keyReleaseEvent(e);
}

void CWin3D::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event comes on gaining and on losing activation; only the gain counts here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) OnActivate();
}

// Makes this board and its game the current ones. A window that is not registered in its slot or
// has no game changes nothing.
void CWin3D::OnActivate() {
    if (m_slot < 0 || m_slot >= kBoardSlots || g_boards3D[m_slot] != this || !Game()) return;
    g_current3D = m_slot;
    // The 2D board is remembered before it is cleared. On a second activation it is already -1,
    // and the test keeps the remembered one from being overwritten.
    if (g_current2D >= 0) g_previous2DBoard = g_current2D;
    g_current2D = -1;
    g_currentGame = m_game;
    RefreshGameViews();
}
