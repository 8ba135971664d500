#pragma once
// The frame's table of tool windows: each kind's open command, its key in
// "Windows opened" and in "Windows placement", and how the frame treats it.
#include <array>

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

// The orders in which start-up re-opens and close saves and deletes them.
const std::array<ToolWindow, 14>& reopenOrder();
const std::array<ToolWindow, 15>& closeOrder();

} // namespace pm
