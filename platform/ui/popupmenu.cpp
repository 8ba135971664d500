#include "platform/ui/popupmenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace pm::ui {
namespace {

// The window system's close reaches a window's QWindow first; a close the
// program itself asks for goes to the widget and is left alone.
class ClosesAfterMenu : public QObject {
public:
    explicit ClosesAfterMenu(QMenu& menu) : menu_(&menu) {}
    std::vector<QPointer<QWindow>> asked;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Close || !target->isWindowType()) return false;
        auto* window = static_cast<QWindow*>(target);
        if (menu_ && window == menu_->windowHandle()) return false;
        asked.emplace_back(window);
        event->ignore();
        // The menu gives way at once; the window closes right after it.
        if (menu_) menu_->close();
        return true;
    }

private:
    QPointer<QMenu> menu_;
};

} // namespace

void execPopupMenu(QMenu& menu, QPoint at) {
    ClosesAfterMenu closes(menu);
    qApp->installEventFilter(&closes);
    menu.exec(at);
    qApp->removeEventFilter(&closes);
    for (const QPointer<QWindow>& window : closes.asked)
        if (window) QTimer::singleShot(0, window.data(), [window] { if (window) window->close(); });
}

} // namespace pm::ui
