#pragma once
// Reads the movetext of one PGN game into a game record's move tree: moves,
// numbers, NAGs, annotation symbols, comments, variations and the result.
// Every move is matched against the legal moves of the position it is read
// in, on the engine board, which holds the game's position for the reading
// and is put back as it was at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CPartie;

struct MoveTextResult {
    int plies = 0;          // moves read into the tree, variations included
    int unknownTokens = 0;  // tokens that named no move
    bool stopped = false;   // the reading was stopped at an unknown token
    bool startRefused = false; // the FEN tag names no position: the game is left as it was
    bool terminated = false;   // a result or "*" ends the movetext, as in a whole game
    bool endedInside = false;  // the text ends inside a comment or a variation
    std::string error;      // a refused start position or a full move history
    int endState = -1;      // EtatPartie of the position reached, when the reading worked it out
};

// A token that names no move, and where it stands: the move's number and
// side as the text numbers them ("12." or "12...").
struct UnknownToken {
    std::string token;
    std::string move;
    operator const std::string&() const { return token; }
};

// Says what to do with a token that names no move: true goes on, false stops.
using UnknownTokenHandler = std::function<bool(const UnknownToken& token)>;

// The user's answer: a box with the token, "Error" and OK and Cancel.
bool AskAboutUnknownToken(const UnknownToken& token);
// The same box naming the game of its file (numbered from 1) and the move.
bool AskAboutUnknownMove(int64_t game, const UnknownToken& token);

// The game's header must hold the game's tags (its FEN decides the start).
// tagsFollow: the caller writes the game's tags into its header after the
// reading, which leaves it empty but for the result instead of filling in a
// new game's defaults and the start's FEN tag.
MoveTextResult ReadMoveText(CPartie& game, std::string_view text,
                            const UnknownTokenHandler& onUnknown = AskAboutUnknownToken, bool tagsFollow = false);
