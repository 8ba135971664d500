/*
 * Shows the current game's clock as a small 3D model that can be turned with the mouse and whose
 * buttons can be pressed. OnCreate builds the view and its scene, hangs the model under a single
 * clock frame and then starts a timer. UpdateHands copies the game's times into frame orientations
 * without drawing; the timer's next render makes them visible. Mouse handlers set a rotation on
 * the clock frame, which the scene applies as it steps, so movement depends on renders rather than
 * on elapsed time. The camera and clock placement are read from the settings file when the model
 * is built and written back on closing.
 */
#include "board3d/cclock3d.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

#include "board2d/toolwindowshell.h"
#include "board3d/board3dhooks.h"
#include "board3d/cscene3dview.h"
#include "board3d/cwin3d.h"
#include "board3d/sceneviewrecord.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/lcgrandom.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"
#include "platform/profile/profilefile.h"
#include "platform/rm/xfile.h"
#include "platform/ui/popupmenu.h"

using namespace pm;
using b3d::ButtonPose;
using b3d::ClockButton;
using rm::Frame;
using rm::Vec3;

CToolWindow* g_pClock3D = nullptr;

namespace {

const char* const kPlacementKey = "Clock 3D";
const char* const kViewKey = "3D Clock";
constexpr float kDialX = 1.61f;

// A clock mesh from the data folders with its pictures; none when missing.
rm::MeshPtr loadClockMesh(const char* name) {
    // An empty path after the search means the file was not found. Both that and an unreadable
    // file give null, and CreateClock then leaves the frame without a visual.
    std::string path;
    ChercheLePath("3d\\clock", name, path, 1);
    if (path.empty()) return nullptr;
    auto mesh = rm::loadXFile(path, rm::texturesBeside(path));
    return mesh ? std::make_shared<rm::MeshBuilder>(std::move(*mesh)) : nullptr;
}

} // namespace

CClock3D::CClock3D() : CToolWindow(&g_pClock3D, kPlacementKey) { setMinimumSize(100, 60); }

CClock3D::~CClock3D() { timer_.stop(); }

// The order matters: CreateClock hangs its frames under the scene that CreateScene makes, and
// UpdateHands returns early until clock_ exists. The timer starts last, when there is something to
// draw.
void CClock3D::OnCreate() {
    view_ = new CScene3DView(this);
    // The clock with its buttons fills a view of the window's first size;
    // a wider or taller window shows it whole with room beside it.
    view_->SetFramedAspect(static_cast<float>(kOpeningWidth) / kOpeningHeight);
    view_->setGeometry(rect());
    view_->CreateScene({0.8f, 0.85f, 0.8f, 1}, {0.8f, 0.7f, 0.85f, 1});
    CreateClock();
    view_->onPress = [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::RightButton) OnRightDown(p, e->globalPosition().toPoint());
        if (e->button() == Qt::LeftButton) OnLeftDown(p);
    };
    view_->onRelease = [this](QMouseEvent* e) {
        if (e->button() == Qt::RightButton) OnRightUp(e->position().toPoint());
    };
    view_->onMove = [this](QMouseEvent* e) { OnMove(e->position().toPoint(), e->buttons() & Qt::RightButton); };
    // CameraKey sets a velocity that lasts until the key is released. Rendering at once takes the
    // first step now instead of at the next timer tick.
    view_->onKey = [this](QKeyEvent* e) {
        view_->CameraKey(*e);
        view_->RenderScene();
    };
    view_->onKeyUp = [this](QKeyEvent*) { view_->StopCamera(); };
    UpdateHands();
    timer_.start(100, this);
    view_->show();
}

// Builds the frame tree first and places it second. A missing mesh file still leaves its frame in
// place, so Pose and UpdateHands can orient hands and buttons without testing for null one by one.
void CClock3D::CreateClock() {
    Frame* scene = view_->Scene();
    clock_ = scene->addChild();
    if (auto body = loadClockMesh("clock01.x")) clock_->visuals.push_back(body);
    const rm::MeshPtr hour = loadClockMesh("cheure.x"), minute = loadClockMesh("cminute.x");
    rm::MeshPtr second;
    if (minute) {
        // The second hand is the minute hand at half its width.
        second = std::make_shared<rm::MeshBuilder>(*minute);
        // Halving x needs the inverse factor on the normals, or the lighting would not fit the
        // narrower shape. A normal (0.6, 0.8, 0) becomes (1.2, 0.8, 0) and, at unit length, about
        // (0.83, 0.55, 0).
        for (rm::Vertex& v : second->vertices) {
            v.position.x *= 0.5f;
            v.normal = rm::normalized({v.normal.x * 2, v.normal.y, v.normal.z});
        }
    }
    const rm::MeshPtr meshes[3] = {hour, minute, second};
    // Growing depths keep the three hands of a dial in separate planes, so they do not cut through
    // each other where they cross.
    const float depth[3] = {0.01f, 0.04f, 0.07f};
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 3; ++kind) {
            Frame* f = clock_->addChild();
            f->setPosition(clock_, {side == 0 ? -kDialX : kDialX, 0, depth[kind]});
            if (meshes[kind]) f->visuals.push_back(meshes[kind]);
            hands_[side][kind] = f;
        }
    // Both buttons share one mesh; Pose faces them in opposite directions along z.
    const rm::MeshPtr button = loadClockMesh("clocbout.x");
    buttonA_ = clock_->addChild();
    buttonB_ = clock_->addChild();
    buttonA_->setPosition(clock_, {0.35f, 1.9f, -0.95f});
    buttonB_->setPosition(clock_, {-0.35f, 1.9f, -0.95f});
    if (button) {
        buttonA_->visuals.push_back(button);
        buttonB_->visuals.push_back(button);
    }
    Pose(ButtonPose::Stopped);

    uint8_t bytes[b3d::kSceneViewRecordBytes];
    // Stays empty without a settings file, without a stored entry or when the record does not
    // decode. The raw bytes are used further down only after a successful decode.
    std::optional<b3d::SceneViewRecord> saved;
    if (!g_settingsFile.empty() && profile::getStruct(g_settingsFile, "3D Scene", kViewKey, bytes, sizeof bytes))
        if (auto r = b3d::SceneViewRecord::decode(bytes, sizeof bytes)) saved = *r;
    if (!saved) {
        Recentre();
        return;
    }
    Frame* camera = view_->Camera();
    camera->setPosition(scene, saved->cameraPosition);
    camera->setOrientation(scene, saved->cameraDirection, saved->cameraUp);
    clock_->setPosition(scene, saved->boardPosition);
    clock_->setOrientation(scene, saved->boardDirection, saved->boardUp);
    // A stored shade mode above 2 is ignored and the view keeps its default. Byte 84 has no use
    // here beyond being written back by SaveView.
    if (bytes[85] <= 2) view_->SetRenderQuality(bytes[85]);
    carried_ = bytes[84];
}

// The camera stands 7 units in front of the clock and 3 above it. Its direction drops 0.4 for each
// unit forward, so it meets the clock's plane at height 3 - 2.8 = 0.2, just above the centre.
void CClock3D::Recentre() {
    Frame* scene = view_->Scene();
    clock_->setPosition(scene, {0, 0, 0});
    clock_->setOrientation(scene, {0, 0, 1}, {0, 1, 0});
    view_->Camera()->setPosition(scene, {0, 3, 7});
    view_->Camera()->setOrientation(scene, {0, -0.4f, -1}, {0, 1, 0});
}

void CClock3D::resizeEvent(QResizeEvent* e) {
    CToolWindow::resizeEvent(e);
    // A resize can arrive before OnCreate has made the view.
    if (view_) view_->setGeometry(rect());
}

void CClock3D::ApplyLanguage() {
    std::string title = ToolText(76);
    if (g_currentGame >= 0) title += " : " + GameNumberText(g_currentGame);
    setWindowTitle(QString::fromStdString(title));
}

// A button leans because its up vector is tilted sideways. For Black, A gets (-0.15, 1, 0), a lean
// of about 8.5 degrees, and B stands upright; when stopped, both lean about half as far.
void CClock3D::Pose(ButtonPose pose) {
    if (!buttonA_) return;
    const b3d::ButtonUps ups = b3d::PoseUps(pose);
    buttonA_->setOrientation(clock_, {0, 0, -1}, ups.a);
    buttonB_->setOrientation(clock_, {0, 0, 1}, ups.b);
}

// Without a current game the hands stay where they were. Nothing is rendered here, so frequent
// calls cost no extra frames.
void CClock3D::UpdateHands() {
    if (!clock_ || !HasCurrentGame()) return;
    const CPartie& g = *g_games[g_currentGame];
    const CWin3D* board = IsBoard3D(g_current3D) ? dynamic_cast<CWin3D*>(g_boards3D[g_current3D]) : nullptr;
    view_->Scene()->background = board ? board->BackgroundColour() : rm::Color{0, 0, 0, 1};
    // The pose follows the game's clock on each update, so it also replaces the one set by a click
    // in OnLeftDown.
    Pose(b3d::PoseForRunningSide(g.clock.runningSide));
    for (int side = 0; side < 2; ++side) {
        int h, m, s;
        g.clock.SplitDialTime(side, h, m, s);
        // At 3:30:00 the hour hand gets 3.5 * 0.5236 = 1.83 radians, half way between three and
        // four, and the minute hand 30 * 0.1047 = 3.14, straight down.
        const b3d::HandAngles a = b3d::HandAnglesFor(h, m, s);
        // HandAngles declares its members in the order second, minute, hour, while hands_ counts
        // from the hour, so the values are picked by name.
        const float angle[3] = {a.hour, a.minute, a.second};
        for (int kind = 0; kind < 3; ++kind)
            hands_[side][kind]->setOrientation(clock_, {0, 0, 1}, b3d::HandUp(angle[kind]));
    }
}

// A press on any part of the model suppresses the menu, but OnMove turns the clock only if the
// press hit the body. Pressing a hand or a button therefore does neither.
void CClock3D::OnRightDown(QPoint p, QPoint global) {
    last_ = p;
    picked_ = view_ ? view_->PickAtPoint(p) : nullptr;
    if (picked_) {
        rotating_ = true;
        return;
    }
    ShowMenu(global);
}

// Turns the clock about an axis at right angles to the drag, in the camera's coordinates. The
// angle e / f is near e / 50 for short moves and stays below one radian for long ones. A move of
// 30 right and 40 up gives e = 50, f = 70.7, the axis (0.8, -0.6, 0) and 0.71 radians.
void CClock3D::OnMove(QPoint p, bool rightDown) {
    if (!rightDown || !rotating_ || !clock_ || picked_ != clock_) return;
    // Widget y grows downwards and the scene's y upwards, hence the minus sign.
    const float dx = static_cast<float>(p.x() - last_.x()), dy = -static_cast<float>(p.y() - last_.y());
    last_ = p;
    const float e = std::sqrt(dx * dx + dy * dy), f = std::sqrt(e * e + 2500);
    if (e == 0 || f == 0) return;
    // The clock keeps turning this way at every step while the mouse moves on.
    clock_->setRotation(view_->Camera(), {dy / e, -dx / e, 0}, e / f);
    view_->RenderScene();
}

// A release where the last move ended sets a zero angle and stops the turning. A release somewhere
// else leaves the last rotation in force, so the clock goes on spinning; a click on it without
// moving stops it.
void CClock3D::OnRightUp(QPoint p) {
    rotating_ = false;
    if (p == last_ && clock_) clock_->setRotation(view_->Camera(), {0, 0, 1}, 0);
}

void CClock3D::OnLeftDown(QPoint p) {
    if (g_clockHandling == 1 || !HasCurrentGame() || !view_) return;
    Frame* hit = view_->PickAtPoint(p);
    if (!hit || (hit != buttonA_ && hit != buttonB_)) return;
    CPartie& g = *g_games[g_currentGame];
    const ClockButton button = hit == buttonA_ ? ClockButton::A : ClockButton::B;
    // A negative result means that this button does nothing under the present setting. With
    // handling 2, button A starts side 0 and B side 1, whoever is to move.
    const int side = b3d::ClickStartsSide(g_clockHandling, button, g.SideToMove(), g.SideToMovePlayerType() == PT_HUMAN);
    if (side < 0) return;
    g.clock.SwitchTo(side);
    // Shows the press at the next render without waiting for UpdateHands.
    Pose(side == 1 ? ButtonPose::Black : ButtonPose::White);
}

void CClock3D::OnCommand(int command) {
    if (!view_ || !view_->Scene()) return;
    switch (command) {
    case 100:
    case 101:
    case 102: view_->SetRenderQuality(command - 100); break;
    case 103: Recentre(); break;
    case 104: view_->SetDither(!view_->Dither()); break;
    case 105: view_->SetColourModel(view_->ColourModel() == 1 ? 2 : 1); break;
    case 106: view_->SetLinearFiltering(!view_->LinearFiltering()); break;
    case 107:
        // Time correction works on the game and not on the view, so this case returns before the
        // render below.
        if (g_currentGame >= 0 && toolWindowShell().correctTime) toolWindowShell().correctTime(g_currentGame);
        return;
    default: return;
    }
    view_->RenderScene();
}

// The menu is built anew for each opening, so its ticks show the view's present settings.
void CClock3D::ShowMenu(QPoint global) {
    QMenu menu(this);
    auto add = [this](QMenu& to, const std::string& text, int command, bool checkable, bool ticked) {
        QAction* a = to.addAction(QString::fromStdString(text));
        a->setCheckable(checkable);
        a->setChecked(ticked);
        QObject::connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
    };
    QMenu* shading = menu.addMenu(QString::fromStdString(ToolText(69)));
    const int shade = view_->ShadeMode();
    add(*shading, ToolText(268), 100, true, shade == 0);
    add(*shading, "Gouraud", 101, true, shade == 1);
    add(*shading, "Phong", 102, true, shade == 2);
    shading->addSeparator();
    add(*shading, ToolText(66), 104, true, view_->Dither());
    add(*shading, ToolText(67), 105, true, view_->ColourModel() == 2);
    add(*shading, ToolText(68), 106, true, view_->LinearFiltering());
    menu.addSeparator();
    add(menu, ToolText(81), 103, false, false);
    menu.addSeparator();
    add(menu, ToolText(91), 107, false, false);
    // Half the menu's width is taken off to centre it below the pointer. The width is known only
    // once the entries are in.
    pm::ui::execPopupMenu(menu, global - QPoint(menu.sizeHint().width() / 2, 0));
}

void CClock3D::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timer_.timerId()) return CToolWindow::timerEvent(e);
    if (view_) view_->RenderScene();
}

// Writes the entry that CreateClock reads, with both placements relative to the scene. The six
// vectors of three floats take the first 72 bytes.
void CClock3D::SaveView() const {
    if (!view_ || !view_->Camera() || !clock_ || g_settingsFile.empty()) return;
    const Frame* scene = view_->Scene();
    b3d::SceneViewRecord r;
    r.cameraPosition = view_->Camera()->position(scene);
    view_->Camera()->orientation(scene, r.cameraDirection, r.cameraUp);
    r.boardPosition = clock_->position(scene);
    clock_->orientation(scene, r.boardDirection, r.boardUp);
    auto bytes = r.encode();
    // The clock keeps only its own two bytes after the vectors.
    std::fill(bytes.begin() + 72, bytes.end(), 0);
    bytes[84] = static_cast<uint8_t>(carried_);
    bytes[85] = static_cast<uint8_t>(view_->ShadeMode());
    profile::writeStruct(g_settingsFile, "3D Scene", kViewKey, bytes.data(), bytes.size());
}

// Spins the clock while the camera backs away along its own view direction, and returns the steps
// made. One step is 0.31415 radians, or 18 degrees, so the full 80 steps make four turns; a slow
// machine stops at the time limit instead.
int CClock3D::SpinOnClose() {
    if (!view_ || !view_->Active() || !clock_) return 0;
    Vec3 d, u;
    view_->Camera()->orientation(view_->Scene(), d, u);
    const float s = gameRandom().next() >= 16384 ? 1.0f : -1.0f;
    const Vec3 axis = gameRandom().next() >= 16384 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    const uint32_t limit = static_cast<uint32_t>(b3d::ClockSpinMilliseconds(b3d::board3DHooks().speedFactor()));
    const uint32_t start = tickCount();
    int steps = 0;
    // Blocks without dispatching events.
    while (steps < 80 && tickCount() - start <= limit) {
        clock_->setRotation(clock_, axis, s * 0.31415f);
        view_->Camera()->setVelocity(view_->Scene(), -d);
        view_->RenderScene();
        // RenderScene only requests a frame, and no events are dispatched in this loop, so the
        // repaint is forced here.
        view_->repaint();
        ++steps;
    }
    return steps;
}

void CClock3D::closeEvent(QCloseEvent* e) {
    // Saved before the spin, which moves both camera and clock; saving afterwards would store the
    // spun placement.
    SaveView();
    CToolWindow::closeEvent(e);
    if (e->isAccepted() && b3d::board3DHooks().animation()) SpinOnClose();
    timer_.stop();
}
