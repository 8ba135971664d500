// The Game and Analysis menus' commands on the current game: moving through
// its moves, making the engine move or think, its level, book, evaluation
// switches, players, clock handling, draw offers and permanent analysis.
#include "gamestate/gamesettings.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "netplay/netgame.h"
#include "platform/ui/messagebox.h"
#include "shell/framehelpers.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/timecontroldialog.h"
#include "shell/timecorrectiondialog.h"

namespace {

using namespace pm::frame;
using pm::ui::CommandState;

constexpr int kRowTakeBackN = 50, kRowMoves = 51, kRowReplayN = 52, kRowGoToMove = 189;
constexpr int kRowDrawDeclined = 113, kRowDrawAccepted = 114;
constexpr int kCmdThinking = 40060;
// One past the last index of kLevelCommands, which covers levels 0 to 17.
constexpr int kCustomLevel = 18;

// The position in the array is the level handed to SetLevel, so the order must not change: 40047
// stands at index 3 and selects level 3.
constexpr int kLevelCommands[] = {40201, 40202, 40216, 40047, 40048, 40049, 40203, 40224, 40204,
                                  40205, 40206, 40207, 40208, 40210, 40211, 40212, 40213, 40214};

struct BookCommand {
    int id;
    int mode; // -1 the book off
};
constexpr BookCommand kBookCommands[] = {{40078, 1}, {40079, 0}, {40080, 2}, {40081, -1}};

struct ClockCommand {
    int id, value;
};
constexpr ClockCommand kClockCommands[] = {{40264, 1}, {40266, 2}, {40265, 3}};

bool atStart(const CPartie& g) {
    return g.treeState == 2;
}
// At the start the next move is the root of the tree, elsewhere it is the continuation of the
// current node. A null currentNode away from the start counts as having no next move.
bool hasFollowingMove(const CPartie& g) {
    return (atStart(g) && g.treeRoot) || (!atStart(g) && g.currentNode && g.currentNode->continuation);
}
bool inSetup() {
    return IsInPositionSetup(g_currentGame);
}
bool networkGameOpen() {
    return g_networkGame > 0 && IsGame(g_networkGame);
}

// Pondering and permanent analysis, which follow every reply by default,
// give way to the next best move; a running move search has none to replace.
bool nextBestPostable() {
    const int state = pm::engineLink().controllerState();
    return state == CS_PONDER || state == CS_ANALYSE;
}

bool takeBackAllowed() {
    const CPartie* g = currentGame();
    // With a network player both networkTurn and userMayMove must be set; in other games neither
    // is looked at.
    return g && !inSetup() && !atStart(*g) && (!hasNetworkPlayer(*g) || (g->networkTurn && g->userMayMove));
}

bool replayAllowed() {
    const CPartie* g = currentGame();
    if (!g || inSetup()) return false;
    // Two separate ways to be allowed. The general one needs userMayMove, a following move and a
    // queueMode other than 2; at the start of a game that has a tree, none of those three is asked
    // for.
    return (g->userMayMove && g->treeRoot && hasFollowingMove(*g) && g->queueMode != 2) ||
           (atStart(*g) && g->treeRoot);
}

// The three evaluation switches of a game's engine settings.
uint8_t& evaluationSwitch(CPartie& g, int id) {
    // Returns a reference, so the same lookup serves for reading and for toggling. An id other
    // than the first two falls through to mobility, so it should be called only with 40089, 40090
    // or 40091.
    if (id == 40089) return g.position.OptStructurePions;
    if (id == 40090) return g.position.OptSecuriteRoi;
    return g.position.OptMobilite;
}

// Keeps the game's own fields and those of its position in step; changing only one side would let
// them disagree. Mode -1 switches the book off and leaves the last bookMode in place, while 0 to 2
// switch it on and set the mode.
void applyBook(CPartie& g, int mode) {
    const int on = mode < 0 ? 0 : 1;
    g.bookOn = static_cast<int16_t>(on);
    g.position.UtiliseLivre = static_cast<int16_t>(on);
    if (mode < 0) return;
    g.bookMode = static_cast<uint8_t>(mode);
    g.position.PolitiqueLivre = static_cast<uint8_t>(mode);
}

// A number of moves from the user, 1 at first; false on Cancel.
bool askMoves(int& n, int titleRow) {
    // Without a dialog host the result is false as well, so callers must look at it before acting
    // on n.
    n = 1;
    pm::IDialogHost* d = pm::host().dialogs;
    return d && d->askNumber(n, pm::Text(titleRow), pm::Text(kRowMoves));
}

} // namespace

// The three shared rules look up the current game each time they are called, so a change of game
// needs no new registration. The handlers test for a game again themselves and do not count on the
// item having been enabled.
void CMainFrame::registerGameCommands() {
    const auto needsGame = [](CommandState& s) { s.enabled = HasCurrentGame(); };
    const auto takeBackRule = [](CommandState& s) { s.enabled = takeBackAllowed(); };
    const auto replayRule = [](CommandState& s) { s.enabled = replayAllowed(); };
    commands_.on(
        ID_TAKE_BACK, [this] { OnTakeBack(); }, takeBackRule);
    commands_.on(
        ID_TAKE_BACK_ALL, [this] { OnTakeBackAll(); }, takeBackRule);
    commands_.on(
        ID_TAKE_BACK_N, [this] { OnTakeBackN(); }, takeBackRule);
    commands_.on(
        ID_REPLAY, [this] { OnReplay(); }, replayRule);
    commands_.on(
        ID_REPLAY_ALL, [this] { OnReplayAll(); }, replayRule);
    commands_.on(
        ID_REPLAY_N, [this] { OnReplayN(); }, replayRule);
    commands_.on(
        ID_GO_TO_MOVE, [this] { OnGoToMove(); },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            s.enabled = g && (!hasNetworkPlayer(*g) || g->networkTurn) && g->userMayMove && g->modified &&
                        g->treeRoot;
        });
    commands_.on(
        ID_MOVE_NOW, [this] { OnMoveNow(); }, needsGame);
    commands_.on(
        ID_COMPUTE, [this] { OnCompute(); }, needsGame);
    commands_.on(
        ID_NEXT_BEST,
        [] {
            CPartie* g = currentGame();
            if (!g) return;
            // An idle engine lets the game do it directly; during pondering or analysis a request
            // is posted. In other busy states nothing happens, which matches the rule below that
            // greys the item.
            if (!engineBusy())
                g->NextBestMove();
            else if (nextBestPostable())
                post(REQ_NEXT_BEST, g_currentGame);
        },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            s.enabled = g && !atStart(*g) && (!engineBusy() || nextBestPostable());
        });
    // The bound must equal the length of kLevelCommands. Each lambda copies its level.
    for (int level = 0; level < 18; ++level)
        commands_.on(
            kLevelCommands[level],
            [level] {
                if (CPartie* g = currentGame()) g->SetLevel(level);
            },
            [level](CommandState& s) {
                const CPartie* g = currentGame();
                s.enabled = g != nullptr;
                s.checked = g && g->level == level;
            });
    commands_.on(
        ID_CUSTOM_LEVEL,
        [this] {
            if (!HasCurrentGame()) return;
            // Over the game's first board window, or the frame without one.
            auto* board = dynamic_cast<QWidget*>(FindGameWindow(g_currentGame));
            CTimeControlDialog(board ? board : this, g_currentGame).exec();
        },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            s.enabled = g != nullptr;
            s.checked = g && g->level == kCustomLevel;
        });
    // Once over each kind of current board that exists.
    commands_.on(
        ID_SET_TIME,
        [this] {
            // Both board tests are made before the first dialog opens, whereas HasCurrentGame is
            // asked again before each one.
            for (bool there : {IsBoard2D(g_current2D), IsBoard3D(g_current3D)})
                if (there && HasCurrentGame()) CTimeCorrectionDialog(this, g_currentGame).exec();
        },
        needsGame);
    commands_.on(
        ID_SWAP_SIDES, [this] { OnSwapSides(); },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            // Two players of the same type grey the item, and so does a connected peer while
            // userMayMove is off.
            s.enabled = g && (!g->peerConnected || g->userMayMove) && g->playerType[0] != g->playerType[1] &&
                        !inSetup();
        });
    for (const BookCommand& b : kBookCommands) {
        const int mode = b.mode;
        commands_.on(
            b.id, [this, mode] { OnOpeningBook(mode); },
            [mode](CommandState& s) {
                const CPartie* g = currentGame();
                s.enabled = g != nullptr;
                // The off item looks at bookOn alone. The others need the book on as well, because
                // applyBook keeps the old bookMode when switching off; without that test the old
                // mode would stay checked next to the off item.
                s.checked = g && (mode < 0 ? g->bookOn == 0 : g->bookOn != 0 && g->bookMode == mode);
            });
    }
    for (int id : {40089, 40090, 40091})
        commands_.on(
            id,
            [id] {
                if (CPartie* g = currentGame()) evaluationSwitch(*g, id) = !evaluationSwitch(*g, id);
            },
            [id](CommandState& s) {
                // Not const, because evaluationSwitch returns a reference the caller can write
                // through.
                CPartie* g = currentGame();
                s.enabled = g != nullptr;
                s.checked = g && evaluationSwitch(*g, id) != 0;
            });
    commands_.on(
        ID_MULTILINE, [] { g_multiline = !g_multiline; },
        [](CommandState& s) {
            s.enabled = HasCurrentGame();
            s.checked = g_multiline != 0;
        });
    commands_.on(
        ID_PERMANENT_BRAIN, [] { OnPermanentBrain(); },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            // Levels 0 to 6 grey the item; the custom level, 18, passes.
            s.enabled = g && g->level >= 7;
            s.checked = g_pondering != 0;
        });
    for (const ClockCommand& c : kClockCommands) {
        const int value = c.value;
        commands_.on(
            c.id, [value] { g_clockHandling = value; },
            [value](CommandState& s) { s.checked = g_clockHandling == value; });
    }
    commands_.on(
        ID_OFFER_DRAW, [this] { OnOfferDraw(); },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            s.enabled = g && g->status == 0;
        });
    // Once over each kind of current board that exists, for that board's game.
    commands_.on(
        ID_PLAYERS,
        [] {
            for (pm::IBoardView* board : {IsBoard2D(g_current2D) ? g_boards2D[g_current2D] : nullptr,
                                          IsBoard3D(g_current3D) ? g_boards3D[g_current3D] : nullptr})
                if (board && IsGame(board->gameNumber())) g_games[board->gameNumber()]->OnPlayersDialog();
        },
        needsGame);
    for (int side : {0, 1})
        commands_.on(
            side ? ID_BLACK_TO_MOVE : ID_WHITE_TO_MOVE,
            [side] {
                // Outside position setup a click changes nothing, and the item only shows which
                // side is to move.
                if (CPartie* g = currentGame(); g && inSetup()) g->SetSideToMove(side);
            },
            [side](CommandState& s) {
                const CPartie* g = currentGame();
                s.enabled = g != nullptr;
                s.checked = g && g->SideToMove() == side;
            });
    commands_.on(
        ID_HINT,
        [] {
            CPartie* g = currentGame();
            if (!g || !g->userMayMove) return;
            g->ShowHint();
            FocusActiveBoard();
        },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            s.enabled = g && g->userMayMove && !inSetup();
        });
    for (int level : {kMateSearchLevel, kSelectiveMateLevel})
        commands_.on(
            level == kMateSearchLevel ? ID_MATE_SEARCH : ID_SELECTIVE_MATE_SEARCH,
            [this, level] { OnMateSearch(level); },
            [level](CommandState& s) {
                const CPartie* g = currentGame();
                // Each mate search greys the item of the other. Its own item is not greyed by its
                // level, so that choosing it again can reach the stop branch in OnMateSearch.
                const int other = level == kMateSearchLevel ? kSelectiveMateLevel : kMateSearchLevel;
                s.enabled = g && !inSetup() && g->status == 0 && !networkGameOpen() && g->level != other;
                s.checked = g && g->level == level;
            });
    commands_.on(
        ID_MONITOR, [this] { OnMonitor(); },
        [](CommandState& s) {
            // Needs exactly one open game. The rule for new 2D boards is the counterpart, refusing
            // another board while the flag is set and a game is open.
            s.enabled = CountGames() == 1 && HasCurrentGame();
            s.checked = g_monitor != 0;
        });
}

// After a move through the tree the network peer follows, and so does a
// running permanent analysis.
void CMainFrame::afterNavigation(int netMessage, int count) {
    // Callers pass message 0 when the number dialog was cancelled, so this is reached whether or
    // not the position changed.
    EchoGameCommand(g_currentGame, static_cast<uint8_t>(netMessage), count);
    // A new analysis is scheduled only with an idle engine; a busy one is left to its work and to
    // the requests posted to it.
    if (g_monitor && !engineBusy()) Controleur().StartAnalysisSoon(0);
}

void CMainFrame::OnTakeBack() {
    CPartie* g = currentGame();
    // With userMayMove off, only an open network game blocks the move; a purely local game may
    // still take back.
    if (!g || (!g->userMayMove && networkGameOpen())) return;
    g->TakeBack(1);
    afterNavigation(NETMSG_TAKE_BACK, 0);
}

void CMainFrame::OnTakeBackAll() {
    CPartie* g = currentGame();
    if (!g) return;
    // While the engine is working on this very game the change is posted to it as a request;
    // otherwise it is made here at once. The other commands that move several steps split in the
    // same way.
    if (computesCurrent())
        post(REQ_TAKE_BACK_ALL, 0);
    else
        g->GoToStart();
    afterNavigation(NETMSG_TAKE_BACK_ALL, 0);
}

void CMainFrame::OnTakeBackN() {
    CPartie* g = currentGame();
    if (!g) return;
    int n = 1;
    const bool asked = askMoves(n, kRowTakeBackN);
    if (asked) {
        if (computesCurrent())
            post(REQ_TAKE_BACK_N, n);
        else
            g->TakeBackMoves(n, 1);
    }
    // Also after Cancel, since the dialog has had the keyboard focus either way.
    FocusActiveBoard();
    afterNavigation(asked ? NETMSG_TAKE_BACK_N : 0, n);
}

void CMainFrame::OnReplay() {
    CPartie* g = currentGame();
    // Returns before afterNavigation, so when there is no move to replay nothing is echoed to the
    // peer either.
    if (!g || !g->userMayMove || !hasFollowingMove(*g)) return;
    g->ReplayMove(1, -1);
    afterNavigation(NETMSG_REPLAY, 0);
}

void CMainFrame::OnReplayAll() {
    CPartie* g = currentGame();
    if (!g) return;
    if (computesCurrent())
        post(REQ_REPLAY_ALL, 0);
    else
        g->GoToEnd(1, 1);
    afterNavigation(NETMSG_REPLAY_ALL, 0);
}

void CMainFrame::OnReplayN() {
    CPartie* g = currentGame();
    if (!g || !g->userMayMove) return;
    int n = 1;
    const bool asked = askMoves(n, kRowReplayN);
    if (asked) {
        if (computesCurrent())
            post(REQ_REPLAY_N, n);
        else
            g->ReplayMoves(n, 1);
    }
    FocusActiveBoard();
    afterNavigation(asked ? NETMSG_REPLAY_N : 0, n);
}

void CMainFrame::OnGoToMove() {
    CPartie* g = currentGame();
    if (!g) return;
    int n = 1;
    pm::IDialogHost* d = pm::host().dialogs;
    const bool asked = d && d->askNumber(n, pm::Text(pm::ROW_PROGRAM_NAME), pm::Text(kRowGoToMove));
    // Turns a full move number into a count of half-moves, ending on the first half of that move:
    // move 1 gives 1, move 10 gives 19.
    const int ply = 2 * n - 1;
    if (asked) {
        if (computesCurrent())
            post(REQ_GO_TO_MOVE, ply);
        else
            g->GoToPly(ply, 1);
    }
    FocusActiveBoard();
    afterNavigation(asked ? NETMSG_GO_TO_MOVE : 0, ply);
}

void CMainFrame::OnMoveNow() {
    // Acts only on a move search for the current game, not on pondering, analysis or a mate
    // search, and only once more than 10 nodes have been counted.
    if (pm::engineLink().controllerState() != CS_SEARCH || !Controleur().Computes(g_currentGame) ||
        NodeCnt <= 10)
        return;
    post(REQ_MOVE_NOW, 0);
    FocusActiveBoard();
}

void CMainFrame::OnCompute() {
    CPartie* g = currentGame();
    if (!g || g->SideToMovePlayerType() != PT_COMPUTER) return;
    // A running analysis is told by request; in every other state, including a search already
    // under way, the game is queued.
    if (pm::engineLink().controllerState() == CS_ANALYSE)
        post(REQ_COMPUTE, g_currentGame);
    else
        g->QueueForEngine();
}

void CMainFrame::OnSwapSides() {
    CPartie* g = currentGame();
    if (!g) return;
    // The echo goes out before the sides change here, whereas the navigation commands echo after
    // their move.
    EchoGameCommand(g_currentGame, NETMSG_SWAP_SIDES);
    g->SwapSides();
    g->RefreshGameWindows();
    FocusActiveBoard();
}

void CMainFrame::OnOpeningBook(int mode) {
    if (shiftHeld()) {
        // With Shift the choice goes to every open game, not just the current one. Counting starts
        // at 1, so slot 0 is not used.
        for (int n = 1; n < kGameSlots; ++n)
            if (IsGame(n)) applyBook(*g_games[n], mode);
    } else if (CPartie* g = currentGame()) {
        applyBook(*g, mode);
    }
}

// Flips the flag first, then compares the engine's state with the new value. Pondering with the
// flag now off, or analysing with it now on, calls for a toggle request; during a move search or
// mate search only the flag changes.
void CMainFrame::OnPermanentBrain() {
    g_pondering = !g_pondering;
    const int state = pm::engineLink().controllerState();
    if (state == CS_IDLE) {
        // Cleared before pondering is scheduled, since permanent analysis must not run beside it.
        g_monitor = g_analysisLoop = 0;
        if (g_pondering) Controleur().StartPonderingSoon();
    } else if ((state == CS_PONDER && !g_pondering) || (state == CS_ANALYSE && g_pondering)) {
        post(REQ_TOGGLE_PONDER, 0);
    }
}

void CMainFrame::OnMonitor() {
    // 1.-2.
    CPartie* g = currentGame();
    if (!g) return;
    g_monitor = !g_monitor;
    g_analysisLoop = g_monitor;
    FocusActiveBoard();
    // 3. The thinking window shows what the analysis finds.
    if (g_monitor) {
        // The reverse of OnPermanentBrain: switching analysis on switches pondering off.
        g_pondering = 0;
        if (!pm::toolWindowExists(pm::ToolWindow::Thinking)) commands_.dispatch(kCmdThinking);
    }
    // 4.
    updateToolbars();
    g->UpdateWindowTitles();
    // 5. By what the engine does now.
    const int state = pm::engineLink().controllerState();
    // Idle with the flag now on starts the analysis from here. A search, pondering or mate search
    // with it on, or an analysis with it off, gets a toggle request. In the remaining cases, such
    // as idle with the flag now off, nothing is left to do.
    if (state == CS_IDLE && g_monitor)
        Controleur().StartAnalysisSoon(1);
    else if ((state == CS_SEARCH || state == CS_PONDER || state == CS_MATE) && g_monitor)
        post(REQ_TOGGLE_MONITOR, 0);
    else if (state == CS_ANALYSE && !g_monitor)
        post(REQ_TOGGLE_MONITOR, 0);
}

void CMainFrame::OnOfferDraw() {
    CPartie* g = currentGame();
    if (!g) return;
    // Declined during the first half-moves or when the last score is above Contempt. A
    // DemiCoupCourant of 8 gives 9 and is declined; 9 gives 10, and then the score decides, with a
    // score equal to Contempt accepted.
    const bool declined = g->position.DemiCoupCourant + 1 < 10 || g->lastScore > g->position.Contempt;
    pm::ui::messageBox(this, pm::Text(declined ? kRowDrawDeclined : kRowDrawAccepted),
                       pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK);
    if (declined) return;
    // Reached only when the draw is accepted: the game is taken from the controller before the
    // abort is set.
    Controleur().RemoveGame(g_currentGame);
    pm::engineLink().setAbort();
}

void CMainFrame::OnMateSearch(int level) {
    // 1. The search shows its progress in the thinking window.
    if (!pm::toolWindowExists(pm::ToolWindow::Thinking)) commands_.dispatch(kCmdThinking);
    FocusActiveBoard();
    CPartie* g = currentGame();
    if (!g) return;
    const int state = pm::engineLink().controllerState();
    // 2. A second choice of the same search stops or cancels it.
    if (g->level == level) {
        // A mate search in progress is stopped by request. In any other state the level is set but
        // its search is not running, so the player's settings are restored and the game is taken
        // from the controller.
        if (state == CS_MATE) {
            post(REQ_STOP, 0);
        } else {
            g->RestorePlayerSettings();
            Controleur().RemoveGame(g_currentGame);
        }
        return;
    }
    // 3.
    const bool brute = level == kMateSearchLevel;
    // Any busy engine gets a request carrying the game number; only an idle one has the search
    // started directly on the game.
    if (state != CS_IDLE)
        post(brute ? REQ_MATE_SEARCH : REQ_SELECTIVE_MATE_SEARCH, g_currentGame);
    else if (brute)
        g->StartMateSearch();
    else
        g->StartSelectiveMateSearch();
}
