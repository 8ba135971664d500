#pragma once
// Two listings of a game's moves that are not PGN files: the coloured move
// list of the PGN move-list pane, and the plain numbered listing that the
// copy and print commands use.
#include <string>

#include "gamefiles/styledtext.h"
#include "gamestate/pgnheader.h"

class CPartie;
struct MoveNode;

// The display switches of the move-list pane, each on by default.
struct MoveListSwitches {
    bool variations = true;
    bool annotations = true;
    bool comments = true;
};

// The text formats of the move list.
namespace movelist {
inline constexpr TextFormat kTags{255, 255, 255, false, false};
inline constexpr TextFormat kMainLine{250, 250, 250, true, false};
inline constexpr TextFormat kVariation{255, 200, 200, true, false};
inline constexpr TextFormat kVariationPlain{255, 200, 200, false, false};
inline constexpr TextFormat kComment{200, 200, 200, false, true};
} // namespace movelist

// Replaces the pane's text with the game's source line, its tags (when a
// header is given), the game comment and the moves, the current move selected.
void RenderMoveList(int slot, const PgnHeader* header, StyledText& pane, bool withVariations,
                    const MoveListSwitches& switches = {});
// Appends the tag lines that the "PGN file options" switches choose.
void RenderPgnHeader(const PgnHeader& header, StyledText& pane);

// The moves from the first to the current one and on along the main line,
// one move pair a line; notation 0 writes squares ("e2-e4", "e4xd5"), any
// other the stored algebraic texts with the language's piece letters.
void BuildNotationListing(const CPartie& game, std::string& out, int notation);

// "! " .. "?! " and "= " .. "-+ " for the annotation codes, "" for others.
const char* AnnotationText(int code);
