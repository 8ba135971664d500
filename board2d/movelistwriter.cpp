/*
 * Writes moves as text and maps a place in PGN text back to a move. WriteMoveList and
 * WriteLegalMoves both get each move from NotationMoveText, so a notation reads alike in the two
 * windows. PgnMoveTextStart measures what stands before the moves, and that offset is the start
 * PgnClickPath scans from.
 */
#include "board2d/movelistwriter.h"

#include <vector>

#include "gamefiles/movelisting.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"

namespace {

// Pawn moves such as "e4" and castling such as "O-O" do not begin with a piece letter and give an
// empty string.
std::string pieceLetter(const std::string& san) {
    if (san.empty() || std::string("NBRQK").find(san[0]) == std::string::npos) return {};
    std::string letter(1, san[0]);
    LocalizePieceLetter(letter);
    return letter;
}

} // namespace

// Notation 1 is the stored move text with its piece letter localised, 3 is digits, 2 is squares
// with the piece letter in front, and any other value is squares alone.
std::string NotationMoveText(const Coup& move, const std::string& san, int notation, bool captureMark) {
    std::string out;
    switch (notation) {
    case 1:
        out = san;
        LocalizePieceLetter(out);
        return out;
    case 3:
        SquareToDigits(out, move.from, move.to);
        // The fourth digit gives way to one for the promotion piece: piece index 0 gives 4 and
        // index 3 gives 1. The index must stay within 0 to 3.
        if (move.flags & COUP_PROMOTION) out[3] = "4321"[(move.flags & COUP_PIECE_MASK) >> COUP_PIECE_SHIFT];
        return out;
    default:
        SquareToText(out, move.from, move.to);
        if (captureMark && (move.flags & (COUP_PRISE | COUP_EP))) out[2] = 'x';
        return notation == 2 ? pieceLetter(san) + out : out;
    }
}

std::string NodeMarks(const MoveNode& node) {
    return std::string(AnnotationText(node.moveMark)) + AnnotationText(node.positionMark);
}

// Works in two passes: the text is written first while the offsets of the current move are noted,
// then the same characters are appended again in two colours, which keeps the offsets valid.
MoveListText WriteMoveList(const CPartie& g, int notation, const std::function<int(const std::string&)>& measure) {
    MoveListText out;
    StyledText& t = out.text;
    t.setFormat(kPlayedMoves);
    int ply = 0;
    // When Black starts, a placeholder fills White's column and the ply count begins at 1, so the
    // first move lands in Black's column and the next one is numbered 2.
    if (g.startSide == 1) {
        t.append("  1...   \t\t");
        ply = 1;
    }
    if (!g.currentNode) return out;
    // The path from the first move down to the current one, then the main line on.
    std::vector<const MoveNode*> path;
    for (const MoveNode* n = g.currentNode; n; n = n->parent) path.insert(path.begin(), n);
    const size_t pathLength = path.size();
    for (const MoveNode* n = g.currentNode->continuation; n; n = n->continuation) path.push_back(n);
    for (size_t i = 0; i < path.size(); ++i, ++ply) {
        const MoveNode& node = *path[i];
        // Overwritten on each step up to the current move, so the value that remains is where the
        // current move begins.
        if (i < pathLength) out.currentStart = t.text().size();
        std::string move = NotationMoveText(node.move, node.text, notation, true);
        if (ply % 2 == 0) {
            const int number = ply / 2 + 1;
            std::string head = (notation == 2 ? " " : "  ") + std::to_string(number) + ". " + move;
            std::string line = head + NodeMarks(node);
            if (notation == 1) {
                const int width = measure ? measure(head) : 0;
                // A narrow text gets both paddings: width 30 adds six spaces, 50 adds three, 60
                // none. Without a measure function the width counts as 0.
                if (width < 38) line += "   ";
                if (width < 60) line += "   ";
            } else if (head.size() < 10) {
                line += "   ";
            }
            t.append(line + "\t");
        } else {
            t.append(move + NodeMarks(node) + "\r\n");
        }
        if (i + 1 == pathLength) out.currentEnd = t.text().size();
    }
    // Recolour: what has been played white, what lies ahead grey.
    StyledText coloured;
    coloured.setFormat(kPlayedMoves);
    coloured.append(t.text().substr(0, out.currentEnd));
    coloured.setFormat(kMovesAhead);
    coloured.append(t.text().substr(out.currentEnd));
    t = coloured;
    if (g.treeState != 2) {
        // The noted range also holds the leading spaces and the tab or line end; these are trimmed
        // off so that only the move is selected.
        size_t s = out.currentStart, e = out.currentEnd;
        auto blank = [&](size_t at) { return std::string(" \t\r\n").find(t.text()[at]) != std::string::npos; };
        while (s < e && blank(s)) ++s;
        while (e > s && blank(e - 1)) --e;
        t.select(s, e);
    }
    return out;
}

std::string WriteLegalMoves(const CPartie& g, int notation) {
    std::string out;
    if (g.status != 0) return out;
    const Coup& expected = g.position.CoupAttenduHote;
    g.WriteLegalMoveTexts();
    for (int i = 0; i < g.LegalMoveCount() && i < kLegalMoveSlots; ++i) {
        const LegalMove& m = g.LegalMoves()[i];
        const std::string text = NotationMoveText(m.move, m.text, notation, false);
        // Only the squares are compared, so every promotion choice between the expected squares is
        // marked as the reply.
        const bool reply = m.move.from == expected.from && m.move.to == expected.to;
        out += " " + std::to_string(i + 1) + ". " + (reply ? "< " + text + " >" : text) + "\r\n";
    }
    return out;
}

// Builds the head again in a scratch text and takes its length, so both flags must match those the
// shown text was written with.
size_t PgnMoveTextStart(const CPartie& g, bool withHeader, bool withComments) {
    if (!g.treeRoot) return 0;
    StyledText head;
    head.setText(g.sourceText);
    if (withHeader) RenderPgnHeader(g.header, head);
    if (withComments && !g.gameComment.empty()) head.append(g.gameComment + "\r\n");
    return head.text().size();
}

std::string PgnClickPath(const std::string& text, size_t start, size_t caret) {
    // Per depth: moves counted, and variations opened since the last move.
    std::vector<int> count(100, 0), variation(100, 0);
    int depth = 0;
    bool comment = false;
    std::string token;
    // Runs one step past the end with a blank in place of a character, so that a last move with
    // nothing after it is still counted.
    for (size_t i = start; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (comment) {
            if (c == '}') comment = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // Move numbers end with a dot; evaluation marks begin with a sign.
            const bool move = !token.empty() && std::string("/-+=").find(token[0]) == std::string::npos &&
                              token.back() != '.';
            token.clear();
            if (move) {
                ++count[depth];
                variation[depth] = 0;
                // A move is known only at the blank after it, so the scan stops at the first move
                // whose end is at or past the caret.
                if (i >= caret) break;
            }
        } else if (c == '(') {
            if (depth < 98) {
                ++variation[depth];
                ++depth;
            }
        } else if (c == ')') {
            // The next variation opened at this depth must count its moves from zero.
            count[depth] = 0;
            if (depth > 0) --depth;
        } else if (c == '{') {
            comment = true;
        } else {
            token += c;
        }
    }
    // A variation level names the moves before the branching and the variation;
    // a variation opened right after the first move of another is the next one
    // of the same branching.
    std::string path;
    for (int level = 0; level <= depth;) {
        if (!path.empty()) path += '-';
        if (level == depth || count[level + 1] == 0) {
            path += std::to_string(count[level]);
            ++level;
            continue;
        }
        // In "1. e4 e5 (1... c5 " with the caret on c5, level 0 has 2 moves and variation 1,
        // giving "1-1", and the move in the variation makes it "1-1-1". If "(1... c6 " follows and
        // the caret is there, k becomes 2 and the path is "1-2-1".
        int k = 1;
        while (level + k < depth && count[level + k] == 1) ++k;
        path += std::to_string(count[level] - 1) + "-" + std::to_string(variation[level] + k - 1);
        level += k;
    }
    return path;
}
