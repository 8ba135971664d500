#include "board3d/cwin3d.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "board3d/board3dhooks.h"
#include "board3d/boardgeometry.h"
#include "gamestate/controleur.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/fs/datafilesearch.h"
#include "platform/rm/xfile.h"
#include "platform/ui/windowplacement.h"

using namespace pm;
using rm::Frame;
using rm::Vec3;

namespace {

CWin3D* windowAt(int slot) {
    if (slot < 0 || slot >= kBoardSlots) return nullptr;
    return dynamic_cast<CWin3D*>(g_boards3D[slot]);
}

void report(QWidget*, const std::string& text) {
    if (host().dialogs) host().dialogs->messageBox(text.substr(0, 255) + "\r\n", "Pellomar II", 0);
}

const char* const kPieceFiles[12] = {"wp.x", "wn.x", "wb.x", "wr.x", "wq.x", "wk.x",
                                     "bp.x", "bn.x", "bb.x", "br.x", "bq.x", "bk.x"};

} // namespace

CWin3D::CWin3D(QWidget* parent) : QOpenGLWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

CWin3D::~CWin3D() {
    if (m_glReady) {
        makeCurrent();
        m_renderer.release();
        doneCurrent();
    }
    if (m_slot >= 0 && m_slot < kBoardSlots && g_boards3D[m_slot] == this) g_boards3D[m_slot] = nullptr;
}

CPartie* CWin3D::Game() const { return IsGame(m_game) ? g_games[m_game] : nullptr; }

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
    for (auto* w : g_boards3D) n += w != nullptr;
    int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 1024;
    int size = screenWidth == 640 ? 300 : 425;
    int left = screenWidth == 640 || screenWidth == 800 ? 300 : 425;
    constexpr int kStripHeight = 120;
    resize(size, size);
    pm::ui::placeFrame(*this, QRect(left + 10 * n, pm::ui::belowStrip(parent, 125 + 10 * n, kStripHeight), size, size));
    setWindowTitle(QString::fromUtf8("Fenêtre échiquier 3D"));
    CreateScene();
    UpdateTitle();
}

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
    m_scene->background = {0.2f, 0.2f, 0.5f, 1};
    m_camera = m_scene->addChild();
    m_camera->setPosition(m_scene.get(), {0, 0, 12});
    m_camera->setOrientation(m_scene.get(), {0, 0, -1}, {0, 1, 0});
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
    UpdateTitle();
    char score[32];
    std::snprintf(score, sizeof score, "%3.2f", g ? g->lastScore / 100.0 : 0.0);
    std::string text = moveText;
    LocalizePieceLetter(text);
    setWindowTitle(windowTitle() + QString::fromUtf8(("       << " + text + " : " + score + " >>").c_str()));
}

bool CWin3D::LoadBoardDesign(const std::string& name) {
    if (!m_scene) return false;
    m_boardName = !name.empty() ? name : !b3d::board3DHooks().defaultBoard().empty() ? b3d::board3DHooks().defaultBoard()
                                                                                      : "LIGHT.x";
    m_boardMesh.reset();
    bool reload = m_boardFrame != nullptr;
    Vec3 dir{0, 1, 1}, up{0, 1, 0};
    if (reload) {
        m_boardFrame->orientation(m_scene.get(), dir, up);
        RemoveShadows();
        for (auto& col : m_pieces)
            for (auto& p : col) p = nullptr;
        m_targets.fill(nullptr);
        m_scene->removeChild(m_boardFrame);
    }
    m_boardFrame = m_scene->addChild();
    m_boardFrame->setPosition(m_scene.get(), {0, 0, 0});
    if (!reload && m_record) {
        // The saved view: background, board and camera placement, shading.
        m_background = b3d::fromD3DColor(m_record->background);
        m_scene->background = m_background;
        m_boardFrame->setPosition(m_scene.get(), m_record->boardPosition);
        dir = m_record->boardDirection;
        up = m_record->boardUp;
        m_camera->setPosition(m_scene.get(), m_record->cameraPosition);
        m_camera->setOrientation(m_scene.get(), m_record->cameraDirection, m_record->cameraUp);
        m_shadeMode = m_record->shadeMode;
    }
    m_boardFrame->setOrientation(m_scene.get(), dir, up);
    // Windows showing the same design share its mesh.
    for (int i = 0; i < kBoardSlots && !m_boardMesh; ++i) {
        CWin3D* other = windowAt(i);
        if (other && other != this && other->m_boardName == m_boardName && other->m_boardMesh)
            m_boardMesh = other->m_boardMesh;
    }
    if (!m_boardMesh) {
        std::string path;
        ChercheLePath("3d\\Chessboa", m_boardName, path, 1);
        auto mesh = path.empty() ? pm::Result<rm::MeshBuilder>(fail("The file was not found.")) : rm::loadXFile(path);
        if (!mesh) {
            report(this, "Failed to load " + m_boardName + ".\n" + mesh.error());
            return false;
        }
        m_boardMesh = std::make_shared<rm::MeshBuilder>(std::move(*mesh));
        m_boardMesh->setMaterialPower(50);
    }
    m_boardFrame->visuals.push_back(m_boardMesh);
    return true;
}

bool CWin3D::LoadPieceSet(const std::string& name) {
    m_pieceSetName = !name.empty() ? name
                     : !b3d::board3DHooks().defaultPieces().empty() ? b3d::board3DHooks().defaultPieces()
                                                                    : "LIGHT";
    for (auto& m : m_meshes) m.reset();
    // An unknown design type loads like a one-set design, so the pieces show.
    int count = m_designType == 2 ? 12 : 6;
    for (int i = 0; i < kBoardSlots && m_designType != 3; ++i) {
        CWin3D* other = windowAt(i);
        if (!other || other == this || other->m_pieceSetName != m_pieceSetName || !other->m_meshes[0]) continue;
        for (int k = 0; k < count; ++k) m_meshes[k] = other->m_meshes[k];
        break;
    }
    bool ok = true;
    for (int k = 0; k < count; ++k) {
        if (m_meshes[k]) continue;
        std::string path;
        ChercheLePath("3d\\pieces\\" + m_pieceSetName, kPieceFiles[k], path, 1);
        auto mesh = path.empty() ? pm::Result<rm::MeshBuilder>(fail("not found")) : rm::loadXFile(path);
        if (!mesh) {
            if (ok) report(this, "Failed to load " + m_pieceSetName);
            ok = false;
            continue;
        }
        m_meshes[k] = std::make_shared<rm::MeshBuilder>(std::move(*mesh));
        m_meshes[k]->setMaterialPower(50);
    }
    return ok;
}

Frame* CWin3D::CreatePieceFrame(int meshIndex, int file, int rank, bool black) {
    if (!m_boardFrame || meshIndex < 0 || meshIndex >= 12 || !m_meshes[meshIndex]) return nullptr;
    Frame* f = m_boardFrame->addChild();
    f->materialMode = m_designType == 2 ? rm::MaterialMode::FromMesh : rm::MaterialMode::FromFrame;
    f->visuals.push_back(m_meshes[meshIndex]);
    b3d::BoardPoint c = b3d::SquareCentre(file, rank);
    f->setPosition(m_boardFrame, {c.x, c.y, 0});
    if (black) f->setOrientation(m_boardFrame, {0, 0, 1}, {0, -1, 0});
    if (m_designType != 2) f->color = black ? m_blackColour : m_whiteColour;
    return f;
}

void CWin3D::DeletePieceFrame(int file, int rank) {
    Frame*& f = m_pieces[file][rank];
    if (!f) return;
    if (m_picked == f) m_picked = nullptr;
    m_boardFrame->removeChild(f);
    f = nullptr;
}

void CWin3D::RebuildPieces(int) {
    CPartie* g = Game();
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) DeletePieceFrame(f, r);
    if (g && m_boardFrame)
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r) {
                int code = g->board[f][r];
                if (code) m_pieces[f][r] = CreatePieceFrame(b3d::MeshIndexForCode(code, m_designType), f, r, code >= 16);
            }
    if (m_shadows) UpdateShadows();
    else RenderScene(true);
}

void CWin3D::SetPieceAt(int code, int file, int rank, bool render) {
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return;
    DeletePieceFrame(file, rank);
    if (code) m_pieces[file][rank] = CreatePieceFrame(b3d::MeshIndexForCode(code, m_designType), file, rank, code >= 16);
    RenderScene(render);
}

void CWin3D::RemovePieceAt(int file, int rank) {
    if (file < 0 || file > 7 || rank < 0 || rank > 7 || !m_pieces[file][rank]) return;
    DeletePieceFrame(file, rank);
    RenderScene(true);
}

bool CWin3D::RenderScene(bool draw) {
    if (!m_scene) return false;
    m_scene->move(1);
    if (!draw) return true;
    int lens = b3d::board3DHooks().lens();
    int asked = lens;
    m_viewport.setField(b3d::FieldForLens(lens));
    if (lens != asked) b3d::board3DHooks().setLens(lens);
    ++m_renders;
    if (isVisible()) repaint();
    return true;
}

QImage CWin3D::CopyClient() { return grabFramebuffer(); }

void CWin3D::CopyToClipboard() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(CopyClient());
}

void CWin3D::initializeGL() { m_glReady = m_renderer.initialize(); }

void CWin3D::resizeGL(int w, int h) {
    if (w <= 0 || h <= 0) return;
    qreal dpr = devicePixelRatioF();
    m_viewport = rm::Viewport(static_cast<int>(w * dpr), static_cast<int>(h * dpr));
    int lens = b3d::board3DHooks().lens();
    m_viewport.setField(b3d::FieldForLens(lens));
    m_viewport.setBack(400);
}

void CWin3D::paintGL() {
    if (m_firstPaint) {
        // Contents load on the first paint, so a window opens at once.
        m_firstPaint = false;
        LoadBoardDesign(m_boardName);
        LoadPieceSet(m_pieceSetName);
        CPartie* g = Game();
        if (g && m_boardFrame)
            for (int f = 0; f < 8; ++f)
                for (int r = 0; r < 8; ++r)
                    if (int code = g->board[f][r])
                        m_pieces[f][r] = CreatePieceFrame(b3d::MeshIndexForCode(code, m_designType), f, r, code >= 16);
        if (m_shadows) {
            for (int k = 0; k < 12; ++k) BuildPieceShadows(k);
        }
    }
    if (m_scene) m_renderer.render(*m_scene, *m_camera, m_viewport, m_shadeMode);
}

void CWin3D::keyPressEvent(QKeyEvent* e) {
    if (m_boardMode == 2 || !m_camera) return QOpenGLWidget::keyPressEvent(e);
    Vec3 d, u;
    m_camera->orientation(m_scene.get(), d, u);
    Vec3 r = rm::cross(u, d) / 4;
    u = u / 4;
    Vec3 v;
    switch (e->key()) {
    case Qt::Key_Left: v = -r; break;
    case Qt::Key_Right: v = r; break;
    case Qt::Key_Up: v = u; break;
    case Qt::Key_Down: v = -u; break;
    case Qt::Key_Plus: v = d; break;
    case Qt::Key_Minus: v = -d; break;
    default: break;
    }
    m_camera->setVelocity(m_scene.get(), v);
    RenderScene(true);
    QOpenGLWidget::keyPressEvent(e);
}

void CWin3D::keyReleaseEvent(QKeyEvent* e) {
    if (m_camera) m_camera->setVelocity(m_scene.get(), {});
    QOpenGLWidget::keyReleaseEvent(e);
}

void CWin3D::focusInEvent(QFocusEvent* e) {
    QOpenGLWidget::focusInEvent(e);
    if (m_slot >= 0 && m_slot < kBoardSlots && g_boards3D[m_slot] == this && Game()) {
        g_current3D = m_slot;
        g_current2D = -1;
        g_currentGame = m_game;
        RefreshGameViews();
    }
}

void CWin3D::closeEvent(QCloseEvent* e) {
    RemoveShadows();
    CPartie* g = Game();
    bool computed = g && Controleur().Computes(m_game);
    if (computed && CountGameWindows(m_game) <= 1) {
        // The search still uses the game: close again when it returns.
        PostEngineRequest(REQ_CLOSE_BOARD, -m_slot);
        e->ignore();
        return;
    }
    if (host().sound && g) host().sound->playSoundEffect(14);
    if (g && b3d::board3DHooks().animation()) {
        if (std::rand() % 2) CloseSpinScatter();
        else CloseSpinTumble();
    }
    Unregister();
    e->accept();
    deleteLater();
}

void CWin3D::Unregister() {
    if (m_slot < 0 || m_slot >= kBoardSlots || g_boards3D[m_slot] != this) return;
    g_boards3D[m_slot] = nullptr;
    if (g_current3D == m_slot) g_current3D = -1;
    int game = m_game;
    if (IsGame(game) && CountGameWindows(game) == 0) {
        DeletePartie(g_games[game], 1);
        g_games[game] = nullptr;
        if (g_currentGame == game) g_currentGame = -1;
        Controleur().RemoveGame(game);
    }
    // The last window of the same game, else the first window, becomes current; 2D boards first.
    auto choose = [game](IBoardView* const* table) {
        int chosen = -1;
        for (int i = 0; i < kBoardSlots; ++i)
            if (table[i] && (chosen < 0 || table[i]->gameNumber() == game)) chosen = i;
        return chosen;
    };
    if (int next = choose(g_boards2D); next >= 0) {
        g_current2D = next;
        g_currentGame = g_boards2D[next]->gameNumber();
        g_boards2D[next]->setFocus();
        RefreshGameViews();
    } else if (int next3 = choose(g_boards3D); next3 >= 0) {
        g_current3D = next3;
        g_currentGame = g_boards3D[next3]->gameNumber();
        g_boards3D[next3]->setFocus();
        RefreshGameViews();
    }
    if (IsGame(game)) EnableGameWindows(game, true);
    m_game = -1;
}
