/*
 * Runs Qt's event loop in short turns from within longer work, and counts the searches under way.
 * Actions handed in while the count is above 0 wait in a queue, which the last guard to go runs in
 * the order they came.
 */
#include "platform/ui/eventpump.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "platform/core/tickclock.h"

namespace pm::ui {
namespace {
int g_searchDepth = 0;
std::vector<std::function<void()>>& pending() {
    static std::vector<std::function<void()>> actions;
    return actions;
}
} // namespace

void pumpPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

SearchGuard::SearchGuard() { ++g_searchDepth; }

SearchGuard::~SearchGuard() {
    if (--g_searchDepth > 0) return;
    std::vector<std::function<void()>> actions;
    // Emptied before the actions run, so one that starts a search, whose guard comes back here,
    // neither repeats them nor changes the list being walked. The depth is already 0, so an action
    // handed in by another runs at once.
    actions.swap(pending());
    for (auto& a : actions) a();
}

bool searchRunning() { return g_searchDepth > 0; }

void whenSearchUnwound(std::function<void()> action) {
    if (g_searchDepth == 0) {
        action();
        return;
    }
    pending().push_back(std::move(action));
}

void showAndDraw(QWidget& window, uint32_t maxMs) {
    window.show();
    const uint32_t start = tickCount();
    // The native handle may not exist yet, hence the null test. Each turn handles events for at
    // most about 10 ms before the time and the exposure are looked at again.
    while (tickCount() - start < maxMs && !(window.windowHandle() && window.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    window.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void drawShownWindows(uint32_t maxMs) {
    // Listed afresh at each use, because the events handled in between may show, hide or delete
    // windows.
    const auto shown = [] {
        std::vector<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) windows.push_back(w);
        return windows;
    };
    const auto allExposed = [&shown] {
        for (QWidget* w : shown())
            if (!w->windowHandle() || !w->windowHandle()->isExposed()) return false;
        return true;
    };
    const uint32_t start = tickCount();
    while (tickCount() - start < maxMs && !allExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    for (QWidget* w : shown()) w->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void spinWait(uint32_t ms) {
    const uint32_t start = tickCount();
    // Keeps the thread busy throughout, so nothing is painted meanwhile; 0 returns at once.
    while (tickCount() - start < ms) {
    }
}

} // namespace pm::ui
