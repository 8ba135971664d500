#pragma once
// The open-games PGN file through the PGN code: each game written whole with
// every tag, the engine settings and its comments, and read back by the PGN
// reader into fresh game records.
#include <string>
#include <vector>

#include "shell/session.h"

namespace pm {

std::string WriteSessionGame(int game);
// At most the first page of games (200), which holds more than the 20 slots.
std::vector<SessionPgnGame> ReadSessionGames(const std::string& path);
// The stored game into the slot: its FEN first when it has moves, then the
// moves, the tags and the current move.
void LoadSessionGame(int game, const SessionPgnGame& stored);

// Installs the three as the session's PGN operations and as the game model's
// writer of the open-games file.
void installSessionPgnIo();

} // namespace pm
