// The text report (.ANA) of a whole-game analysis: per move, the score, node
// count and line of the move played, and the engine's better move if any.
#include "gamestate/partie.h"

#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/registries.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace {

const std::string kSeparator = std::string(69, '_') + "\r\n";

// printf into the end of a growable text.
[[gnu::format(printf, 2, 3)]] void appendf(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, format, again);
        out.resize(at + static_cast<size_t>(n));
    }
    va_end(again);
}

double nodeCount(const int32_t nodes[2]) {
    return nodes[1] * 1e9 + nodes[0];
}

// A localised text with its one "%d" replaced by n.
std::string withNumber(const std::string& text, int n) {
    std::string out = text;
    const auto at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
    return out;
}

// A move in the piece letters of the user's language, as the move list has it.
std::string localMove(std::string text) {
    LocalizePieceLetter(text);
    return text;
}

void appendMove(std::string& out, const MoveNode& node, int n, bool white, bool analysed) {
    const std::string move = localMove(node.text);
    if (!analysed) {
        appendf(out, white ? " %d\t%s\r\n" : " %d\t\t\t%s\r\n", n, move.c_str());
        return;
    }
    const char* format = white ? " %d\t%s\t\t%5.2f %18.0f %s\r\n" : " %d\t\t%s\t%5.2f %18.0f %s\r\n";
    appendf(out, format, n, move.c_str(), node.playedScore / 100.0, nodeCount(node.playedNodes),
            node.Analysis().playedLine.c_str());
    if (node.playedNodes[0] <= 0) return;
    if (node.bestScore > node.playedScore)
        appendf(out, format, n, localMove(node.Analysis().bestMoveText).c_str(), node.bestScore / 100.0,
                nodeCount(node.bestNodes), node.Analysis().bestLine.c_str());
    else
        out += "\t\t\t\t\t\t" + pm::localText("No better move") + "\r\n";
}

} // namespace

void WriteAnalysisReport(int g) {
    if (!IsGame(g)) return;
    CPartie& game = *g_games[g];
    if (game.analysisReportFlag != 1) return;
    // 1. The time per move and the column line.
    std::string text;
    const int seconds = game.analysisSecondsPerMove;
    if (seconds > 0) {
        text += withNumber(pm::localText(seconds == 1 ? "%d second / move" : "%d seconds / move"), seconds);
        text += "\r\n" + kSeparator;
    }
    text += pm::localText("Moves\tWhite\tBlack\tScore\tNodes\tAnalyse\r\n");
    // 2. Every analysed move up to the game's current one.
    int k = game.analysisFirstPly - 1;
    for (const MoveNode* node = game.analysisStartNode; node; node = node->continuation, ++k) {
        const bool white = (k & 1) == 0;
        appendMove(text, *node, k / 2 + 1, white, white ? game.analysisWhite != 0 : game.analysisBlack != 0);
        if (!white) text += kSeparator;
        if (node == game.currentNode) break;
    }
    std::ofstream file(game.analysisReportFile, std::ios::binary | std::ios::trunc);
    if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (file) file.close();
    if (file) return;
    // A report that cannot be written is said once; the run goes on without it.
    game.analysisReportFlag = 0;
    if (pm::IDialogHost* d = pm::host().dialogs)
        d->messageBox(pm::localText("Save failed.") + "\r\n" + game.analysisReportFile,
                      pm::localText("Error"), pm::MB_ICON_ERROR);
}
