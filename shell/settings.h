#pragma once
// The game's preferences as the settings file holds them, with the reading at
// start and the writing at exit or on request.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "shell/toolwindowtable.h"

namespace pm {

inline constexpr const char* kSettingsVersion = "2.03";

// A toolbar's window rectangle in screen coordinates, stored as 16 bytes.
struct BarRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// "Indicator move", "Clock handling", "Multiline" and "Auto save" live in the
// game model's globals (g_indicatorMove, g_clockHandling, g_multiline,
// g_autoSave), which these functions read and write; "PGN Display options" and
// "PGN file options" are the PGN code's two switch blocks.
struct Settings {
    // [Design]
    std::string default2DPieces, default2DBoard, default3DPieces, default3DBoard;
    int synchro = 0;
    int bigToolbar = 0;
    int noviceMove = 1;
    int takeByBase = 1; // key "move"
    int animation = 1;
    uint8_t notation = 0;
    int handCursor = 0;
    uint8_t sound = 2;
    int video = 1;
    int autorun = 1;
    int enable3D = 1;
    int softwareRendering = 1;
    int capturedPlacement = 0;
    int displayMultiline = 1;
    int displayAnnotations = 1;
    int displayComments = 1;
    int displayHeaderPgn = 1;
    int autoScroll = 1;
    int field = 1;
    // [Thinking], [Stat], [Disc]
    int thinkingAccorded = 0;
    int statAccorded = 0;
    int saveBeforeExit = 1;
    // [Game]
    int sizeBufferPgnGame = 30000;
    // [Engine]
    int maxNodesToDo = 100000;
    // [Windows opened], by tool window; Analysis has no key and stays 0.
    std::array<int, kToolWindowCount> windowsOpened{};

    int& opened(ToolWindow w) { return windowsOpened[static_cast<size_t>(w)]; }
    int opened(ToolWindow w) const { return windowsOpened[static_cast<size_t>(w)]; }
};

std::array<uint8_t, 16> encodeBarRect(const BarRect& r);
BarRect decodeBarRect(const std::array<uint8_t, 16>& bytes);
// [ToolBar] "GameBar" or "SizeBar" of a settings file, when present and whole.
std::optional<BarRect> readBarRect(const std::string& file, const char* key);

// The program-wide preferences.
Settings& settings();

// What the preferences reach outside themselves: the open games, the frame's
// toolbars and tool windows. Each hook may be empty.
struct SettingsHooks {
    std::function<void(const std::string& file)> saveGameInfos;
    std::function<std::optional<BarRect>()> gameBarRect, sizeBarRect;
    std::function<bool(ToolWindow)> toolWindowOpen;
};
SettingsHooks& settingsHooks();

// The shared PGN text of one game at a time; a growable string reserved to
// "SizeBufferPgnGame" bytes.
std::string& pgnTextBuffer();

// Loaded preferences file: the last file chosen with Load preferences.
std::string& loadedPreferencesFile();

} // namespace pm

// Fills the data folders from [Path] of the current settings file; only the
// first call does anything.
void GetDirectories();
// For tests: lets GetDirectories run again.
void ResetDirectoriesForTest();

void LoadSettings(const std::string& name);
void SaveSettings(const std::string& name);
void SaveExitFlag();
