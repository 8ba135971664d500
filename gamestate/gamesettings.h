#pragma once
// Settings the shell reads at start into globals that the game model consults.
#include <cstdint>
#include <string>

extern int32_t g_multiline;       // "Multiline": ask main line / variation / overwrite
extern int32_t g_autoSave;        // "Auto save": write the session file after each move
extern int32_t g_indicatorMove;   // "Indicator move": mark the last move on 2D boards
extern int32_t g_notation;       // "Notation": 0 squares, 1 algebraic, 2 piece and squares, 3 digits
extern uint8_t g_language;        // 0 French ... 6 Polish
extern std::string g_settingsFile;  // the settings file in use; empty = none
