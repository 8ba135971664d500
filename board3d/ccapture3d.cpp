/*
 * Keeps a scene of captured pieces in step with the current game and draws it on a timer. Until
 * OnCreate has made the view, Refresh, LayoutPieces and OnCommand return at once. Refresh settles
 * which 3D board lends its meshes and background, LayoutPieces replaces the piece frames through
 * ClearPieces and PlacePiece, and a render follows. LayoutPieces finds the board through the
 * global g_current3D, which Refresh swaps for a moment when no 3D board is current. On closing,
 * the camera is saved and may then back away.
 */
#include "board3d/ccapture3d.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "board2d/toolwindowshell.h"
#include "board3d/board3dhooks.h"
#include "board3d/cscene3dview.h"
#include "board3d/cwin3d.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/core/lcgrandom.h"
#include "platform/core/tickclock.h"
#include "platform/profile/profilefile.h"
#include "platform/ui/popupmenu.h"

using namespace pm;
using rm::Frame;
using rm::Vec3;

CToolWindow* g_pCapture3D = nullptr;

namespace {

const char* const kViewKey = "3D Captured pieces";
// The home camera stands 14 units up the y axis and looks back down it, with z pointing up on the
// screen; the pieces lie in the plane y = 0.
const Vec3 kHome{0, 14, 0.4f}, kDown{0, -1, 0}, kScreenUp{0, 0, 1};

CWin3D* board3D(int slot) { return IsBoard3D(slot) ? dynamic_cast<CWin3D*>(g_boards3D[slot]) : nullptr; }

} // namespace

std::function<void(int*, double*)>& CCapture3D::ProcessorProbe() {
    // Returned by reference, so a caller can put another probe in place before OnCreate asks it.
    // The default answer leads to an interval of 100 ms.
    static std::function<void(int*, double*)> probe = [](int* type, double* mhz) {
        *type = 586;
        *mhz = 1000;
    };
    return probe;
}

CCapture3D::CCapture3D() : CToolWindow(&g_pCapture3D, kViewKey) { setMinimumSize(120, 60); }

CCapture3D::~CCapture3D() { timer_.stop(); }

void CCapture3D::OnCreate() {
    view_ = new CScene3DView(this);
    view_->setGeometry(rect());
    view_->CreateScene({0.7f, 0.75f, 0.7f, 1}, {0.7f, 0.7f, 0.75f, 1});
    Frame* camera = view_->Camera();
    uint8_t bytes[b3d::kCaptureViewRecordBytes];
    std::optional<b3d::CaptureView> saved;
    if (!g_settingsFile.empty() && profile::getStruct(g_settingsFile, "3D Scene", kViewKey, bytes, sizeof bytes))
        saved = b3d::DecodeCaptureView(bytes, sizeof bytes);
    // Empty when there is no settings file, no stored record or a record that DecodeCaptureView
    // refuses; the home view then serves.
    if (saved) {
        camera->setPosition(view_->Scene(), saved->position);
        camera->setOrientation(view_->Scene(), saved->direction, saved->up);
    } else {
        camera->setPosition(view_->Scene(), kHome);
        camera->setOrientation(view_->Scene(), kDown, kScreenUp);
    }
    view_->onPress = [this](QMouseEvent* e) {
        if (e->button() == Qt::RightButton) ShowMenu(e->globalPosition().toPoint());
    };
    view_->onKey = [this](QKeyEvent* e) {
        view_->CameraKey(*e);
        view_->RenderScene();
    };
    view_->onKeyUp = [this](QKeyEvent*) { view_->StopCamera(); };
    int type = 586;
    double mhz = 0;
    if (auto& probe = ProcessorProbe()) probe(&type, &mhz);
    interval_ = b3d::CaptureTimerInterval(type, mhz);
    timer_.start(interval_, this);
    view_->show();
}

void CCapture3D::resizeEvent(QResizeEvent* e) {
    CToolWindow::resizeEvent(e);
    // A resize can arrive before OnCreate has made the view.
    if (view_) view_->setGeometry(rect());
}

void CCapture3D::showEvent(QShowEvent* e) {
    CToolWindow::showEvent(e);
    Refresh(g_currentGame);
}

void CCapture3D::ApplyLanguage() {
    std::string title = ToolText(46);
    if (g_currentGame >= 0) title += " : " + GameNumberText(g_currentGame);
    setWindowTitle(QString::fromStdString(title));
}

void CCapture3D::Refresh(int) {
    if (!view_) return;
    if (IsBoard3D(g_current3D)) {
        LayoutPieces();
    } else if (HasCurrentGame()) {
        // No 3D board is current: borrow the look of one that shows the game.
        std::array<int, kBoardSlots> games;
        // BorrowedSlot takes an array of 40, so kBoardSlots must be 40 for the call to compile.
        for (int i = 0; i < kBoardSlots; ++i) games[i] = g_boards3D[i] ? g_boards3D[i]->gameNumber() : -1;
        const int saved = g_current3D;
        // LayoutPieces reads g_current3D, so the borrowed slot is lent to it for this one call and
        // the old value put back after.
        g_current3D = b3d::BorrowedSlot(games, g_currentGame);
        LayoutPieces();
        g_current3D = saved;
    }
    view_->RenderScene();
}

void CCapture3D::ClearPieces() {
    for (Frame*& f : pieces_)
        if (f) {
            // Each frame leaves the scene before its pointer is dropped, so a null entry means no
            // piece stands there.
            f->parent()->removeChild(f);
            f = nullptr;
        }
}

void CCapture3D::LayoutPieces() {
    if (!view_ || !view_->Scene()) return;
    ClearPieces();
    b3d::CapturedLayout layout;
    // Without a board no piece is placed and the layout stays empty, which sends the camera to x =
    // 0.
    if (const CWin3D* board = board3D(g_current3D)) {
        view_->Scene()->background = board->BackgroundColour();
        if (HasCurrentGame()) {
            const CPartie& g = *g_games[g_currentGame];
            layout = b3d::LayoutCaptured(
                b3d::CapturedWalkOrder(g.captured, g.capturedCount, ToolValue(ToolSetting::CapturedOrder)));
            for (const b3d::CapturedPlace& p : layout.places) PlacePiece(*board, p);
        }
        view_->SetRenderQuality(board->ShadeMode());
    }
    // Over the middle of the longer row, looking straight down again.
    Frame* camera = view_->Camera();
    Vec3 at = camera->position(view_->Scene());
    // Only x changes; y and z stay as the user left them. With 5 white and 3 black pieces x is
    // 2.5.
    camera->setPosition(view_->Scene(), {layout.CameraX(), at.y, at.z});
    camera->setOrientation(view_->Scene(), kDown, kScreenUp);
}

void CCapture3D::PlacePiece(const CWin3D& board, const b3d::CapturedPlace& place) {
    if (place.index < 0 || place.index >= static_cast<int>(pieces_.size())) return;
    Frame* f = view_->Scene()->addChild();
    pieces_[place.index] = f;
    // Codes 3 and 19 both give kind 2, one white and one black. Codes 7 to 16 and those above 22
    // give a kind past 5, so their frame takes its place without a mesh.
    const int kind = place.black ? place.code - 17 : place.code - 1;
    const auto& meshes = board.PieceMeshes();
    rm::MeshPtr mesh;
    switch (board.DesignType()) {
    case 1:
    case 3:
        f->materialMode = rm::MaterialMode::FromFrame;
        if (kind >= 0 && kind < 6) mesh = meshes[kind];
        // This window's own colours, whatever the board's.
        f->color = place.black ? rm::Color{0.65f, 0.1f, 0.0f, 1} : rm::Color{1.0f, 1.0f, 0.9f, 1};
        break;
    case 2:
        f->materialMode = rm::MaterialMode::FromMesh;
        // Black's six meshes follow White's: a black piece of kind 2 takes mesh 8.
        if (kind >= 0 && kind < 6) mesh = meshes[place.black ? 6 + kind : kind];
        break;
    default: break;
    }
    if (mesh) f->visuals.push_back(mesh);
    f->setPosition(view_->Scene(), {static_cast<float>(place.column), 0, place.black ? 0.7f : -1.0f});
    f->setRotation(view_->Scene(), {0, 0, 1}, 0.2f);
}

void CCapture3D::OnCommand(int command) {
    if (!view_ || !view_->Camera()) return;
    if (command == 100) {
        view_->Camera()->setPosition(view_->Scene(), kHome);
        view_->Camera()->setOrientation(view_->Scene(), kDown, kScreenUp);
    } else if (command >= 101 && command <= 103) {
        // Commands 101 to 103 become the placements 0 to 2 that CapturedWalkOrder reads.
        SetToolValue(ToolSetting::CapturedOrder, command - 101);
        LayoutPieces();
        view_->RenderScene();
    }
}

void CCapture3D::ShowMenu(QPoint global) {
    QMenu menu(this);
    auto add = [&](int row, int command, bool ticked, bool checkable) {
        QAction* a = menu.addAction(QString::fromStdString(ToolText(row)));
        a->setCheckable(checkable);
        a->setChecked(ticked);
        QObject::connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
    };
    add(158, 100, false, false);
    menu.addSeparator();
    const int order = ToolValue(ToolSetting::CapturedOrder);
    for (int i = 0; i < 3; ++i) add(240 + i, 101 + i, order == i, true);
    // Centres the menu across the pointer; its width is known only once the items are in.
    pm::ui::execPopupMenu(menu, global - QPoint(menu.sizeHint().width() / 2, 0));
}

void CCapture3D::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timer_.timerId()) return CToolWindow::timerEvent(e);
    if (view_) view_->RenderScene();
}

void CCapture3D::SaveView() const {
    if (!view_ || !view_->Camera() || g_settingsFile.empty()) return;
    b3d::CaptureView v;
    v.position = view_->Camera()->position(view_->Scene());
    view_->Camera()->orientation(view_->Scene(), v.direction, v.up);
    const auto bytes = b3d::EncodeCaptureView(v);
    profile::writeStruct(g_settingsFile, "3D Scene", kViewKey, bytes.data(), bytes.size());
}

int CCapture3D::SpinOnClose() {
    if (!view_ || !view_->Active()) return 0;
    Frame* camera = view_->Camera();
    Vec3 d, u;
    camera->orientation(view_->Scene(), d, u);
    const float s = 2 * gameRandom().next() / 32767 != 0 ? 1.0f : -1.0f;
    const uint32_t start = tickCount();
    int steps = 0;
    bool timeUp = false;
    // Blocks without dispatching events, and goes on while Shift is held.
    while ((steps < 200 && !timeUp) || isKeyDown(Key::Shift)) {
        // d is read once before the loop: rolling about the view line leaves the direction as it
        // was, so the camera backs away along one straight path.
        camera->setVelocity(view_->Scene(), -d);
        camera->setRotation(view_->Scene(), -d, s * 0.31415f);
        view_->RenderScene();
        // repaint draws at once; a queued update would wait for the event loop, which does not run
        // here.
        view_->repaint();
        ++steps;
        if (tickCount() - start > 1500) timeUp = true;
    }
    return steps;
}

void CCapture3D::closeEvent(QCloseEvent* e) {
    // SpinOnClose moves the camera, so the view has to be saved before it.
    SaveView();
    CToolWindow::closeEvent(e);
    if (e->isAccepted() && b3d::board3DHooks().animation()) SpinOnClose();
    timer_.stop();
}
