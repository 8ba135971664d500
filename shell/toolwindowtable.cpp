/*
 * Holds the fixed facts about each tool window, the hooks through which the frame reaches it, and
 * the orders for re-opening and closing. The table and the hooks are both indexed by the enum's
 * value. The hooks start empty and are filled through the reference that toolWindowHooks returns.
 */
#include "shell/toolwindowtable.h"

#include <cstddef>

namespace pm {

const std::array<ToolWindowInfo, kToolWindowCount>& toolWindowTable() {
    using T = ToolWindow;
    // Rows must stand in the order of the ToolWindow enum, because toolWindowInfo uses the enum
    // value as index: Thinking is 4 and must be the fifth row. The two keys of a row may differ,
    // as with "Numeric Clock" and "Digital clock", so one cannot stand in for the other.
    static const std::array<ToolWindowInfo, kToolWindowCount> table = {{
        {T::Captured2D, 40064, "Captured pieces", "Captured pieces", false, true, false},
        {T::MiniClock, 40065, "Mini clock", "Mini Clock", false, true, true},
        {T::DigitalClock, 40061, "Numeric Clock", "Digital clock", false, true, true},
        {T::AnalogClock, 40062, "Clock", "Analog clock", false, true, true},
        {T::Thinking, 40060, "Thinking", "Thinking", false, true, true},
        {T::MoveList, 40063, "Move list", "Move list", false, true, false},
        {T::Statistics, 40217, "Statistics", "Statistics", false, true, true},
        {T::Net, 40221, "Net", "Net", false, true, false},
        {T::PgnMoveList, 40227, "PGN", "PGN move list", false, true, false},
        {T::Debug, 40228, "Debug", "Fenêtre Debug", false, false, false},
        {T::Comment, 40226, "Comment", "Comment", false, true, false},
        {T::Captured3D, 40259, "Captured pieces 3D", "3D Captured pieces", true, true, false},
        {T::Clock3D, 40262, "Clock 3D", "Clock 3D", true, true, true},
        {T::Analysis, 40274, nullptr, "Analyse window", false, true, false},
        {T::LegalMoves, 40278, "Legal moves", "Legal moves", false, true, false},
    }};
    return table;
}

const ToolWindowInfo& toolWindowInfo(ToolWindow kind) { return toolWindowTable()[static_cast<size_t>(kind)]; }

ToolWindowHooks& toolWindowHooks(ToolWindow kind) {
    static std::array<ToolWindowHooks, kToolWindowCount> hooks;
    return hooks[static_cast<size_t>(kind)];
}

bool toolWindowExists(ToolWindow kind) {
    const ToolWindowHooks& h = toolWindowHooks(kind);
    // An empty std::function throws when called, so a kind without an installed hook is answered
    // as not existing.
    return h.exists && h.exists();
}

const std::array<ToolWindow, 14>& reopenOrder() {
    using T = ToolWindow;
    // Every kind except Analysis, which has no "Windows opened" key. An array with fewer entries
    // than its size would be filled up with value 0, which is Captured2D.
    static const std::array<ToolWindow, 14> order = {T::LegalMoves, T::Captured2D, T::MiniClock, T::DigitalClock,
                                                     T::AnalogClock, T::Thinking, T::MoveList, T::Statistics,
                                                     T::Net, T::Debug, T::Comment, T::PgnMoveList,
                                                     T::Clock3D, T::Captured3D};
    return order;
}

const std::array<ToolWindow, 15>& closeOrder() {
    using T = ToolWindow;
    // All fifteen kinds, each once; a new kind has to be added here and the size raised.
    static const std::array<ToolWindow, 15> order = {T::Thinking, T::MiniClock, T::Statistics, T::Net,
                                                     T::Captured2D, T::DigitalClock, T::AnalogClock,
                                                     T::PgnMoveList, T::MoveList, T::Debug, T::Comment,
                                                     T::Captured3D, T::Clock3D, T::Analysis, T::LegalMoves};
    return order;
}

} // namespace pm
