#pragma once
// Changes to a game's engine values (piece values, contempt) made from the
// engine sheet, which may run nested inside a search.
#include <functional>

struct PositionRecord;

namespace pm {

// Changes the game's record at once. While the engine works on that game the
// change is made again once the engine is idle: a returning search saves its
// own values into the record.
void ChangeGameEngineValues(int game, const std::function<void(PositionRecord&)>& change);

} // namespace pm
