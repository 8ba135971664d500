#pragma once
// The 3D tool windows (captured pieces and clock) as the frame and the game
// model reach them: their frame operations, and the model's refresh calls
// passed on to them after the 2D tool windows.
#include <vector>

#include "board2d/toolwindows.h"

// One entry per 3D tool window, under its "Windows placement" key.
const std::vector<ToolWindowEntry>& tool3DWindowEntries();

// Puts the 3D windows after the tool windows already installed in the model.
void InstallTool3DWindows();
