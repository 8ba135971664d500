/*
 * Draws diagram sheets of a game and the page of a 3D board on a print job. PageFlow carries the
 * document's state: begin() must succeed first, ready() makes a pending break before the next
 * drawing, and finish() ends the document unless it was aborted. PrintDiagramSheets replays the
 * game on the board from the first position to the last, fills each page cell by cell and then
 * restores the game's place. Cancelling and a failed page both end in the same abort().
 */
#include "shell/printjobs.h"

#include <cstdio>

#include "board2d/movelistwriter.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "gamestate/sessionpgn.h"
#include "platform/ui/cprogressdialog.h"
#include "shell/gameoverhold.h"
#include "shell/settings.h"
#include "shell/texts.h"

namespace pm {

namespace {

constexpr int kRowPreparing = 247;
constexpr int kRowCancel = 262;

// The caption under a diagram at a cell's corner and, for a node given,
// the lines of its two analysis searches that exist, cut to the diagram.
void drawCaption(print::PrintJob& job, const DiagramLayout& l, QPoint cell, const std::string& caption,
                 const MoveNode* analysed) {
    const int top = cell.y() + l.side;
    job.drawText(caption, QRect(cell.x(), top, l.boardWidth, l.lineHeight), l.captionHeight, Qt::black, true,
                 false);
    if (!analysed) return;
    const struct {
        int score;
        const std::string& line;
    } searches[2] = {{analysed->playedScore, analysed->Analysis().playedLine},
                     {analysed->bestScore, analysed->Analysis().bestLine}};
    // Search k has its fixed line under the caption, so the second keeps its place when the first
    // is empty. A score of 35 is shown as ( 0.35).
    for (int k = 0; k < 2; ++k) {
        if (searches[k].line.empty()) continue;
        char score[32];
        std::snprintf(score, sizeof score, "(%5.2f) ", searches[k].score / 100.0);
        const QRect box(cell.x(), top + (k + 1) * l.lineHeight, l.boardWidth, l.lineHeight);
        job.drawText(score + searches[k].line, box, l.captionHeight, Qt::black, false, true);
    }
}

} // namespace

bool PageFlow::begin(print::PrintJob& job, const std::string& docName) {
    job_ = &job;
    // On failure no page is open, so the caller must not go on to finish().
    if (job.startDoc(docName) <= 0) return false;
    job.startPage();
    return true;
}

bool PageFlow::ready() {
    if (aborted_) return false;
    if (!breakPending_) return true;
    breakPending_ = false;
    if (job_->endPage() < 0) {
        abort();
        return false;
    }
    job_->startPage();
    return true;
}

void PageFlow::abort() {
    if (aborted_) return;
    aborted_ = true;
    job_->abortDoc();
}

void PageFlow::finish() {
    if (aborted_) return;
    if (job_->endPage() < 0) {
        abort();
        return;
    }
    job_->endDoc();
}

std::string DiagramCaption(int v, bool blackStarts, int notation, const MoveNode& node) {
    // With White starting, v = 2 gives "1." and v = 3 gives "1...".
    const bool whiteMoved = (v % 2 == 0) != blackStarts;
    char number[24];
    std::snprintf(number, sizeof number, whiteMoved ? "%d." : "%d...", v / 2);
    return std::string(number) + " " + NotationMoveText(node.move, node.text, notation, true);
}

int PrintDiagramSheets(print::PrintJob& job, int gameSlot, print::PrintableView& board,
                       const PrintOptions& options, QWidget* owner) {
    if (!IsGame(gameSlot)) return 0;
    CPartie& game = *g_games[gameSlot];
    // The game steps through its moves for the paper, and back at the end.
    const GameOverHold quiet;
    std::string path;
    game.FormatMovePath(path);
    const int W = job.width(), H = job.height();
    const DiagramLayout l = DiagramLayoutFor(W, H, options.perPage);
    int drawn = 0;
    board.BeginPrint(job);
    PageFlow flow;
    if (flow.begin(job, Text(ROW_PROGRAM_NAME))) {
        int x = W / 20, y = H / 20;
        game.GoToStart(0, 1);
        for (int i = 0; i < options.firstMove; ++i)
            game.ReplayMove(0, -1);
        CProgressDialog progress;
        progress.Create(owner);
        progress.SetText(Text(kRowPreparing));
        progress.AllowCancel(Text(kRowCancel));
        const int notation = settings().notation;
        const int first = options.firstMove, last = options.lastMove;
        for (int v = first; v <= last && game.currentNode && !flow.aborted();) {
            // With a single diagram last equals first and the division would be by zero. For a run
            // from 4 to 8, v = 6 gives 50.
            if (last > first) progress.SetProgress((v - first) * 100 / (last - first));
            const MoveNode& node = *game.currentNode;
            // v moves on before the drawing: from here it is one more than the plies replayed, as
            // DiagramCaption expects, and the test v > 1 leaves the starting position without a
            // caption.
            ++v;
            if (!flow.ready()) break;
            board.DrawScaled(job, x, y, l.boardWidth, l.boardHeight);
            ++drawn;
            if (v > 1)
                drawCaption(job, l, QPoint(x, y), DiagramCaption(v, game.startSide == 1, notation, node),
                            options.analysis ? &node : nullptr);
            // The next cell: along the row, then down, then a new page.
            if (x + 2 * l.cellWidth < W) {
                // The next cell must fit whole: with W = 1000 and two columns cellWidth is 450, so
                // x goes from 50 to 500; from there the sum is 1400, past the edge, and the row
                // ends.
                x += l.cellWidth;
            } else {
                x = W / 20;
                if (y + 2 * l.cellHeight < H) {
                    y += l.cellHeight;
                } else {
                    y = H / 20;
                    flow.breakPage();
                }
            }
            // v is already the next position here, so the game is not moved past last.
            if (v <= last) game.ReplayMove(0, -1);
            progress.Pump();
            // The abort ends the loop through flow.aborted(), and finish() then does nothing.
            if (progress.Cancelled()) flow.abort();
        }
        flow.finish();
    }
    board.EndPrint();
    // Runs after a cancelled or refused document too, as long as the slot still holds a game.
    if (IsGame(gameSlot)) g_games[gameSlot]->GoToPath(path, 1);
    return drawn;
}

void PrintBoard3DPage(print::PrintJob& job, int slot, int settleMs) {
    PageFlow flow;
    if (!flow.begin(job, Text(ROW_PROGRAM_NAME))) return;
    if (settleMs > 0) wait(static_cast<unsigned>(settleMs), 1);
    // The slot is looked up only after the wait; a pointer taken before it could be stale by then.
    auto* view = IsBoard3D(slot) ? dynamic_cast<print::ScaledPrintView*>(g_boards3D[slot]) : nullptr;
    if (!view) return flow.abort();
    g_boards3D[slot]->setFocus();
    const int W = job.width(), H = job.height();
    view->DrawToPrinter(job, W / 20, H / 20, W, H);
    flow.finish();
}

} // namespace pm
