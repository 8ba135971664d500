#pragma once
// The placement record of a window as the settings file stores it: flags,
// show command, minimised and maximised positions and the normal rectangle.
#include <optional>
#include <string>
#include <vector>

class QRect;
class QSize;
class QWidget;

namespace pm::ui {

struct WindowPlacement {
    unsigned flags = 0;   // 2 when the window is maximised
    unsigned showCmd = 1; // 1 normal, 2 minimised, 3 maximised
    int minX = -1, minY = -1;
    int maxX = -1, maxY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr unsigned kPlacementMaximised = 2;

// "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
std::string formatPlacement(const WindowPlacement& p);
// Nothing unless the text holds exactly ten numbers.
std::optional<WindowPlacement> parsePlacement(const std::string& text);

// The placement of a top-level widget, its frame as the window manager has
// it; and a placement put back on it, the frame brought whole on the screen.
WindowPlacement placementOf(const QWidget& widget);

// While one lives, placementOf takes where the X server has each shown window
// from one round trip made when it began, instead of one per window: a save
// of many windows then waits on a busy server once.
class ServerCornersAtOnce {
public:
    ServerCornersAtOnce();
    ~ServerCornersAtOnce();
    ServerCornersAtOnce(const ServerCornersAtOnce&) = delete;
    ServerCornersAtOnce& operator=(const ServerCornersAtOnce&) = delete;

private:
    bool owner_ = false; // the outermost one
};
void applyPlacement(QWidget& widget, const WindowPlacement& p);

// Puts a window's frame (the window manager's decoration included) at the
// rectangle's top left; its client size is the caller's.
void placeFrame(QWidget& widget, const QRect& frame);
// The frame size around a client size, as the window manager frames windows.
QSize frameSizeFor(const QWidget& widget, QSize client);

// A top edge given for windows under a strip of stripHeight pixels at the
// top of the screen, moved by what the window manager's frame adds to it.
int belowStrip(const QWidget* strip, int specifiedTop, int stripHeight);

// Widens a window, where it may grow or it is a message box, so that the
// window manager's title bar shows its whole title beside the buttons.
void fitTitle(QWidget& window);

// The work area of the screen under a frame's centre (the nearest screen
// when none is).
QRect availableAreaFor(const QRect& frame);
// The frame moved, and shrunk where it is larger, to lie within the area.
QRect onScreen(const QRect& frame, const QRect& area);
// A place in the area for a frame of that size that overlaps none of the
// taken rectangles, the right of the screen first; on a full screen the
// place that hides least of them.
QRect freeSpot(QSize frame, const QRect& area, const std::vector<QRect>& taken);
// The frames of the program's visible windows, but one.
std::vector<QRect> visibleFrames(const QWidget* except);

} // namespace pm::ui
