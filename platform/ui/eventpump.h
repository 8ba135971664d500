#pragma once
// The nested event pump that the engine's poll runs during a search, and the
// guard that keeps windows alive until the search that might use them has
// unwound.
#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace pm::ui {

// Dispatches the pending events once; handlers run nested in the caller.
void pumpPendingEvents();

// Marks a running search for its lifetime; searches may nest.
class SearchGuard {
public:
    SearchGuard();
    ~SearchGuard();
    SearchGuard(const SearchGuard&) = delete;
    SearchGuard& operator=(const SearchGuard&) = delete;
};

bool searchRunning();

// Runs the action now when no search runs, else once the outermost search has
// returned; the frame uses it to free windows and games closed inside a search.
void whenSearchUnwound(std::function<void()> action);

// Waits without dispatching anything, as the short fixed pauses do.
void spinWait(uint32_t ms);

// Shows a window and waits, dispatching no input and for at most maxMs,
// until the window system has mapped it, then draws it: a window that a
// fixed pause follows is on the screen and painted before the pause.
void showAndDraw(QWidget& window, uint32_t maxMs);

// Waits in the same way until every shown top-level window is mapped, then
// draws them all: what the start has shown so far is on the screen before
// slower windows are made.
void drawShownWindows(uint32_t maxMs);

} // namespace pm::ui
