#include "board2d/ctoolwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "board2d/cclickrichedit.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/hostservices.h"
#include "gamestate/registries.h"

CToolWindow::CToolWindow(CToolWindow** registry, std::string placementKey)
    : registry_(registry), key_(std::move(placementKey)) {
    if (registry_) *registry_ = this;
    setAttribute(Qt::WA_DeleteOnClose);
}

CToolWindow::~CToolWindow() {
    if (!saved_) SavePlacement();
    if (registry_ && *registry_ == this) *registry_ = nullptr;
}

void CToolWindow::Create(QWidget* owner, int x, int y, int width, int height) {
    ready_ = false;
    if (owner) {
        setParent(owner, Qt::Tool);
    } else {
        setWindowFlags(Qt::Tool);
    }
    setGeometry(x, y, width, height);
    // Centred over the owner, unless a stored placement says otherwise.
    const QRect area = owner ? owner->frameGeometry()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                 : QRect(0, 0, 800, 600));
    move(area.center() - QPoint(width / 2, height / 2));
    const ToolWindowShell& sh = toolWindowShell();
    if (sh.readPlacement) {
        if (auto p = sh.readPlacement(key_)) pm::ui::applyPlacement(*this, *p);
    }
    OnCreate();
    ready_ = true;
    ApplyLanguage();
    Refresh(g_currentGame);
    show();
}

void CToolWindow::SavePlacement() {
    const ToolWindowShell& sh = toolWindowShell();
    if (!sh.writePlacement) return;
    pm::ui::WindowPlacement p = pm::ui::placementOf(*this);
    p.flags = isMaximized() ? pm::ui::kPlacementMaximised : 0;
    // The size put back is the client size, so the frame does not grow the
    // window at each opening.
    if (!isMaximized() && !isMinimized()) {
        p.right = p.left + width();
        p.bottom = p.top + height();
    }
    sh.writePlacement(key_, p);
}

void CToolWindow::ShowNormalAndActivate() {
    showNormal();
    raise();
    activateWindow();
}

void CToolWindow::closeEvent(QCloseEvent* e) {
    if (pm::ISoundHost* s = pm::host().sound) s->playSoundEffect(14);
    SavePlacement();
    saved_ = true;
    if (registry_ && *registry_ == this) *registry_ = nullptr;
    QWidget::closeEvent(e);
}

bool CToolWindow::IsCurrent(int game) {
    return IsGame(game) && game == g_currentGame;
}

void CRichEditToolWindow::OnCreate() {
    pane_ = new CClickRichEdit(this);
    pane_->setGeometry(rect());
    pane_->SetBackground(0x00FF5050);
    OnPaneCreated();
    pane_->show();
}

void CRichEditToolWindow::resizeEvent(QResizeEvent* e) {
    CToolWindow::resizeEvent(e);
    if (ready_ && pane_) pane_->setGeometry(rect());
}
