#pragma once
// Loading one game of a PGN source into a game slot: the start position
// from its FEN tag, the movetext into the move tree, the tags into the
// game's header, and the node its CurrentMove tag names.
#include <cstdint>
#include <string>
#include <string_view>

#include "gamefiles/pgnmovetextreader.h"
#include "gamestate/pgnheader.h"
#include "platform/core/result.h"

class CPgnReader;
class CPartie;

// Reads the game from its tags and movetext; allTags, every tag of the game
// whole, gives the game what its header cannot hold. The FEN tag stays as read.
// A FEN tag that names no position leaves the game as it was.
MoveTextResult LoadPgnGameText(CPartie& game, const PgnHeader& tags, std::string_view movetext,
                               const UnknownTokenHandler& onUnknown = AskAboutUnknownToken,
                               const PgnTagList& allTags = {});

// Game n (1-based, every game counted) of the reader's source into slot; the
// game's source line names sourceName and n. Fails, changing nothing, when
// there is no such game, the filter hides it or the slot holds no game (with
// no message), or when its FEN tag names no position (saying so). Without a
// handler, a token that names no move is asked about naming game n and the
// move; a game cut short by the end of the file is read as far as it goes
// and said to be so.
pm::Result<MoveTextResult> LoadPgnGame(CPgnReader& reader, int64_t n, int slot, const std::string& sourceName,
                                       const UnknownTokenHandler& onUnknown = {});
