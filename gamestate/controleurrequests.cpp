// The handlers that run a request deferred during a search, one per busy state.
#include "gamestate/controleur.h"

#include "gamestate/enginehost.h"
#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/selection.h"

namespace {

// Carries out the request that was left in a mode's slot once the search of that mode has stopped.
// Four entry points hand their slot and state to HandleCommon, whose switch acts according to both
// the code and the mode that was interrupted. Setting computedGame to -1 is the signal back to the
// caller that the search's move must not be played. The actions run with state idle, and the slot
// is cleared only after they finish.
pm::IFrameHost* frame() {
    pm::IFrameHost* f = pm::host().frame;
    return f && f->exists() ? f : nullptr;
}

CPartie* current() { return HasCurrentGame() ? g_games[g_currentGame] : nullptr; }

// Makes game g the current game for the scope of an action.
class AsCurrent {
public:
    // The constructor swaps the number and the destructor puts it back on any way out of the
    // block, so a change of current game made by the action itself does not last.
    explicit AsCurrent(int g) : saved_(g_currentGame) { g_currentGame = g; }
    ~AsCurrent() { g_currentGame = saved_; }

private:
    int saved_;
};

bool positionOver() {
    return PartieTerminee(EtatPartie());
}

} // namespace

void CControleur::HandleSearchRequest() { HandleCommon(0, CS_SEARCH); }
void CControleur::HandlePonderRequest() { HandleCommon(1, CS_PONDER); }
void CControleur::HandleAnalysisRequest() { HandleCommon(2, CS_ANALYSE); }
void CControleur::HandleMateSearchRequest() { HandleCommon(3, CS_MATE); }

// Slots are numbered one below their states, so CS_MATE clears slot 3. The toolbars are updated
// while state is idle, then the busy state returns; callers such as RunPondering set it to idle
// themselves.
void CControleur::FinishHandler(int st) {
    g_pendingRequests[st - 1].code = 0;
    state = CS_IDLE;
    if (!g_quit)
        if (pm::IFrameHost* f = frame()) f->updateToolbars();
    state = st;
}

// Enters a move made on the board while the engine was busy, in the same order as
// RecordEngineMove: into the tree first, then made on the engine, then the node's copy and clock
// times.
void CControleur::AddPendingUserMove(int st, uint8_t code) {
    CPartie* g = Computed();
    if (st == CS_PONDER && ring[readIndex] != computedGame) {
        // Another game is to run first.
        ProfondeurIteration = -1;
        return;
    }
    if (!g_pendingUserMovePtr || !g) return;
    CPartie& game = *g;
    const Coup pending = *g_pendingUserMovePtr;
    // The stopped search may have left another position in the engine, so the game's own is loaded
    // before the move is made.
    ChargePosition(&game.position);
    game.AddMove(game.currentNode, pending);
    Coup made = pending;
    JoueCoup(&made);
    if (game.currentNode) {
        game.currentNode->move = made;
        game.currentNode->whiteTime = static_cast<int32_t>(game.clock.GetTime(0));
        game.currentNode->blackTime = static_cast<int32_t>(game.clock.GetTime(1));
    }
    // A prediction counts as correct only when pondering was interrupted by exactly the reply it
    // was working on.
    if (st == CS_PONDER && SameMove(made, CoupAttendu)) ++game.correctPredictions;
    SauvePosition(&game.position);
    if (st != CS_PONDER) {
        LookupOpeningName(computedGame);
        game.ResetHistoryCount();
        game.RefreshListWindows();
        game.RefreshThinkingWindow();
    }
    // Only the local user's move goes to the peer. A peer's move came from there and would be
    // echoed. The move is sent as entered, not as completed by JoueCoup.
    if (code == REQ_USER_MOVE && IsGame(g_networkGame)) g_games[g_networkGame]->SendMoveToPeer(pending);
    game.ListLegalMovesFromEngine();
    g_pendingUserMovePtr = nullptr;
    SauvePosition(&game.position);
    if (st == CS_PONDER) game.RefreshListWindows();
    // After a user's move the turn flag is worked out from the side to move. After a peer's move
    // networkTurn is simply set, and the user may move if a human is next.
    if (code == REQ_USER_MOVE) {
        game.UpdateUserTurn();
        game.networkTurn = game.userMayMove;
    } else {
        if (game.SideToMovePlayerType() == PT_HUMAN) game.userMayMove = 1;
        game.networkTurn = 1;
    }
    game.CheckGameEnd(1);
}

void CControleur::HandleCommon(int slot, int st) {
    // The request is copied because the cases and the code after the switch still need it when the
    // slot is reused or cleared.
    const PendingRequest req = g_pendingRequests[slot];
    const int p = req.parameter;
    CPartie* comp = Computed();
    // forget can turn computedGame into -1, so the number is kept here for the cases that must
    // refer to that game or restore it.
    const int compNumber = computedGame;
    // Forgetting discards the computed game's search; only a request that
    // concerns that game forgets it, so another game's move is not lost.
    auto forget = [&](int concerned) {
        // While the engine searches game 2, taking back in game 3 leaves computedGame at 2 and the
        // move found is still played; taking back in game 2 sets -1 and drops it. In the other
        // modes it is dropped whichever game is concerned.
        if (st != CS_SEARCH || concerned == computedGame) computedGame = -1;
    };
    auto freeUser = [&] {
        // The current game also leaves the queue, so the engine does not answer at once after the
        // user has moved through the game.
        if (CPartie* c = current()) {
            c->userMayMove = 1;
            // In a network game the side to move says whose turn it is.
            if (c->playerType[0] == PT_NETWORK || c->playerType[1] == PT_NETWORK) {
                c->UpdateUserTurn();
                c->networkTurn = c->userMayMove;
            }
            RemoveGame(g_currentGame);
        }
    };
    // Navigation and file codes on the current game, with the keep (state 4)
    // and resume (state 3) brackets around them.
    auto onCurrent = [&](auto&& action, bool freeAlways) {
        // During a mate search the computed game's position is saved before the action and loaded
        // again after it, because moving through the current game can use the same engine board.
        if (st == CS_MATE && comp) SauvePosition(&comp->position);
        forget(g_currentGame);
        if (CPartie* c = current()) action(*c);
        // With freeAlways the user gets the move in any mode. Otherwise that happens only after a
        // search or pondering, and analysis and mate search refresh the opening name and history
        // count instead.
        if (freeAlways || st <= CS_PONDER) freeUser();
        if (!freeAlways && st >= CS_ANALYSE)
            if (CPartie* c = current()) {
                LookupOpeningName(g_currentGame);
                c->ResetHistoryCount();
            }
        if (st == CS_MATE && comp && IsGame(compNumber)) ChargePosition(&comp->position);
    };
    // A busy state is what makes requests wait, so it is lifted here; otherwise the actions below
    // could be deferred again.
    state = CS_IDLE;
    switch (req.code) {
    case REQ_NEW_GAME:
        if (st == CS_PONDER) RemoveGame(p);
        if ((st == CS_SEARCH || st == CS_MATE) && comp) SauvePosition(&comp->position);
        // The new game's level must apply: the game is no longer computed.
        forget(p);
        if (computedGame == p) computedGame = -1;
        if (pm::IFrameHost* f = frame()) {
            AsCurrent scope(p);
            f->newGame(1);
        }
        if (st == CS_SEARCH || st == CS_MATE) RemoveGame(p);
        {
            // After an engine search the restarted game p is refreshed; in the other modes it is
            // the game that was being computed.
            const int named = st == CS_SEARCH ? p : compNumber;
            if (IsGame(named)) {
                LookupOpeningName(named);
                g_games[named]->ResetHistoryCount();
            }
        }
        if (st == CS_MATE && comp && IsGame(compNumber)) ChargePosition(&comp->position);
        break;
    case REQ_EXIT:
        ExitToMenu();
        break;
    case REQ_QUIT:
        // The player settings are restored first, while the mate search's game is still at hand.
        if (st == CS_MATE && comp) comp->RestorePlayerSettings();
        RemoveGame(computedGame);
        g_analysisLoop = 0;
        g_quit = 1;
        if (pm::IFrameHost* f = pm::host().frame) f->postQuit();
        break;
    case REQ_STOP:
        // PlayEngineMove then finds that it no longer computes its game and discards the move that
        // the search had made.
        if (st == CS_SEARCH) computedGame = -1;
        if (st == CS_PONDER) ProfondeurIteration = -1;
        if (st == CS_MATE && comp) {
            comp->RestorePlayerSettings();
            comp->userMayMove = 1;
        }
        break;
    case REQ_TAKE_BACK:
        onCurrent([](CPartie& c) { c.TakeBack(1); }, true);
        break;
    case REQ_TAKE_BACK_ALL:
        onCurrent([](CPartie& c) { c.GoToStart(1, 1); }, false);
        break;
    case REQ_TAKE_BACK_N:
        onCurrent([p](CPartie& c) {
            c.TakeBackMoves(p, 0);
            c.RefreshGameWindows();
            c.RefreshListWindows();
        }, true);
        break;
    case REQ_REPLAY:
        onCurrent([](CPartie& c) { c.ReplayMove(1, -1); }, false);
        break;
    case REQ_REPLAY_ALL:
        onCurrent([](CPartie& c) { c.GoToEnd(1, 1); }, false);
        break;
    case REQ_REPLAY_N:
        onCurrent([p](CPartie& c) {
            c.ReplayMoves(p, 0);
            c.RefreshGameWindows();
            c.RefreshListWindows();
        }, true);
        break;
    case REQ_GO_TO_MOVE:
        onCurrent([p](CPartie& c) { c.GoToPly(p, 1); }, true);
        break;
    case REQ_LOAD_GAME:
    case REQ_SAVE_GAME:
    case REQ_COPY_PGN: {
        // Saving during pondering gives up the search. The move it was working on is not played,
        // so nothing is lost from the game.
        if (st == CS_PONDER && req.code == REQ_SAVE_GAME) {
            computedGame = -1;
            ProfondeurIteration = -1;
        }
        if (pm::IFrameHost* f = frame()) {
            AsCurrent scope(p);
            if (req.code == REQ_LOAD_GAME) f->loadGame();
            if (req.code == REQ_SAVE_GAME) f->saveGame();
            if (req.code == REQ_COPY_PGN) f->copyPgn();
        }
        if (req.code == REQ_LOAD_GAME && st <= CS_PONDER && IsGame(p)) g_games[p]->userMayMove = 1;
        if (req.code == REQ_COPY_PGN && st == CS_PONDER) {
            if (IsGame(p)) g_games[p]->userMayMove = 1;
            computedGame = -1;
        }
        // Copying the game as PGN changes nothing in it, so unlike loading or saving it does not
        // take the current game out of the queue.
        if (st == CS_PONDER && req.code != REQ_COPY_PGN) {
            RemoveGame(g_currentGame);
            computedGame = -1;
        }
        if (st >= CS_ANALYSE && req.code != REQ_COPY_PGN)
            if (CPartie* c = current()) {
                LookupOpeningName(g_currentGame);
                c->ResetHistoryCount();
            }
        break;
    }
    case REQ_RUN_MENU:
        LaunchProgram("menu.exe");
        break;
    case REQ_RUN_TUTORIAL:
        LaunchProgram("tutorial.exe");
        break;
    case REQ_USER_MOVE:
    case REQ_PEER_MOVE:
        // A move made during a mate search is recorded as during pondering
        // or analysis, never only shown.
        if (st >= CS_PONDER) AddPendingUserMove(st, req.code);
        break;
    case REQ_STOP_GAME_ANALYSIS:
        // The whole-game analysis runs under CS_SEARCH, so the request has a meaning only there.
        // That run returns straight after this handler, which is why the queue entry is consumed
        // and the player settings are restored here.
        if (st != CS_SEARCH) break;
        RemoveGame(computedGame);
        if (IsGame(p)) {
            CPartie& g = *g_games[p];
            g.RefreshListWindows();
            g.RefreshThinkingWindow();
            ConsumeEntry();
            if (!positionOver()) g.ListLegalMovesFromEngine();
            g.RestorePlayerSettings();
            g.userMayMove = 1;
            g.queueMode = 1;
        }
        break;
    case REQ_TOGGLE_MONITOR:
        if (st == CS_SEARCH) {
            if (CPartie* c = current()) c->userMayMove = 1;
            // The analysis loop runs inside this call, so the handler comes back only when the
            // analysis has ended.
            RunPermanentAnalysis(1);
        } else if (st == CS_PONDER) {
            g_monitor ^= 1;
            g_pondering = 0;
            if (g_monitor) freeUser();
            if (pm::IFrameHost* f = frame()) f->toggleMonitor();
        } else if (st == CS_ANALYSE) {
            g_monitor = 0;
        } else if (st == CS_MATE) {
            if (comp) {
                comp->RestorePlayerSettings();
                comp->userMayMove = 1;
            }
            RunPermanentAnalysis(1);
        }
        break;
    case REQ_TOGGLE_PONDER:
        if (st != CS_ANALYSE && st != CS_MATE) break;
        // Both flags are cleared so that an interrupted analysis loop ends once this handler
        // returns. RunPondering does nothing if g_pondering is 0.
        g_analysisLoop = 0;
        g_monitor = 0;
        RunPondering();
        break;
    case REQ_SET_HASH_SIZE:
        // During an engine search PlayEngineMove serves this code in its own loop, where it can
        // take back a move and search again.
        if (st == CS_SEARCH) break;
        SetHashSize(p);
        if (st == CS_PONDER) {
            RemoveGame(computedGame);
            RunPondering();
        }
        break;
    case REQ_SWAP_SIDES:
        // RunPondering has already dealt with this code before it calls the handler.
        if (st == CS_PONDER) break;
        if (st == CS_SEARCH) forget(g_currentGame);
        if (st == CS_ANALYSE) computedGame = -1;
        if (CPartie* c = current()) {
            // The game is released before the sides change, so a mate search made for the old
            // arrangement is not played.
            if (st == CS_MATE && computedGame == g_currentGame) computedGame = -1;
            c->SwapSides();
        }
        if (st == CS_SEARCH) RemoveGame(g_currentGame);
        break;
    case REQ_GO_TO_PATH:
        forget(g_currentGame);
        if (CPartie* c = current()) {
            // The path is copied out of the game first, so it stays intact whatever GoToPath does
            // to the game's own field.
            const std::string path = c->pendingPath;
            c->GoToPath(path, p);
            freeUser();
            c->RefreshAfterNavigation(1);
        }
        break;
    case REQ_NEXT_BEST:
        if (st != CS_PONDER && st != CS_ANALYSE) break;
        if (st == CS_PONDER) RemoveGame(g_currentGame);
        // The analysis must end, or its loop would go on searching instead of letting the engine
        // look for another move.
        if (st == CS_ANALYSE) g_analysisLoop = 0;
        if (IsGame(p)) g_games[p]->NextBestMove();
        if (st == CS_PONDER) ProfondeurIteration = -1;
        break;
    case REQ_LOAD_PREFERENCES:
        if (pm::IFrameHost* f = frame()) {
            if (st == CS_PONDER) RemoveGame(computedGame);
            f->applyPreferencesFile();
        }
        computedGame = -1;
        break;
    case REQ_CLOSE_BOARD: {
        pm::IBoardView* v = nullptr;
        // The sign of the parameter chooses the kind of board. A value of 3 means g_boards2D[2], 0
        // means g_boards3D[0] and -2 means g_boards3D[2].
        if (p > 0 && IsBoard2D(p - 1)) v = g_boards2D[p - 1];
        if (p <= 0 && IsBoard3D(-p)) v = g_boards3D[-p];
        // The game number is read before closeView, after which the view must not be used. If no
        // board matches, -1 stands for no game.
        const int g = v ? v->gameNumber() : -1;
        forget(g);
        if (st >= CS_ANALYSE) g_analysisLoop = 0;
        if (v) {
            RemoveGame(g);
            v->closeView();
        }
        // In analysis and mate search forget always clears computedGame. When the closed board
        // belonged to another game, the number is put back so that the result still counts.
        if (st >= CS_ANALYSE && g != compNumber && IsGame(compNumber)) computedGame = compNumber;
        break;
    }
    case REQ_START_FROM_BOARD:
        forget(p);
        if (st == CS_SEARCH || st == CS_PONDER) RemoveGame(p);
        if (IsGame(p)) {
            g_games[p]->StartFromBoard();
            // The engine receives the new position at once, so it does not go on with the board of
            // the stopped search.
            ChargePosition(&g_games[p]->position);
        }
        // Analysis goes on with the new position; a search made on the old
        // one is never played on it.
        if (st >= CS_ANALYSE && IsGame(compNumber)) computedGame = compNumber;
        break;
    case REQ_SET_SIDE_TO_MOVE:
        // This acts on the computed game, not the current one, so there is nothing to do when none
        // is computed.
        if (!comp) break;
        forget(compNumber);
        if (st == CS_SEARCH || st == CS_PONDER) RemoveGame(compNumber);
        comp->SetSideToMove(p);
        ChargePosition(&comp->position);
        if (st >= CS_ANALYSE) computedGame = compNumber;
        break;
    case REQ_ANALYSE_GAME:
        forget(p);
        if (st == CS_SEARCH) RemoveGame(p);
        if (st == CS_PONDER) RemoveGame(g_currentGame);
        // Switching both flags off ends the analysis loop and keeps it from starting again, which
        // leaves the engine free for the whole-game run.
        if (st == CS_ANALYSE) g_analysisLoop = g_monitor = 0;
        if (IsGame(p)) g_games[p]->StartAnalysisRun(-200, 0, 0, 0, 0, 0);
        break;
    case REQ_SELECTIVE_MATE_SEARCH:
    case REQ_MATE_SEARCH:
        g_analysisLoop = 0;
        // The interrupted game is dropped and leaves the queue before the mate search starts, so
        // its engine move is not played as well. The mate search itself is for the current game.
        if (st == CS_SEARCH || st == CS_PONDER) {
            forget(compNumber);
            RemoveGame(compNumber);
        }
        if (CPartie* c = current()) {
            if (req.code == REQ_MATE_SEARCH)
                c->StartMateSearch();
            else
                c->StartSelectiveMateSearch();
        }
        break;
    default:
        break;
    }
    // The engine search skips FinishHandler: its state stays CS_SEARCH while the toolbars are
    // updated, and the caller sets it to idle later where needed.
    if (st == CS_SEARCH) {
        g_pendingRequests[slot].code = 0;
        state = CS_SEARCH;
        if (!g_quit)
            if (pm::IFrameHost* f = frame()) f->updateToolbars();
        return;
    }
    FinishHandler(st);
}
