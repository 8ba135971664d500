#pragma once
// The texts of the move list and legal-moves windows in the four notations,
// and the move path of a click into the PGN move list's text.
#include <cstddef>
#include <functional>
#include <string>

#include "gamefiles/styledtext.h"

class CPartie;
struct MoveNode;
struct Coup;

inline constexpr TextFormat kPlayedMoves{255, 255, 255, false, false};
inline constexpr TextFormat kMovesAhead{200, 200, 200, false, false};

// The move list: one move pair a line, white up to the current move and grey
// after it, the current move selected (nothing selected at the start).
struct MoveListText {
    StyledText text;
    size_t currentStart = 0, currentEnd = 0;
};
// measure gives the width in pixels of a text in the pane's font.
MoveListText WriteMoveList(const CPartie& game, int notation,
                           const std::function<int(const std::string&)>& measure);

// The text of one move in a notation (the long algebraic piece letter included).
std::string NotationMoveText(const Coup& move, const std::string& san, int notation, bool captureMark);
// "! " and "= " style marks of a node, move mark first.
std::string NodeMarks(const MoveNode& node);

// One legal move a line, the expected reply between "< " and " >"; empty once
// the game has ended.
std::string WriteLegalMoves(const CPartie& game, int notation);

// Where the moves begin in the PGN move list's text: after the source line,
// the tag lines and the game comment.
size_t PgnMoveTextStart(const CPartie& game, bool withHeader, bool withComments);
// The path (as GoToPath reads it) of the move under a caret in the PGN text,
// whose moves begin at start.
std::string PgnClickPath(const std::string& text, size_t start, size_t caret);
