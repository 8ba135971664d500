#pragma once
// The placement record of a window as the settings file stores it: flags,
// show command, minimised and maximised positions and the normal rectangle.
#include <optional>
#include <string>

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

// The placement of a top-level widget, and a placement put back on it.
WindowPlacement placementOf(const QWidget& widget);
void applyPlacement(QWidget& widget, const WindowPlacement& p);

} // namespace pm::ui
