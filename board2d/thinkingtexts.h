#pragma once
// The texts the thinking window shows, from the game record, the controller
// and the engine's counters.
#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/scoretext.h"

class CPartie;

// Seconds left of a search from the engine's tenths: "hh:mm:ss", "99:59:59" at
// 99 hours or more, "00:00:00" for none left.
std::string SearchTimeLeftText(int32_t limitTenths, int32_t extensionTenths, int32_t elapsedTenths);
// The node count from its thousand millions and its lower part.
std::string NodeCountText(uint32_t thousandMillions, int32_t lower);
// The game the window follows: the engine's game when following it and both
// the followed and the computed numbers are games, else the current game.
int FollowedGame(int followedUntilNow, bool accordedToEngine);
// The window title for the followed game.
std::string ThinkingTitle(int followed);
// The player shown for a side (0 White, 1 Black); a human's tag that reads
// "Human" in another language is first rewritten in the current one.
std::string ThinkingPlayer(CPartie& game, int side);
// The earlier best lines, newest first: one fewer than the ring's count.
std::vector<std::string> ThinkingHistory(const CPartie& game);
// The best line and the history as the copy command puts them on the clipboard.
std::string ThinkingLinesText(const CPartie& game);
