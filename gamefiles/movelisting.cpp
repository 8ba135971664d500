/*
 * Turns a game's move tree into text in two ways. RenderMoveList fills a styled pane with the
 * source text, the tags, the game comment and then the moves, where Renderer follows the
 * continuations and calls itself for each alternative; it notes where the current move's text
 * lies, and finish selects that range once all is appended. BuildNotationListing instead writes
 * one line of play as plain text, with White's and Black's moves in two columns split by a tab.
 * Both take the marks from AnnotationText and start with Black when startSide is 1.
 */
#include "gamefiles/movelisting.h"

#include <vector>

#include "gamefiles/pgntagoptions.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace {

// One rendering: the pane, the depth of variations, the current move's range.
class Renderer {
public:
    // Variations appear only when both the caller's argument and the switch allow them. The game,
    // pane and switches are held by reference and must outlive the renderer.
    Renderer(const CPartie& g, StyledText& pane, bool variations, const MoveListSwitches& s)
        : g_(g), pane_(pane), variations_(variations && s.variations), s_(s) {}

    void nodes(int number, bool white, const MoveNode* node);
    void finish();

private:
    void append(const TextFormat& f, const std::string& text) {
        pane_.setFormat(f);
        pane_.append(text);
    }
    const TextFormat& moveFormat() const { return depth_ ? movelist::kVariation : movelist::kMainLine; }

    const CPartie& g_;
    StyledText& pane_;
    bool variations_;
    const MoveListSwitches& s_;
    int depth_ = 0;
    size_t selStart_ = 0, selEnd_ = 0;
    bool found_ = false;
};

// Before a black move, number is already that of White's next move. From 1 with White, the loop
// step makes it 2, Black's branch lowers it to 1 again, and the next step gives White 2.
void Renderer::nodes(int number, bool white, const MoveNode* node) {
    for (; node; node = node->continuation, ++number, white = !white) {
        bool current = g_.treeState == 3 && node == g_.currentNode;
        if (current) selStart_ = pane_.text().size();
        std::string marks = s_.annotations ? std::string(AnnotationText(node->moveMark)) + " " +
                                                 AnnotationText(node->positionMark)
                                           : std::string(" ");
        if (white) {
            append(moveFormat(), std::to_string(number) + ". " + node->text + marks);
        } else {
            --number;
            append(moveFormat(), node->text + marks);
        }
        // The range ends before the comment and any variations, so it covers just the number, the
        // move and its marks.
        if (current) {
            selEnd_ = pane_.text().size();
            found_ = true;
        }
        if (s_.comments && !node->comment.empty()) append(movelist::kComment, " {" + node->comment + "} ");
        if (variations_ && node->alternative) {
            append(movelist::kVariation, "( ");
            ++depth_;
            if (white) {
                nodes(number, true, node->alternative);
            } else {
                append(movelist::kVariation, std::to_string(number));
                append(movelist::kVariationPlain, "... ");
                // The call lowers the number before a black move, so it gets one more: for an
                // alternative to Black's move 3, "3... " is written and 4 is passed.
                nodes(number + 1, false, node->alternative);
            }
            append(movelist::kVariation, ") ");
            --depth_;
        }
    }
}

void Renderer::finish() {
    // Nothing was marked if there is no current move or if it lies in a variation that is not
    // shown. An empty selection then goes to the end of the text.
    if (!found_) {
        pane_.select(pane_.text().size(), pane_.text().size());
        return;
    }
    // Each move is written with at least one blank behind it, which would otherwise be part of the
    // selection.
    const std::string& t = pane_.text();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (selStart_ < selEnd_ && blank(t[selStart_])) ++selStart_;
    while (selEnd_ > selStart_ && blank(t[selEnd_ - 1])) --selEnd_;
    pane_.select(selStart_, selEnd_);
}

void tagLine(StyledText& pane, const char* name, const std::string& value) {
    pane.append(std::string("[") + name + " \"" + value + "\"]\r\n");
}

} // namespace

const char* AnnotationText(int code) {
    // Each text ends in a blank and a code without a case, 0 included, gives an empty string, so
    // callers can join two marks untested.
    switch (code) {
    case 1: return "! ";
    case 2: return "? ";
    case 3: return "!! ";
    case 4: return "?? ";
    case 5: return "!? ";
    case 6: return "?! ";
    case 10: return "= ";
    case 13: return "/ ";
    case 14: return "+= ";
    case 15: return "=+ ";
    case 16: return "+/- ";
    case 17: return "-/+ ";
    case 18: return "+- ";
    case 19: return "-+ ";
    default: return "";
    }
}

void RenderPgnHeader(const PgnHeader& h, StyledText& pane) {
    const PgnTagOptions& on = PgnFileOptions();
    using S = PgnTagOptions;
    // A tag that is empty or holds just "?" says nothing and is left out; a rating is also left
    // out when it starts with 0.
    auto known = [](const char* v) { return v[0] && std::string(v) != "?"; };
    auto elo = [](const char* v) { return v[0] && v[0] != '0'; };
    if (on[S::EVENT] && known(h.Event)) tagLine(pane, "Event", h.Event);
    if (on[S::SITE] && known(h.Site)) tagLine(pane, "Site", h.Site);
    if (on[S::DATE] && h.Date[0]) tagLine(pane, "Date", h.Date);
    if (on[S::ROUND] && known(h.Round)) tagLine(pane, "Round", h.Round);
    if (on[S::WHITE] && h.White[0]) tagLine(pane, "White", h.White);
    if (on[S::WHITE_ELO] && elo(h.WhiteElo)) tagLine(pane, "WhiteElo", h.WhiteElo);
    if (on[S::BLACK] && h.Black[0]) tagLine(pane, "Black", h.Black);
    if (on[S::BLACK_ELO] && elo(h.BlackElo)) tagLine(pane, "BlackElo", h.BlackElo);
    // Depends on no option: without the start position, the moves of a game that was set up could
    // not be followed.
    if (h.FEN[0]) tagLine(pane, "FEN", h.FEN);
    // An opening code that begins with "NON", such as "NONE", counts as no code.
    if (on[S::ECO] && h.ECO[0] && std::string(h.ECO).compare(0, 3, "NON") != 0) tagLine(pane, "ECO", h.ECO);
    if (h.Annotator[0]) tagLine(pane, "Annotator", h.Annotator);
    if (on[S::RESULT] && h.result != PGN_UNKNOWN) tagLine(pane, "Result", PgnResultText(h.result));
    pane.append("\r\n");
}

void RenderMoveList(int slot, const PgnHeader* header, StyledText& pane, bool withVariations,
                    const MoveListSwitches& switches) {
    if (!IsGame(slot)) return;
    const CPartie& g = *g_games[slot];
    pane.setFormat(movelist::kTags);
    // An empty tree clears the pane, whereas a slot without a game returned above and left the
    // pane as it was.
    if (!g.treeRoot) {
        pane.setText("");
        return;
    }
    pane.setText(g.sourceText);
    if (header) RenderPgnHeader(*header, pane);
    if (switches.comments && !g.gameComment.empty()) {
        pane.setFormat(movelist::kComment);
        pane.append(g.gameComment + "\r\n");
    }
    Renderer r(g, pane, withVariations, switches);
    if (g.startSide == 1) {
        // Black moves first: its move keeps its marks, comment and alternatives.
        pane.setFormat(movelist::kMainLine);
        pane.append("1... ");
        // Starts at 2 because nodes lowers the number for Black's move 1; White's reply then shows
        // as 2.
        r.nodes(2, false, g.treeRoot);
    } else {
        r.nodes(1, true, g.treeRoot);
    }
    r.finish();
}

void BuildNotationListing(const CPartie& g, std::string& out, int notation) {
    out.clear();
    if (!g.treeRoot) return;
    std::vector<const MoveNode*> line;
    const MoveNode* after = g.treeRoot;
    if (g.treeState == 3 && g.currentNode) {
        // Walking back through the parents and inserting at the front gives playing order, so if
        // the current move is in a variation, the listing follows that variation. Without a
        // current move it runs from the root along the continuations.
        for (const MoveNode* n = g.currentNode; n; n = n->parent) line.insert(line.begin(), n);
        after = g.currentNode->continuation;
    }
    for (const MoveNode* n = after; n; n = n->continuation) line.push_back(n);
    int counter = 0;
    if (g.startSide == 1) {
        out += "  1...   \t";
        // counter counts half-moves, even for White. Starting at 1 puts the first move in Black's
        // column, and White's next move gets 2 / 2 + 1 = 2.
        counter = 1;
    }
    for (const MoveNode* n : line) {
        std::string text;
        if (notation == 0) {
            SquareToText(text, n->move.from, n->move.to);
            // Replaces the third character, the one after the two of the from square, so
            // SquareToText must give at least three.
            if (n->move.flags & (COUP_PRISE | COUP_EP)) text[2] = 'x';
        } else {
            text = n->text;
            // Works on a copy, so the tree keeps its own text.
            LocalizePieceLetter(text);
        }
        std::string marks = std::string(AnnotationText(n->moveMark)) + AnnotationText(n->positionMark);
        if (counter % 2 == 0) {
            int number = counter / 2 + 1;
            std::string part = (number < 10 ? "  " : " ") + std::to_string(number) + ". " + text;
            out += part + marks;
            // Pads short entries before the tab, with the marks not counted: "  1. e4" has 7
            // characters and gets three blanks, "  1. e2-e4" has 10 and gets none.
            if (part.size() < 10) out += "   ";
            out += '\t';
        } else {
            // Only Black's move ends the row, so a line that stops after White's move ends with
            // the tab.
            out += text + marks + "\r\n";
        }
        ++counter;
    }
}
