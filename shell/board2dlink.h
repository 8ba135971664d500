#pragma once
// Links the 2D board windows into the shell when they are part of the build:
// the workspace's 2D window operations and the boards' host over the game
// model, with the settings and texts only the shell holds.
#include <vector>

struct ToolWindowEntry;

namespace pm {

// Does nothing in a build without the 2D boards.
void installBoard2DLink();

// Gives the frame's tool-window kinds the operations of the windows built,
// matched by their "Windows placement" keys.
void linkToolWindowEntries(const std::vector<ToolWindowEntry>& entries);

} // namespace pm
