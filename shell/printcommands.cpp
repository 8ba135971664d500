// The File > Print commands of the frame and their update rules.
#include "gamefiles/movelisting.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/print/recordingprintjob.h"
#include "shell/enginelink.h"
#include "shell/gamefiledialogs.h"
#include "shell/mainframe.h"
#include "shell/printhooks.h"
#include "shell/printjobs.h"
#include "shell/settings.h"

namespace {

using pm::ui::CommandState;

// The print dialog's job, or null when it was cancelled.
std::unique_ptr<pm::print::PrintJob> askPrinter(QWidget* parent) {
    auto& printer = pm::printHooks().printer;
    return printer ? printer(parent) : nullptr;
}

// Null when no 2D board is active or when the active one does not implement PrintableView.
pm::print::PrintableView* activeBoard2D() {
    return IsBoard2D(g_current2D) ? dynamic_cast<pm::print::PrintableView*>(g_boards2D[g_current2D])
                                  : nullptr;
}

} // namespace

// Pairs each command with its handler and a rule that sets its enabled state. The handlers test
// for the board or game again and so do not rely on the rule.
void CMainFrame::registerPrintCommands() {
    commands_.on(
        ID_PRINT_BOARD_2D, [this] { OnPrintBoard2D(); },
        [](CommandState& s) {
            // Printing diagrams steps the board's game through its moves, so it is offered only
            // while g_networkGame is -1 and the controller is idle.
            s.enabled = IsBoard2D(g_current2D) && g_networkGame == -1 &&
                        pm::engineLink().controllerState() == CS_IDLE;
        });
    commands_.on(
        ID_PRINT_BOARD_3D, [this] { OnPrintBoard3D(); },
        [](CommandState& s) { s.enabled = IsBoard3D(g_current3D); });
    const auto needsGame = [](CommandState& s) { s.enabled = HasCurrentGame(); };
    commands_.on(
        ID_PRINT_MOVE_LIST, [this] { OnPrintMoveList(); }, needsGame);
    commands_.on(
        ID_PRINT_PGN_MOVE_LIST, [this] { OnPrintPgnMoveList(); }, needsGame);
}

void CMainFrame::OnPrintBoard2D() {
    pm::print::PrintableView* board = activeBoard2D();
    if (!board) return;
    // The board's own game: the current game can be a 3D window's.
    const int game = g_boards2D[g_current2D]->gameNumber();
    if (!IsGame(game)) return;
    pm::PrintHooks& hooks = pm::printHooks();
    pm::PrintOptions options;
    // Both ends start at the current position, so an untouched range prints one diagram.
    options.firstMove = options.lastMove = g_games[game]->position.DemiCoupCourant + 1;
    // The preview runs the same PrintDiagramSheets as the paper, on a job that records at the size
    // the preview asks for. The result is false when no preview hook is set.
    const auto preview = [this, game, board, &hooks](const pm::PrintOptions& shown) {
        return hooks.preview && hooks.preview(this, [this, game, board, shown](int width, int height) {
            pm::print::RecordingPrintJob job(width, height);
            pm::PrintDiagramSheets(job, game, *board, shown, this);
            return job.record();
        });
    };
    if (hooks.options) hooks.options(this, options, preview);
    // A first move of -1 marks an options dialog that did not end with OK; a reversed range is
    // dropped as well.
    if (options.firstMove < 0 || options.lastMove < 0 || options.firstMove > options.lastMove) return;
    std::unique_ptr<pm::print::PrintJob> job = askPrinter(this);
    if (!job) return;
    pm::PrintDiagramSheets(*job, game, *board, options, this);
    FocusActiveBoard();
}

void CMainFrame::OnPrintBoard3D() {
    if (!IsBoard3D(g_current3D)) return;
    // The job is destroyed at the end of this if, before the focus goes back to the board.
    if (std::unique_ptr<pm::print::PrintJob> job = askPrinter(this))
        pm::PrintBoard3DPage(*job, g_current3D, print3DSettleMs);
    FocusActiveBoard();
}

void CMainFrame::OnPrintMoveList() {
    if (!HasCurrentGame()) return;
    const int notation = pm::settings().notation;
    // Both listing commands build their text in this one buffer, so its content lasts only until
    // the next of them runs.
    std::string& listing = pm::pgnTextBuffer();
    BuildNotationListing(*g_games[g_currentGame], listing, notation);
    if (std::unique_ptr<pm::print::PrintJob> job = askPrinter(this))
        pm::PrintMoveListing(*job, listing, notation, pm::MoveListHeading(g_games[g_currentGame]->header));
    FocusActiveBoard();
}

void CMainFrame::OnPrintPgnMoveList() {
    if (!HasCurrentGame()) return;
    CPartie& game = *g_games[g_currentGame];
    auto& header = pm::gameFileDialogs().pgnHeader;
    // Without the hook, or when it returns false, no text is written or printed.
    if (!header || !header(game.header, PgnFileOptions(), 2)) return;
    std::string& pgn = pm::pgnTextBuffer();
    {
        // tags lives just for this block, so it is gone before the print dialog opens.
        const PgnTagsInEffect tags(PgnFileOptions());
        WritePgnGame(game, game.header, pgn, PGN_ALL_TAGS, true, true, true);
    }
    if (std::unique_ptr<pm::print::PrintJob> job = askPrinter(this)) pm::PrintPgnListing(*job, pgn);
    FocusActiveBoard();
}
