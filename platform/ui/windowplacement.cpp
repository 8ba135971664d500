#include "platform/ui/windowplacement.h"

#include <QWidget>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace pm::ui {

std::string formatPlacement(const WindowPlacement& p) {
    return std::to_string(p.flags) + ',' + std::to_string(p.showCmd) + ',' + std::to_string(p.minX) + ',' +
           std::to_string(p.minY) + ',' + std::to_string(p.maxX) + ',' + std::to_string(p.maxY) + ',' +
           std::to_string(p.left) + ',' + std::to_string(p.top) + ',' + std::to_string(p.right) + ',' +
           std::to_string(p.bottom);
}

std::optional<WindowPlacement> parsePlacement(const std::string& text) {
    std::vector<long> n;
    const char* s = text.c_str();
    for (;;) {
        while (*s == ' ') ++s;
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(s, &end, 10);
        if (end == s || errno == ERANGE || v < INT_MIN || v > static_cast<long>(UINT_MAX)) return std::nullopt;
        n.push_back(v);
        s = end;
        while (*s == ' ') ++s;
        if (*s == '\0') break;
        if (*s != ',') return std::nullopt;
        ++s;
    }
    if (n.size() != 10) return std::nullopt;
    WindowPlacement p;
    p.flags = static_cast<unsigned>(n[0]);
    p.showCmd = static_cast<unsigned>(n[1]);
    p.minX = static_cast<int>(n[2]);
    p.minY = static_cast<int>(n[3]);
    p.maxX = static_cast<int>(n[4]);
    p.maxY = static_cast<int>(n[5]);
    p.left = static_cast<int>(n[6]);
    p.top = static_cast<int>(n[7]);
    p.right = static_cast<int>(n[8]);
    p.bottom = static_cast<int>(n[9]);
    return p;
}

WindowPlacement placementOf(const QWidget& widget) {
    WindowPlacement p;
    bool maximised = widget.isMaximized();
    p.flags = maximised ? kPlacementMaximised : 0;
    p.showCmd = maximised ? 3 : widget.isMinimized() ? 2 : 1;
    // The frame's corner with the client's size: applyPlacement moves the
    // frame and sizes the client, so a window comes back as it was instead of
    // growing by its decorations at every round.
    QRect client = widget.isMaximized() || widget.isMinimized() ? widget.normalGeometry() : widget.geometry();
    if (!client.isValid()) client = widget.geometry();
    const QPoint corner = widget.isMaximized() || widget.isMinimized() ? client.topLeft() : widget.frameGeometry().topLeft();
    p.left = corner.x();
    p.top = corner.y();
    p.right = corner.x() + client.width();
    p.bottom = corner.y() + client.height();
    return p;
}

void applyPlacement(QWidget& widget, const WindowPlacement& p) {
    int w = p.right - p.left, h = p.bottom - p.top;
    if (w > 0 && h > 0) {
        widget.move(p.left, p.top);
        widget.resize(w, h);
    }
    if (p.showCmd == 3 || (p.flags & kPlacementMaximised)) widget.setWindowState(Qt::WindowMaximized);
}

} // namespace pm::ui
