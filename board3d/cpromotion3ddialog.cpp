#include "board3d/cpromotion3ddialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "board2d/toolwindowshell.h"
#include "board3d/cscene3dview.h"
#include "board3d/cwin3d.h"
#include "gamestate/hostservices.h"
#include "gamestate/registries.h"

using pm::rm::Frame;

namespace {

CWin3D* board3D(int slot) { return IsBoard3D(slot) ? dynamic_cast<CWin3D*>(g_boards3D[slot]) : nullptr; }

// The dialog's 194 x 79 units in the pixels of its 8-point font.
constexpr int kWidth = 291, kHeight = 128;

} // namespace

CPromotion3DDialog::CPromotion3DDialog(QWidget* owner, int slot, int side) : QDialog(owner) {
    // A caption without a close box: a piece, Enter or Escape ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    const std::string title = ToolText(63);
    setWindowTitle(QString::fromStdString(title.empty() ? "Promotion" : title));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new CScene3DView(this);
    // A 16-bit screen keeps fewer texture colours in this window than in the others.
    view_->SetDepthDefaults(view_->screen() ? view_->screen()->depth() : 24, 64);
    layout->addWidget(view_);
    view_->onPress = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) OnLButtonDown(e->position().toPoint());
    };
    view_->onRelease = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) OnLButtonUp(e->position().toPoint());
    };
    view_->onKey = [this](QKeyEvent* e) { keyPressEvent(e); };
    CreateScene(slot, side);
    if (owner) move(owner->frameGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

CPromotion3DDialog::~CPromotion3DDialog() { timer_.stop(); }

void CPromotion3DDialog::CreateScene(int slot, int side) {
    view_->CreateScene({0.7f, 0.75f, 0.7f, 1}, {0.7f, 0.7f, 0.75f, 1});
    Frame* scene = view_->Scene();
    if (const CWin3D* board = board3D(slot)) {
        const auto& meshes = board->PieceMeshes();
        const int type = board->DesignType();
        for (int i = 0; i < 4 && (type == 1 || type == 2 || type == 3); ++i) {
            Frame* f = scene->addChild();
            pm::rm::MeshPtr mesh;
            if (type == 2) {
                f->materialMode = pm::rm::MaterialMode::FromMesh;
                mesh = meshes[side == 1 ? 7 + i : 1 + i];
            } else {
                f->materialMode = pm::rm::MaterialMode::FromFrame;
                f->color = side == 1 ? pm::rm::Color{0.65f, 0.1f, 0.0f, 1} : pm::rm::Color{1.0f, 1.0f, 0.9f, 1};
                mesh = meshes[1 + i];
            }
            // A missing mesh leaves a frame that cannot be picked.
            if (mesh) f->visuals.push_back(mesh);
            f->setPosition(scene, {static_cast<float>(i), 0, 0});
            f->setRotation(scene, {0, 0, 1}, 0.2f);
            pieces_[i] = f;
        }
        view_->SetRenderQuality(board->ShadeMode());
    }
    // Straight down on the row: the knight on the left, the queen on the right.
    view_->Camera()->setPosition(scene, {1.5f, 5, 0.5f});
    view_->Camera()->setOrientation(scene, {0, -1, 0}, {0, 0, 1});
    if (const CWin3D* current = board3D(g_current3D)) scene->background = current->BackgroundColour();
}

void CPromotion3DDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    view_->setFocus();
    timer_.start(100, this);
    view_->RenderScene();
}

void CPromotion3DDialog::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timer_.timerId()) return QDialog::timerEvent(e);
    view_->RenderScene();
}

void CPromotion3DDialog::OnLButtonDown(QPoint p) {
    pressed_ = view_->PickAtPoint(p);
    if (pressed_)
        if (pm::ISoundHost* s = pm::host().sound) s->playSoundEffect(13);
}

void CPromotion3DDialog::OnLButtonUp(QPoint p) {
    Frame* picked = view_->PickAtPoint(p);
    if (!pressed_ || picked != pressed_) return;
    for (int i = 0; i < 4; ++i)
        if (pieces_[i] == pressed_) return done(i + 1);
}

void CPromotion3DDialog::keyPressEvent(QKeyEvent* e) {
    // As in the 2D chooser: the move is already on the board, so Escape
    // cannot take it back and a piece must be chosen; Enter takes the queen.
    if (e->key() == Qt::Key_Escape) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return done(4);
    e->ignore();
}

int CPromotion3DDialog::Choose(int slot, int side) {
    QWidget* owner = board3D(slot);
    CPromotion3DDialog dialog(owner, slot, side);
    return dialog.exec();
}
