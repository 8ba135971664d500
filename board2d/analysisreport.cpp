/*
 * Writes the analysed stretch of a game as tab-separated, coloured lines. WriteAnalysisReport
 * follows the continuation links from analysisStartNode and counts plies alongside, since the
 * ply's parity decides the colour, the column and the move number. Moves of an analysed colour go
 * through moveLine with score, nodes and line, and the other colour's moves appear as bare text.
 */
#include "board2d/analysisreport.h"

#include <cstdio>

#include "board2d/toolwindowshell.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"

namespace {

// Replaces the first %d only; a pattern without one comes back unchanged.
std::string fill(const std::string& pattern, int n) {
    const size_t at = pattern.find("%d");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

std::string moveLine(bool white, int number, const std::string& move, int score, const int32_t nodes[2],
                     const std::string& line) {
    char buf[96];
    std::snprintf(buf, sizeof buf, white ? " %d\t" : " %d\t\t", number);
    // In the piece letters of the move list, as every other window shows moves.
    std::string text = move;
    LocalizePieceLetter(text);
    std::string out = buf + text;
    // White has its extra tab after the move and Black before it, so three tabs precede either
    // score. Scores are hundredths (135 prints 1.35), and nodes[1] counts billions: {5, 2} prints
    // 2000000005.
    std::snprintf(buf, sizeof buf, white ? "\t\t%5.2f\t%18.0f\t" : "\t%5.2f\t%18.0f\t", score / 100.0,
                  nodes[1] * 1e9 + nodes[0]);
    return out + buf + line + "\r\n";
}

} // namespace

StyledText WriteAnalysisReport(const CPartie& g) {
    StyledText t;
    t.setFormat(kReportText);
    if (g.analysisSecondsPerMove > 0)
        t.append(fill(ToolText(g.analysisSecondsPerMove == 1 ? 183 : 184), g.analysisSecondsPerMove));
    const std::string rule = std::string(59, '_') + "\r\n";
    t.append("\r\n" + rule);
    t.append(ToolText(185));
    // Zero-based from here on: first ply 1 becomes 0, White's move 1, and ply 3 is Black's move 2.
    int ply = g.analysisFirstPly - 1;
    for (const MoveNode* n = g.analysisStartNode; n; n = n->continuation, ++ply) {
        const bool white = ply % 2 == 0;
        const int number = ply / 2 + 1;
        if (white ? g.analysisWhite : g.analysisBlack) {
            t.append(moveLine(white, number, n->text, n->playedScore, n->playedNodes, n->Analysis().playedLine));
            if (n->playedNodes[0] > 0) {
                // Strictly greater, so a played move that equals the best score gets the text of
                // row 186 instead.
                if (n->bestScore > n->playedScore) {
                    t.setFormat(kBetterMove);
                    const MoveNode::AnalysisTexts& a = n->Analysis();
                    t.append(moveLine(white, number, a.bestMoveText, n->bestScore, n->bestNodes, a.bestLine));
                    // Back to white, or the moves that follow would be red too.
                    t.setFormat(kReportText);
                } else {
                    t.append("\t\t\t\t\t\t" + ToolText(186) + "\r\n");
                }
            }
        } else {
            std::string text = n->text;
            LocalizePieceLetter(text);
            t.append((white ? " " + std::to_string(number) + "\t" : " " + std::to_string(number) + "\t\t\t") +
                     text + "\r\n");
        }
        if (!white) t.append(rule);
        // The report ends at the position being analysed.
        if (g.treeState == 3 && n == g.currentNode) break;
    }
    return t;
}
