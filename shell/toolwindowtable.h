#pragma once
// The frame's table of tool windows: each kind's open command, its key in
// "Windows opened" and in "Windows placement", and how the frame treats it.
#include <array>
#include <functional>

namespace pm {

enum class ToolWindow : int {
    Captured2D,
    MiniClock,
    DigitalClock,
    AnalogClock,
    Thinking,
    MoveList,
    Statistics,
    Net,
    PgnMoveList,
    Debug,
    Comment,
    Captured3D,
    Clock3D,
    Analysis,
    LegalMoves,
};
inline constexpr int kToolWindowCount = 15;

struct ToolWindowInfo {
    ToolWindow kind;
    int openCommand;
    const char* openedKey;    // key of "Windows opened"; null when the window has none
    const char* placementKey; // key of "Windows placement"
    bool needs3D;             // re-opened at start only when 3D is allowed
    bool retitled;            // re-applies its texts on a language change
    bool refreshedEachSecond; // redrawn by the frame's one-second timer
};

const ToolWindowInfo& toolWindowInfo(ToolWindow kind);
const std::array<ToolWindowInfo, kToolWindowCount>& toolWindowTable();

// What the frame can do with one kind of tool window; the window's own code
// installs these when it exists, and every empty one does nothing.
struct ToolWindowHooks {
    std::function<bool()> exists;
    std::function<void()> open;          // create it owned by the frame, or bring it forward
    std::function<void()> savePlacement; // under its "Windows placement" key
    std::function<void()> destroy;
    std::function<void()> applyLanguage;
    std::function<void()> refresh; // the one-second redraw
};
ToolWindowHooks& toolWindowHooks(ToolWindow kind);
bool toolWindowExists(ToolWindow kind);

// The orders in which start-up re-opens and close saves and deletes them.
const std::array<ToolWindow, 14>& reopenOrder();
const std::array<ToolWindow, 15>& closeOrder();

} // namespace pm
