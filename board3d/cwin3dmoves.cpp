// Moves on the 3D board: lifting and dropping pieces, animated moves, legal
// target markers, board rotation with the right button, and shadows.
#include <QMouseEvent>
#include <cmath>
#include <limits>

#include "board3d/board3dhooks.h"
#include "board3d/boardgeometry.h"
#include "board3d/cwin3d.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

using namespace pm;
using rm::Frame;
using rm::Vec3;

// Turns mouse input into moves and board turns, and shows moves and shadows. A press picks the
// frame under the pointer; a left drag carries a piece until Drop snaps it to a square and
// CommitBoardMove changes g->board and m_pieces together before handing the move to the game,
// while a right drag turns the board. Animations leave the piece at its resting place and step
// through a list of timed points, paced by frameShown and a timer. Shadows depend on the board's
// pose, so turning the board means removing and rebuilding them.
void CWin3D::ClearPick() {
    m_picked = nullptr;
    m_pickedVisual = nullptr;
}

void CWin3D::PickAt(int x, int y) {
    ClearPick();
    if (!m_scene || m_released) return;
    // Mouse positions are in logical pixels, the picture in device pixels: at a ratio of 1.5, x =
    // 100 becomes 150.
    const qreal dpr = devicePixelRatioF();
    rm::Pick p = m_viewport.pick(*m_scene, *m_camera, static_cast<int>(x * dpr), static_cast<int>(y * dpr));
    m_picked = p.frame;
    m_pickedVisual = p.visual;
}

void CWin3D::mousePressEvent(QMouseEvent* e) {
    // What the user takes hold of is what the board shows.
    if (m_animation) {
        EndAnimation();
        RenderScene(true);
    }
    const int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
    if (!m_scene || !m_boardFrame || m_released) return;
    if (e->button() == Qt::LeftButton && m_boardMode == 2) {
        m_lastX = x;
        m_lastY = y;
        PickAt(x, y);
        m_leftCapture = true;
        SetupLift();
    } else if (e->button() == Qt::LeftButton && m_boardMode == 0) {
        CPartie* g = Game();
        if (!g || !g->userMayMove) return;
        m_lastX = x;
        m_lastY = y;
        PickAt(x, y);
        m_leftCapture = true;
        // Direct children of the board frame can be lifted, which leaves out the board itself.
        if (m_picked && m_picked != m_boardFrame && m_picked->parent() == m_boardFrame) {
            b3d::playEffect(4);
            m_drag = true;
            setCursor(Qt::BlankCursor);
            Vec3 p = m_picked->position(m_boardFrame);
            m_picked->setPosition(m_boardFrame, {p.x, p.y, 0.4f});
            // The starting square must be known before the markers are worked out from it, and
            // Drop returns the piece there when it lands off the board.
            b3d::PointToSquare(p.x, p.y, m_from[0], m_from[1]);
            if (b3d::board3DHooks().noviceMove()) ShowLegalTargets();
            RenderScene(true);
        }
    } else if (e->button() == Qt::RightButton && !m_drag) {
        m_lastX = x;
        m_lastY = y;
        PickAt(x, y);
        // Beside the board the menu opens; on it the board turns with the mouse.
        if (m_picked) m_rightRotate = true;
        else ShowContextMenu(e->globalPosition().toPoint());
    }
}

void CWin3D::mouseMoveEvent(QMouseEvent* e) {
    const int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
    if (m_released || !m_boardFrame) return;
    if ((e->buttons() & Qt::LeftButton) && m_picked && m_picked != m_boardFrame && m_leftCapture) {
        float dx = static_cast<float>(x - m_lastX), dy = static_cast<float>(y - m_lastY);
        m_lastX = x;
        m_lastY = y;
        // The shift is made in outer coordinates and converted back, so the piece follows the
        // mouse however the board is turned; 30 pixels make one unit.
        Vec3 w = m_boardFrame->world().toOuter(m_picked->position(m_boardFrame));
        w.x -= dx / 30;
        w.y -= dy / 30;
        Vec3 p = m_boardFrame->world().toInner(w);
        RenderScene(true);
        if (m_picked) m_picked->setPosition(m_boardFrame, {p.x, p.y, 0.4f});
    } else if ((e->buttons() & Qt::RightButton) && m_picked == m_boardFrame && m_rightRotate) {
        RemoveShadows();
        float dx = static_cast<float>(x - m_lastX), dy = -static_cast<float>(y - m_lastY);
        m_lastX = x;
        m_lastY = y;
        if (e->modifiers() & Qt::ShiftModifier) {
            Vec3 d, u;
            m_boardFrame->orientation(m_camera, d, u);
            m_boardFrame->setRotation(m_camera, d, -dx / 100);
        } else {
            // The turn grows with the distance but stays below 1: 50 pixels give 50 / 70.7, about
            // 0.71 radians before the limit is applied.
            float d = std::sqrt(dx * dx + dy * dy), r = std::sqrt(d * d + 2500);
            if (d != 0 && r != 0) {
                // Never so far that the board shows its underside.
                const Vec3 axis{dy / d, -dx / d, 0};
                const rm::Transform board = m_boardFrame->world(), camera = m_camera->world();
                const float angle = b3d::LimitBoardTurn(board.axes[2], camera.origin - board.origin,
                                                        camera.rotate(axis), d / r);
                m_boardFrame->setRotation(m_camera, axis, angle);
            }
        }
        // This frame carries out the turn; the zero angle then stops it, and UpdateShadows works
        // from the new pose.
        RenderScene(!m_shadows);
        m_boardFrame->setRotation(m_camera, {1, 1, 1}, 0);
        UpdateShadows();
    }
}

void CWin3D::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        m_rightRotate = false;
        if (m_picked && !m_released) m_picked->setRotation(m_camera, {0, 0, 1}, 0);
        return;
    }
    if (e->button() == Qt::LeftButton) Drop(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

// The pointer position is not used: the square follows from where the piece's frame stands, so
// ReleaseDrag can end a drag in the same way.
void CWin3D::Drop(int, int) {
    if (b3d::board3DHooks().noviceMove()) HideLegalTargets();
    unsetCursor();
    if (m_released || !m_picked || m_picked == m_boardFrame) return;
    if (m_boardMode == 2) return SetupDrop();
    if (m_boardMode != 0) return;
    m_leftCapture = false;
    CPartie* g = Game();
    if (g && g->userMayMove && m_drag) {
        m_drag = false;
        Frame* piece = m_picked;
        Vec3 p = piece->position(m_boardFrame);
        piece->setPosition(m_boardFrame, {p.x, p.y, 0});
        int f, r;
        if (!b3d::PointToSquare(p.x, p.y, f, r)) {
            b3d::BoardPoint c = b3d::SquareCentre(m_from[0], m_from[1]);
            piece->setPosition(m_boardFrame, {c.x, c.y, 0});
            RenderScene(true);
        } else {
            b3d::playEffect(5);
            b3d::BoardPoint c = b3d::SquareCentre(f, r);
            piece->setPosition(m_boardFrame, {c.x, c.y, 0});
            CommitBoardMove(m_from[0], m_from[1], f, r);
        }
    }
    m_drag = false;
}

void CWin3D::ReleaseDrag() {
    if (m_leftCapture) Drop(m_lastX, m_lastY);
}

void CWin3D::CancelDrag() {
    HideLegalTargets();
    unsetCursor();
    ClearPick();
    m_drag = false;
    m_leftCapture = false;
    m_paletteIndex = -1;
}

void CWin3D::CommitBoardMove(int f1, int r1, int f2, int r2) {
    // RevertBoardMove works from m_from, m_to and m_captured, so the latest move recorded here is
    // the one it can take back.
    m_from[0] = f1;
    m_from[1] = r1;
    m_to[0] = f2;
    m_to[1] = r2;
    m_captured = 0;
    CPartie* g = Game();
    // Dropping a piece on its own square is no move; without this test the code below would clear
    // that square.
    if (!g || (f1 == f2 && r1 == r2)) {
        RenderScene(true);
        return;
    }
    m_captured = g->board[f2][r2];
    g->board[f2][r2] = g->board[f1][r1];
    g->board[f1][r1] = 0;
    if (m_captured) {
        DeletePieceFrame(f2, r2);
        RenderScene(true);
    }
    // Removes a frame still standing on the target, as when the game's board had the square empty;
    // the moving piece itself is spared.
    if (m_pieces[f2][r2] && m_pieces[f2][r2] != m_pieces[f1][r1]) DeletePieceFrame(f2, r2);
    m_pieces[f2][r2] = m_pieces[f1][r1];
    m_pieces[f1][r1] = nullptr;
    // Called last, when g->board and m_pieces already agree on the move.
    g->OnUserMove(f1, r1, f2, r2, m_slot, 1);
}

void CWin3D::RevertBoardMove() {
    CPartie* g = Game();
    if (!g) return;
    RemoveShadows();
    // CommitBoardMove has put the moving piece on the target, so its code is read there before the
    // frames are rebuilt.
    int moving = g->board[m_to[0]][m_to[1]];
    DeletePieceFrame(m_to[0], m_to[1]);
    SetPieceAt(moving, m_from[0], m_from[1], false);
    if (m_captured) SetPieceAt(m_captured, m_to[0], m_to[1], false);
    b3d::playEffect(5);
    g->board[m_from[0]][m_from[1]] = moving;
    g->board[m_to[0]][m_to[1]] = m_captured;
    if (m_shadows) UpdateShadows();
    else RenderScene(true);
}

void CWin3D::AnimatePieceMove(int f1, int r1, int f2, int r2, bool hop, bool commit) {
    if (f1 < 0 || f1 > 7 || r1 < 0 || r1 > 7 || f2 < 0 || f2 > 7 || r2 < 0 || r2 > 7) return;
    Frame* piece = m_pieces[f1][r1];
    if (!piece) return;
    // A move still being shown ends where it already stands.
    EndAnimation();
    m_boardFrame->setRotation(m_camera, {0, 0, 1}, 0);
    auto path = b3d::MovePath(f1, r1, f2, r2, hop);
    // The piece stands on its target from the start and the animation just shows points on the
    // way, so it can be ended early without moving the piece.
    piece->setPosition(m_boardFrame, {path.back().x, path.back().y, 0});
    if (commit && (f1 != f2 || r1 != r2)) {
        DeletePieceFrame(f2, r2);
        m_pieces[f2][r2] = piece;
        m_pieces[f1][r1] = nullptr;
    }
    if (!b3d::board3DHooks().animation() || path.size() < 2) {
        RenderScene(true);
        return;
    }
    std::vector<Vec3> points;
    std::vector<int> atMs;
    // The last point is left out, as the piece already rests there. Five path points give four
    // shown ones, due at 0, 1, 2 and 3 steps.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        points.push_back({path[i].x, path[i].y, path[i].z});
        atMs.push_back(static_cast<int>(i) * kAnimationStepMs);
    }
    const bool moved = commit && (f1 != f2 || r1 != r2);
    // The square must be the one where m_pieces now holds the piece, since AnimationValid compares
    // the two.
    StartAnimation(piece, moved ? f2 : f1, moved ? r2 : r1, std::move(points), std::move(atMs));
}

void CWin3D::ShowHintMove(int f1, int r1, int f2, int r2) {
    if (f1 < 0 || f1 > 7 || r1 < 0 || r1 > 7 || f2 < 0 || f2 > 7 || r2 < 0 || r2 > 7) return;
    Frame* piece = m_pieces[f1][r1];
    if (!piece) return;
    EndAnimation();
    m_boardFrame->setRotation(m_camera, {0, 0, 1}, 0);
    // There and back, resting a while on the target; the piece never leaves its square.
    const bool animated = b3d::board3DHooks().animation();
    std::vector<Vec3> points;
    std::vector<int> atMs;
    int t = 0;
    // Adds nothing when animation is off, so the piece just appears on the target for 300 ms and
    // is then back.
    auto along = [&](const std::vector<b3d::BoardPoint>& path) {
        if (!animated) return;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            points.push_back({path[i].x, path[i].y, path[i].z});
            atMs.push_back(t);
            t += kAnimationStepMs;
        }
    };
    along(b3d::MovePath(f1, r1, f2, r2, false));
    const b3d::BoardPoint target = b3d::SquareCentre(f2, r2);
    points.push_back({target.x, target.y, 0});
    atMs.push_back(t);
    t += 300;
    along(b3d::MovePath(f2, r2, f1, r1, false));
    atMs.push_back(t); // the rest, when the piece is back
    points.push_back(piece->position(m_boardFrame));
    StartAnimation(piece, f1, r1, std::move(points), std::move(atMs));
}

namespace {

// The largest number there is, so the test in frameShown fails until a real frame number has been
// stored.
constexpr uint64_t kNotPosed = std::numeric_limits<uint64_t>::max();

} // namespace

void CWin3D::StartAnimation(Frame* piece, int file, int rank, std::vector<Vec3> points, std::vector<int> atMs) {
    m_animation = MoveAnimation{piece, file, rank, std::move(points), std::move(atMs), 0, kNotPosed, {}};
    m_animation->clock.start();
    setDraft(true);
    RenderScene(true);
}

// A piece removed or replaced on its square makes the animation invalid; the stored pointer is
// compared here, not followed.
bool CWin3D::AnimationValid() const {
    return m_animation && !m_released && m_boardFrame && m_pieces[m_animation->file][m_animation->rank] == m_animation->piece &&
           m_animation->shown < m_animation->points.size();
}

void CWin3D::frameShown() {
    // Frames asked for before the point was posed do not count for it.
    if (m_animation && shownFrame() >= m_animation->frame && !m_animationTimer.isActive()) StepAnimation();
}

// One point further once the frame before is shown and the point is due.
// Every point shows, at the pace the frames come; only when they lag far
// behind because many views share the render thread are the points gone by
// passed over.
void CWin3D::StepAnimation() {
    if (!m_animation) return;
    MoveAnimation& a = *m_animation;
    size_t next = a.shown + 1;
    // Past the last point, or when the piece has changed, the animation ends and one more frame
    // shows the board at rest.
    if (!AnimationValid() || next >= a.points.size()) {
        EndAnimation();
        RenderScene(true);
        return;
    }
    const qint64 now = a.clock.elapsed();
    if (a.atMs[next] > now) {
        m_animationTimer.start(static_cast<int>(a.atMs[next] - now));
        return;
    }
    // A point is skipped when the one after it is itself overdue by kAnimationLagMs; the last
    // point is never skipped.
    if (framesWaiting() > 0)
        while (next + 1 < a.points.size() && a.atMs[next + 1] + kAnimationLagMs <= now) ++next;
    a.shown = next;
    a.frame = kNotPosed;
    RenderScene(true);
}

void CWin3D::EndAnimation() {
    if (!m_animation) return;
    m_animation.reset();
    m_animationTimer.stop();
    setDraft(false);
}

int CWin3D::TargetCount() const {
    int n = 0;
    for (Frame* f : m_targets) n += f != nullptr;
    return n;
}

void CWin3D::ShowLegalTargets() {
    CPartie* g = Game();
    if (!g || m_slot < 0 || !m_picked || m_picked->visuals.empty() || !m_boardFrame) return;
    int code = g->board[m_from[0]][m_from[1]];
    int mesh = b3d::MeshIndexForCode(code, 1);
    size_t n = 0;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8 && n < m_targets.size(); ++r) {
            // A negative result means no such legal move. Markers fill m_targets from the front,
            // until the array is full.
            if (g->FindLegalMove(m_from[0], m_from[1], f, r) < 0) continue;
            Frame* t = CreatePieceFrame(mesh, f, r, false);
            if (!t) continue;
            // The colour set on the frame replaces the mesh's own, giving a white ghost of the
            // piece at alpha 0.3.
            t->materialMode = rm::MaterialMode::FromFrame;
            t->color = {1, 1, 1, 0.3f};
            m_targets[n++] = t;
        }
}

void CWin3D::HideLegalTargets() {
    if (!m_boardFrame) return;
    RemoveShadows();
    for (Frame*& t : m_targets)
        if (t) {
            m_boardFrame->removeChild(t);
            t = nullptr;
        }
    UpdateShadows();
}

void CWin3D::SetShadows(bool on) {
    RemoveShadows();
    m_shadows = on;
    if (on) UpdateShadows();
    else RenderScene(true);
}

bool CWin3D::ShadowsVisible() const {
    if (!m_boardFrame || !m_mainLightFrame) return false;
    // Both heights are measured along the board's own z axis, so turning the board can change the
    // answer.
    return b3d::ShadowsFall(m_mainLightFrame->position(m_boardFrame).z, m_camera->position(m_boardFrame).z);
}

void CWin3D::UpdateShadows() {
    // With shadows off not even a frame is drawn, so a caller that needs a redraw then has to
    // render by itself.
    if (!m_shadows) return;
    if (ShadowsVisible())
        for (int k = 0; k < (m_designType == 2 ? 12 : 6); ++k) BuildPieceShadows(k);
    RenderScene(true);
}

void CWin3D::BuildPieceShadows(int meshIndex) {
    CPartie* g = Game();
    if (!g || !m_boardFrame || !m_meshes[meshIndex]) return;
    rm::Transform b = m_boardFrame->world();
    Vec3 n = b.axes[2];
    // One shadow object serves all pieces with this mesh. Its plane lies 0.02 above the board's
    // origin along the normal, so it does not coincide with the board's own plane.
    auto shadow = std::make_shared<rm::Shadow>(rm::Shadow{m_meshes[meshIndex], m_mainLightFrame, b.origin + n * 0.02f, n});
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            Frame* p = m_pieces[f][r];
            int code = g->board[f][r];
            if (p && code && b3d::MeshIndexForCode(code, m_designType) == meshIndex) {
                // Cleared first, so a repeated build leaves a single shadow per piece.
                p->shadows.clear();
                p->shadows.push_back(shadow);
            }
        }
}

// Leaves m_shadows alone, so UpdateShadows can build the shadows again.
void CWin3D::RemoveShadows() {
    for (auto& col : m_pieces)
        for (Frame* p : col)
            if (p) p->shadows.clear();
}
