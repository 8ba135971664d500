#pragma once
// Saving a game as a .eck file and loading one back: the file keeps the
// final position and the move list, and loading takes the moves back to the
// start and replays them into a fresh move tree. Variations, comments, the
// header and the players are not kept.
#include <string>

#include "platform/core/result.h"

pm::Result<void> SaveEckGame(const std::string& fileName, int slot);
// Nothing changes unless the whole file is read and its moves replay: a file
// that cannot be opened, has an unknown start or holds moves that do not take
// back or replay legally is refused with a message.
pm::Result<void> LoadEckGame(const std::string& fileName, int slot);
