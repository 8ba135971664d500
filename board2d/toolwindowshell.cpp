/*
 * Holds the single shell object and routes settings and texts through its hooks. Without a hook,
 * settings live in a local array and texts are empty. The hooks are looked up at each call, so
 * they may be filled at any time.
 */
#include "board2d/toolwindowshell.h"

#include <array>

namespace {

std::array<int, kToolSettingCount>& localValues() {
    // In the order of ToolSetting: notation 0, five switches on, PGN buffer size 30000, the last
    // three 0.
    static std::array<int, kToolSettingCount> v{0, 1, 1, 1, 1, 1, 30000, 0, 0, 0};
    return v;
}

} // namespace

ToolWindowShell& toolWindowShell() {
    static ToolWindowShell shell;
    return shell;
}

int ToolValue(ToolSetting s) {
    const ToolWindowShell& sh = toolWindowShell();
    return sh.getSetting ? sh.getSetting(s) : localValues()[static_cast<size_t>(s)];
}

void SetToolValue(ToolSetting s, int value) {
    const ToolWindowShell& sh = toolWindowShell();
    // A value passed to the hook is not copied to the local array.
    if (sh.setSetting)
        sh.setSetting(s, value);
    else
        localValues()[static_cast<size_t>(s)] = value;
}

std::string ToolText(int row) {
    const ToolWindowShell& sh = toolWindowShell();
    return sh.text ? sh.text(row) : std::string();
}

std::string GameNumberText(int game) {
    // The row is a format of the table: only its first %d is filled.
    std::string f = ToolText(35);
    size_t at = f.find("%d");
    if (at == std::string::npos) return f;
    // Skips the two characters of the placeholder: "Game %d" with 3 becomes "Game 3".
    return f.substr(0, at) + std::to_string(game) + f.substr(at + 2);
}
