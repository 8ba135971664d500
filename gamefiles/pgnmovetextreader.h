#pragma once
// Reads the movetext of one PGN game into a game record's move tree: moves,
// numbers, NAGs, annotation symbols, comments, variations and the result.
// Every move is matched against the legal moves of the position it is read
// in, on the engine board, which holds the game's position for the reading
// and is put back as it was at the end.
#include <functional>
#include <string>
#include <string_view>

class CPartie;

struct MoveTextResult {
    int plies = 0;          // moves read into the tree, variations included
    int unknownTokens = 0;  // tokens that named no move
    bool stopped = false;   // the reading was stopped at an unknown token
    std::string error;      // a refused start position or a full move history
};

// Says what to do with a token that names no move: true goes on, false stops.
using UnknownTokenHandler = std::function<bool(const std::string& token)>;

// The user's answer: a box with the token, "Error" and OK and Cancel.
bool AskAboutUnknownToken(const std::string& token);

// The game's header must hold the game's tags (its FEN decides the start).
MoveTextResult ReadMoveText(CPartie& game, std::string_view text,
                            const UnknownTokenHandler& onUnknown = AskAboutUnknownToken);
