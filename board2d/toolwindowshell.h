#pragma once
// What the tool windows need of the shell: its texts, the "Design" and "Game"
// settings they read and change, and the placement records of the settings
// file. The shell fills the hooks; unset ones fall back to local values.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/windowplacement.h"

class QWidget;

enum class ToolSetting : int {
    Notation,         // 0 squares, 1 algebraic, 2 long algebraic, 3 international
    AutoScroll,       // "Auto scroll"
    Multiline,        // "Display in multiline mode"
    Annotations,      // "Display annotations"
    Comments,         // "Display comments"
    HeaderPgn,        // "Display Header PGN"
    SizeBufferPgn,    // "SizeBufferPgnGame"
    ThinkingAccorded, // "Accorded to engine" of "Thinking": follow the engine's game
    CapturedOrder,    // "Captured pieces placement": 0 capture order, 1 decreasing, 2 increasing
    StatAccorded,     // "Accorded to engine" of "Stat"
};
inline constexpr int kToolSettingCount = 10;

struct ToolWindowShell {
    std::function<std::string(int row)> text;
    // A row in a language (0 French ... 6 Polish).
    std::function<std::string(int row, int language)> textIn;
    std::function<int(ToolSetting)> getSetting;
    std::function<void(ToolSetting, int)> setSetting;
    std::function<std::optional<pm::ui::WindowPlacement>(const std::string& key)> readPlacement;
    std::function<void(const std::string& key, const pm::ui::WindowPlacement&)> writePlacement;
    std::function<QWidget*()> owner;
    // The modal PGN header dialog on a game's header; true on OK.
    std::function<bool(int game)> editPgnHeader;
    // The modal hash-table and time-correction dialogs.
    std::function<void()> openHashDialog;
    std::function<void(int game)> correctTime;
    // Shows a line of moves (SAN, blank-separated) on the game's board.
    std::function<void(int game, const std::string& line)> replayLine;
};

ToolWindowShell& toolWindowShell();

// The setting through the shell, or the value kept here without one.
int ToolValue(ToolSetting s);
void SetToolValue(ToolSetting s, int value);
// A row of the text table; empty without a shell.
std::string ToolText(int row);
// Row 35 "Game n° %d" with the number.
std::string GameNumberText(int game);

class QDialog;
class QBoxLayout;
// Rows 261 "OK" and 262 "Cancel" under a dialog's layout.
void AddOkCancel(QDialog& dialog, QBoxLayout& layout);
