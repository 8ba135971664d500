/*
 * Carries a tool window from registration to deletion. The constructor enters it in its kind's
 * registry pointer; Create then sets flags, size, icon and placement, lets OnCreate build the
 * content, and fills and shows it. Closing saves the placement and frees the registry pointer, and
 * the destructor does the same for a window destroyed without a close event.
 */
#include "board2d/ctoolwindow.h"

#include <QCloseEvent>
#include <QLayout>

#include "board2d/cclickrichedit.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/hostservices.h"
#include "gamestate/registries.h"
#include "platform/gdi/resources.h"
#include "platform/ui/windowplacement.h"

CToolWindow::CToolWindow(CToolWindow** registry, std::string placementKey)
    : registry_(registry), key_(std::move(placementKey)) {
    if (registry_) *registry_ = this;
    // Closing deletes the object, so it must be made with new, and a pointer to it must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
}

CToolWindow::~CToolWindow() {
    if (!saved_) SavePlacement();
    // Cleared only while it still points here: another window of the same kind may have registered
    // since.
    if (registry_ && *registry_ == this) *registry_ = nullptr;
}

void CToolWindow::Create(QWidget* owner, int width, int height) {
    ready_ = false;
    // A window of its own, not a transient of the frame: minimising it
    // leaves the frame and the other windows where they are.
    const Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                  Qt::WindowCloseButtonHint;
    if (owner)
        setParent(owner, flags);
    else
        setWindowFlags(flags);
    resize(width, height);
    if (const QIcon icon = pm::gdi::loadIconResource(icon_); !icon.isNull()) setWindowIcon(icon);
    bool placed = false;
    const ToolWindowShell& sh = toolWindowShell();
    if (auto p = sh.readPlacement ? sh.readPlacement(key_) : std::nullopt) {
        pm::ui::applyPlacement(*this, *p);
        placed = true;
    }
    // The content must exist before ApplyLanguage and Refresh write into it. The free spot is
    // sought only after them, since it depends on the size the content needs.
    OnCreate();
    ready_ = true;
    ApplyLanguage();
    Refresh(g_currentGame);
    if (!placed) PlaceAtFreeSpot();
    show();
}

void CToolWindow::PlaceAtFreeSpot() {
    // The size it will be shown at: a layout grows the window to its content.
    if (layout()) layout()->activate();
    resize(size().expandedTo(minimumSizeHint()));
    pm::ui::fitTitle(*this);
    const QSize frame = pm::ui::frameSizeFor(*this, size());
    const QRect area = pm::ui::availableAreaFor(QRect(QPoint(0, 0), frame));
    pm::ui::placeFrame(*this, pm::ui::freeSpot(frame, area, pm::ui::visibleFrames(this)));
}

void CToolWindow::SavePlacement() {
    const ToolWindowShell& sh = toolWindowShell();
    if (!sh.writePlacement) return;
    sh.writePlacement(key_, pm::ui::placementOf(*this));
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
    // Deletion on close is deferred by Qt, so the pointer is cleared now; a new window of the kind
    // can then be made before this one is destroyed.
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
    // The resizing done by Create comes before the window is ready; OnCreate gives the pane its
    // first size itself.
    if (ready_ && pane_) pane_->setGeometry(rect());
}
