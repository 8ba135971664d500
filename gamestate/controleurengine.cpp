// The engine operations the controller runs for a queued game: the engine
// move, pondering, permanent analysis, whole-game analysis and mate levels.
#include "gamestate/controleur.h"

#include "gamestate/enginehost.h"
#include "gamestate/engineresources.h"
#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "platform/core/lcgrandom.h"

#include <algorithm>

namespace {

// Runs the engine for the computed game: its own move, pondering on the expected reply, the
// endless analysis and the mate levels. A run loads the game's stored position into the engine
// with ChargePosition, sets state, starts the search and then reads its own slot of
// g_pendingRequests: 0 for a move, 1 for pondering, 2 for analysis, 3 for mate. A move found stays
// made on the engine's board, and RecordEngineMove carries it into the game, its clock and its
// tree. Requests served in between can remove a game or reset computedGame, so both are tested
// again before a result is used.
bool positionOver() {
    return PartieTerminee(EtatPartie());
}

void updateToolbars() {
    pm::IFrameHost* f = pm::host().frame;
    if (!g_quit && f && f->exists()) f->updateToolbars();
}

// A cleared Coup has from equal to 0, so that value stands for "no move" here.
bool isEmpty(const Coup& c) { return c.from == 0; }

// Puts the engine clock's elapsed time to zero and restarts it.
void restartEngineClock() {
    TempsEcoule = 0;
    ControleTemps(1);
}

} // namespace

// The engine's move, made on the engine, enters the game: its position, the
// clock, the tree with the clock times.
Coup CControleur::RecordEngineMove(CPartie& game, Coup made) {
    // The move must already be made on the engine's board. Saving first gives the game the new ply
    // count, which plyAtEngineMove copies below.
    SauvePosition(&game.position);
    game.CountBookMove();
    LookupOpeningName(game.gameNumber);
    const int s = Trait;
    // Trait is now the side that has to answer. Its clock starts unless that side is also the
    // computer and g_clockHandling is 3.
    if (game.playerType[s] != PT_COMPUTER || g_clockHandling != 3) game.clock.SwitchTo(s);
    game.plyAtEngineMove = game.position.DemiCoupCourant;
    // The move comes off the board while AddMove enters it in the tree, then is made again.
    // JoueCoup can complete the move it is given, so the node receives made as it stands after the
    // second making.
    DejoueCoup(&made);
    game.AddMove(game.currentNode, made);
    JoueCoup(&made);
    if (game.currentNode) {
        game.currentNode->move = made;
        game.currentNode->whiteTime = static_cast<int32_t>(game.clock.GetTime(0));
        game.currentNode->blackTime = static_cast<int32_t>(game.clock.GetTime(1));
    }
    // Taking back and remaking the move touched the engine's board, so the game's copy is written
    // once more from the final state.
    SauvePosition(&game.position);
    return made;
}

void CControleur::PlayEngineMove() {
    CPartie* game = Computed();
    if (!game) return;
    const int g = computedGame;
    // Mate levels never reach the search loop below; RunMateFinder records its own move and
    // RunMateLevel consumes the queue entry.
    if (game->level == kMateSearchLevel || game->level == kSelectiveMateLevel) {
        state = CS_MATE;
        RunMateLevel(game->level);
        state = CS_IDLE;
        return;
    }
    // computedGame holds a marker instead of a game number just while the level is reapplied. It
    // must be put back before SearchMove, which finds its game through Computed().
    computedGame = kReapplyingLevel;
    game->ReapplyLevel();
    computedGame = g;
    ChargePosition(&game->position);
    game->ResetHistoryCount();
    state = CS_SEARCH;
    g_pendingRequests[0].code = 0;
    Coup out{};
    // The ply count before the search is the test for a result: a larger count afterwards means
    // that the engine has made a move on its board.
    const int p0 = DemiCoupCourant;
    // A level or hash change asked during the search is served here and the
    // search runs again.
    for (;;) {
        g_pendingRequests[0].code = 0;
        if (!g_quit) SearchMove(out);
        const uint8_t code = g_pendingRequests[0].code;
        if (code != REQ_SET_LEVEL && code != REQ_SET_HASH_SIZE) break;
        if (!IsGame(g)) break;
        // The interrupted search may already have made its move. It is taken back so that the next
        // search starts from the same position and not one ply later.
        if (DemiCoupCourant > p0) DejoueCoup(&Historique[DemiCoupCourant]);
        if (code == REQ_SET_LEVEL) {
            game->level = g_pendingRequests[0].parameter;
            computedGame = kReapplyingLevel;
            game->ReapplyLevel();
            computedGame = g;
            ChargePosition(&game->position);
            if (HasCurrentGame()) g_games[g_currentGame]->UpdateWindowTitles();
        } else {
            // The engine's position is stored before the hash size changes and loaded again
            // afterwards, so the repeated search starts from it.
            SauvePosition(&game->position);
            SetHashSize(g_pendingRequests[0].parameter);
            ChargePosition(&game->position);
            game->ResetHistoryCount();
        }
        // After a level change with g_quit set the loop still ends: the next pass skips
        // SearchMove, finds code 0 and breaks.
        if (g_quit && code != REQ_SET_LEVEL) break;
        state = CS_SEARCH;
    }
    if (DemiCoupCourant == p0) return;
    if (g_pendingRequests[0].code) HandleSearchRequest();
    ConsumeEntry();
    // The handler may have set computedGame to -1, as a stop request does, or removed the game.
    // The move found is then dropped without entering the game.
    if (isEmpty(out) || !Computes(g) || !IsGame(g)) return;
    const Coup made = RecordEngineMove(*game, Historique[DemiCoupCourant]);
    game->ApplyMoveToViews(made, 1, 1);
    if (!IsGame(g)) return;
    ChargePosition(&game->position);
    if (game->status == 0) game->ListLegalMovesFromEngine();
    SauvePosition(&game->position);
    game->RefreshListWindows();
    game->RefreshThinkingWindow();
    updateToolbars();
    // Pondering comes before analysis: with g_pondering on and a level of 7 or more, the permanent
    // analysis below is not started from here.
    if (g_pondering && game->level >= 7) {
        RunPondering();
        return;
    }
    if (!(game->playerType[0] == PT_COMPUTER && game->playerType[1] == PT_COMPUTER) && g_monitor)
        RunPermanentAnalysis(1);
}

// On success the move is in out and also made on the engine's board, where PlayEngineMove picks it
// up from Historique. If no move was found, out stays empty.
void CControleur::SearchMove(Coup& out) {
    out = Coup{};
    if (positionOver() || g_quit) return;
    restartEngineClock();
    MarqueScore = -9000;
    state = CS_SEARCH;
    CPartie* game = Computed();
    // Levels 1 and 2 replace Contempt for the search of the move and of the expected reply. The
    // old value is put back on each path after the search.
    const int32_t contempt = Contempt;
    if (game && game->level == 1) Contempt = -400;
    if (game && game->level == 2) Contempt = 400;
    if (game) {
        game->ResetSearchStats();
        game->lastScore = 0;
    }
    const int p0 = DemiCoupCourant;
    StartSearch(1);
    if (DemiCoupCourant == p0) {
        Contempt = contempt;
        return;
    }
    out = Historique[DemiCoupCourant];
    // Messages served during the search can change which game is computed, so the pointer is
    // fetched again.
    game = Computed();
    if (game) {
        // This must come before the reply search: a substituted move empties CoupAttendu, and the
        // reply is then searched for the move really played.
        if (game->level < 4) NoviceMove(out);
        // The expected reply, searched shallow and not shown.
        // A waiting request is served first: no second search delays it.
        const bool waiting = g_pendingRequests[0].code != 0 && state == CS_SEARCH;
        if (!g_quit && !waiting && UtiliseLivre == 0 && RecherchesHorsLivre > 5 && isEmpty(CoupAttendu) &&
            !positionOver()) {
            displayOn = 0;
            restartEngineClock();
            const int16_t depth = ProfondeurMax;
            // Levels below 7 look 2 deep for the reply and the others 5; the saved depth returns
            // after the search.
            ProfondeurMax = game->level < 7 ? 2 : 5;
            MarqueScore = -9000;
            game->ResetSearchStats();
            // The move played keeps its score: the titles show it.
            const int32_t score = game->lastScore;
            const int p1 = DemiCoupCourant;
            StartSearch(1);
            game->lastScore = score;
            ProfondeurMax = depth;
            // The reply is only noted, not played. If the engine's move brought the count to 11,
            // the reply makes it 12 and taking it back leaves 11, with the engine's own move last.
            if (DemiCoupCourant > p1) {
                CoupAttendu = Historique[DemiCoupCourant];
                DejoueCoup(&Historique[DemiCoupCourant]);
            }
            displayOn = 1;
            ProfondeurIteration = -1;
        }
        Contempt = contempt;
        // RunPondering chooses its games by this stored reply, and a game without one is passed
        // over.
        game->position.CoupAttenduHote = CoupAttendu;
    } else {
        Contempt = contempt;
    }
    if (!g_quit) PumpMessages();
    state = CS_IDLE;
}

// Weakens levels 0 to 3 by swapping the engine's move for a random legal one once lastScore passes
// a limit: 100 on level 0, 200 on levels 1 and 2, 300 on level 3. Up to the limit the engine's
// move stands, except at the first ply.
void CControleur::NoviceMove(Coup& move) {
    CPartie* game = Computed();
    if (!game) return;
    const int n = game->LegalMoveCount();
    // A move that next best took back is never drawn again: it stands for none.
    auto draw = [n, game] {
        // Draws from n + 1 outcomes, where n or more keeps the engine's move. With n = 20, a
        // random 16000 gives 21 * 16000 / 32767 = 10, the eleventh move, while 32000 gives 20 and
        // so no substitute.
        const int k = (n + 1) * pm::gameRandom().next() / 32767;
        for (const Coup& t : game->nextBestTried)
            if (k < n && SameMove(t, game->LegalMoves()[k].move)) return n;
        return k;
    };
    auto replace = [&](int k) {
        // The listed moves belong to the position before the engine's move, so the last move made
        // has to come off first. The expected reply answered that move and is emptied with it.
        DejoueCoup(&Historique[DemiCoupCourant]);
        Coup m = game->LegalMoves()[k].move;
        JoueCoup(&m);
        move = m;
        CoupAttendu = CoupVide;
    };
    int substitute = 0;
    const int lvl = game->level;
    if (lvl == 0 && game->lastScore > 100) substitute = 1;
    // Level 1 looks for a quiet move and level 2 for a capture, in at most three draws. If none
    // fits, the third draw is used as it is; if that draw is none, substitute asks for one more
    // below.
    if ((lvl == 1 || lvl == 2) && game->lastScore > 200 && n > 0) {
        const bool wantCapture = lvl == 2;
        int k = n;
        for (int tries = 0; tries < 3; ++tries) {
            k = draw();
            if (k < n && ((game->LegalMoves()[k].move.flags & COUP_PRISE) != 0) == wantCapture) break;
        }
        if (k < n) {
            replace(k);
            substitute = 0;
        } else {
            substitute = 1;
        }
    }
    if (lvl == 3 && game->lastScore > 300) substitute = 1;
    // The game's position has not been saved since the search, so a count of 0 means that the
    // engine is making the first move. It is then drawn at random whatever the score, and with n =
    // 0 no draw passes k < n.
    if ((substitute && n > 0) || game->position.DemiCoupCourant == 0) {
        const int k = draw();
        if (k < n) replace(k);
    }
}

// Expects the move to be made on the engine's board already, because RecordEngineMove starts by
// saving that board and then takes the move back.
void CControleur::ApplyEngineMove(const Coup& move) {
    CPartie* game = Computed();
    if (!game) return;
    const int g = computedGame;
    const Coup made = RecordEngineMove(*game, move);
    game->ApplyMoveToViews(made, 0, 1);
    if (!IsGame(g)) return;
    game->userMayMove = 1;
    ChargePosition(&game->position);
    if (!positionOver()) game->ListLegalMovesFromEngine();
    game->RefreshListWindows();
    game->RefreshThinkingWindow();
}

// Searches on the opponent's time, starting from the expected reply of one eligible game. The
// engine's position is kept at the start and loaded again at the end, so the caller finds its
// board unchanged.
void CControleur::RunPondering() {
    if (!g_pondering) return;
    PositionRecord kept{};
    SauvePosition(&kept);
    auto eligible = [](const CPartie& p) {
        return p.status == 0 && p.modified && !isEmpty(p.position.CoupAttenduHote) &&
               !(p.playerType[0] == PT_COMPUTER && p.playerType[1] == PT_COMPUTER) && p.level >= 7 &&
               p.level <= 18;
    };
    // Only a level change sets this again, so a call normally makes one search.
    bool again = true;
    while (count == 0 && again && !g_quit) {
        again = false;
        // 1. The eligible game with the fewest plies; a later one wins a tie.
        int best = -1;
        for (int g = 1; g < kGameSlots; ++g)
            if (IsGame(g) && eligible(*g_games[g]) &&
                (best < 0 || g_games[g]->position.DemiCoupCourant <= g_games[best]->position.DemiCoupCourant))
                best = g;
        if (best < 0) break;
        computedGame = best;
        CPartie& game = *g_games[best];
        ChargePosition(&game.position);
        CoupAttendu = game.position.CoupAttenduHote;
        if (isEmpty(CoupAttendu)) break;
        state = CS_PONDER;
        g_pendingUserMovePtr = nullptr;
        game.ResetSearchStats();
        for (auto& r : g_pendingRequests) r.code = 0;
        ProfondeurIteration = -1;
        // The depth is opened to 99 for this search only and put back before any of the exits
        // below, so no later search inherits it.
        const int16_t depth = ProfondeurMax;
        ProfondeurMax = 99;
        TempsEcoule = 0;
        StartSearch(2);
        ProfondeurMax = depth;
        state = CS_IDLE;
        if (!IsGame(best)) break;
        const PendingRequest r = g_pendingRequests[1];
        if (r.code == REQ_SET_LEVEL) {
            // The level is set while no game counts as computed. computedGame then returns to this
            // game and the loop chooses afresh, since the new level may fall outside 7 to 18.
            computedGame = -1;
            game.SetLevel(r.parameter);
            ChargePosition(&game.position);
            computedGame = best;
            g_pendingRequests[1].code = 0;
            again = true;
            continue;
        }
        // Swapping sides is carried out here because HandleCommon ignores that code while
        // pondering.
        if (r.code == REQ_SWAP_SIDES) {
            g_analysisLoop = 0;
            computedGame = -1;
            state = CS_IDLE;
            game.SwapSides();
            break;
        }
        if (NodeCnt != 0 || NodeCntHigh != 0) HandlePonderRequest();
        state = CS_IDLE;
    }
    // Nothing stale is left behind: no computed game, the engine as found.
    computedGame = -1;
    state = CS_IDLE;
    ChargePosition(&kept);
    // If a queue run is already under way it goes on by itself; starting another from here would
    // nest one inside the other.
    if (!queueRunning) RunGameQueue();
}

// Analyses the current game until g_analysisLoop falls to 0. computeAfterwards tells whether the
// engine should be asked for its move at the end, and the requests met on the way can change it.
void CControleur::RunPermanentAnalysis(int computeAfterwards) {
    // The running analysis follows the current game by itself.
    if (searching || analysing) return;
    computedGame = g_currentGame;
    CPartie* game = Computed();
    if (!game) {
        computedGame = -1;
        return;
    }
    analysing = true;
    PositionRecord kept{};
    SauvePosition(&kept);
    if (game->position.DemiCoupCourant < 30) LookupOpeningName(computedGame);
    game->ResetHistoryCount();
    game->queueMode = 1;
    state = CS_ANALYSE;
    // With g_monitor at 0 the loop body never runs, and only the closing steps below take place.
    g_analysisLoop = g_monitor;
    while (g_analysisLoop && !g_quit) {
        // The game is looked up on each pass, so a change of current game is followed at the next
        // search.
        computedGame = g_currentGame;
        game = Computed();
        if (!game) {
            g_analysisLoop = 0;
            break;
        }
        int pieces = 0;
        for (auto& file : game->board)
            for (int code : file)
                if (code) ++pieces;
        game->ResetSearchStats();
        uint8_t last = 0;
        // A board being set up is searched only once the set-up checks accept it.
        if (pieces > 2 && VerifiePosition(game->position)) {
            ChargePosition(&game->position);
            // Analysis uses fixed piece values and no opening book. The previous piece values and
            // UtiliseLivre are saved here and restored after the search, before any request is
            // handled.
            int32_t values[6];
            std::copy(ValeurPieces, ValeurPieces + 6, values);
            const int16_t book = UtiliseLivre;
            static const int32_t full[6] = {0, 100, 330, 330, 500, 970};
            std::copy(full, full + 6, ValeurPieces);
            UtiliseLivre = 0;
            OptSecuriteRoi = OptStructurePions = OptMobilite = 1;
            ProfondeurMax = 99;
            ProfondeurIteration = -1;
            game->CheckGameEnd(0);
            if (game->status == 0) {
                g_pendingRequests[2].code = 0;
                TempsEcoule = 0;
                game->ResetSearchStats();
                game->ResetHistoryCount();
                game->lastScore = 0;
                state = CS_ANALYSE;
                StartSearch(3);
            }
            std::copy(values, values + 6, ValeurPieces);
            UtiliseLivre = book;
            // A copy is needed, since clearing the slot or running the handler resets the code
            // that the tests below still read.
            const PendingRequest r = g_pendingRequests[2];
            if (r.code == REQ_SET_LEVEL) {
                const int g = computedGame;
                computedGame = -1;
                if (IsGame(g)) {
                    g_games[g]->SetLevel(r.parameter);
                    ChargePosition(&g_games[g]->position);
                }
                g_pendingRequests[2].code = 0;
                computedGame = g;
            } else if (r.code == REQ_COMPUTE) {
                g_pendingRequests[2].code = 0;
                g_analysisLoop = 0;
                computeAfterwards = 1;
            } else if (r.code) {
                last = r.code;
                HandleAnalysisRequest();
                if (r.code == REQ_QUIT) break;
            }
        }
        // A request posted while the windows are served between two searches
        // is run now: the next search would clear its slot.
        if (!g_pendingRequests[2].code) PumpMessages();
        if (g_pendingRequests[2].code) {
            last = g_pendingRequests[2].code;
            HandleAnalysisRequest();
        }
        game = Computed();
        // Many requests leave computedGame at -1. The end tests then look at the current game; if
        // there is none, the next pass stops the loop.
        if (!game) game = HasCurrentGame() ? g_games[g_currentGame] : nullptr;
        if (!game) continue;
        int pieces2 = 0;
        for (auto& file : game->board)
            for (int code : file)
                if (code) ++pieces2;
        // The analysis gives way when the computer is to move, unless the board is being set up.
        if ((game->SideToMovePlayerType() == PT_COMPUTER && !IsInPositionSetup(game->gameNumber)) || pieces2 <= 2 ||
            !VerifiePosition(game->position))
            g_analysisLoop = 0;
        // After navigation or loading, the analysis carries on even with the computer to move, and
        // the engine is not asked to play. This overrides the stop just above and relies on the
        // navigation codes lying in one unbroken range.
        if ((last >= REQ_TAKE_BACK && last <= REQ_GO_TO_MOVE) || last == REQ_LOAD_GAME) {
            g_analysisLoop = g_monitor;
            computeAfterwards = 0;
        } else if (last != REQ_COMPUTE) {
            computeAfterwards = 1;
        }
        const std::string& line = game->lastThinkingLine;
        const bool drawLine = game->lastScore == 0 && line.size() >= 2 &&
                              (line[line.size() - 1] == '=' || line[line.size() - 2] == '=');
        // A forced mate ends the analysis, as the finder's scale shows: mate in 3 scores 10001 - 6
        // = 9995, above 9000. A finished game, a drawn line or a single legal move ends it too.
        if (game->lastScore > 9000 || game->lastScore < -9000 || game->status != 0 || drawLine ||
            game->LegalMoveCount() == 1)
            g_analysisLoop = 0;
    }
    state = CS_IDLE;
    analysing = false;
    ChargePosition(&kept);
    computedGame = -1;
    ProfondeurIteration = -1;
    // The command goes out only after state, analysing and computedGame are reset, so that it
    // meets an idle controller.
    pm::IFrameHost* f = pm::host().frame;
    if (computeAfterwards && !g_quit && f && f->exists() && HasCurrentGame() &&
        g_games[g_currentGame]->SideToMovePlayerType() == PT_COMPUTER)
        f->sendCommand(pm::CMD_COMPUTE);
}

// The local out is dropped on purpose: the finder has already entered its move in the game.
void CControleur::RunMateLevel(int level) {
    Coup out{};
    if (level == kMateSearchLevel) MateSearch(out);
    if (level == kSelectiveMateLevel) ProofNumberMateSearch(out);
    ConsumeEntry();
}

void CControleur::MateSearch(Coup& out) { RunMateFinder(out, false); }
void CControleur::ProofNumberMateSearch(Coup& out) { RunMateFinder(out, true); }

void CControleur::RunMateFinder(Coup& out, bool proofNumber) {
    out = Coup{};
    CPartie* game = Computed();
    if (!game) return;
    const int g = computedGame;
    ChargePosition(&game->position);
    // A depth of 0 or less ends here with out empty, before the user's moves are blocked.
    const int n = game->mateDepth;
    if (n <= 0) return;
    game->userMayMove = 0;
    game->clock.SwitchTo(Trait);
    MarqueScore = -9000;
    state = CS_MATE;
    game->ResetSearchStats();
    game->lastScore = 0;
    // While this is set, RunPermanentAnalysis returns at once, so no analysis can start on the
    // engine inside the mate search.
    searching = true;
    const int r = FindMate(n, proofNumber);
    searching = false;
    if (r > 0 && !g_pendingRequests[3].code && !g_quit && Computes(g) && IsGame(g)) {
        // A mate in r moves is a mate r moves deep for the side to move
        // (10001 - 2r, shown as "M" r). The proof-number finder reports no
        // line of its own: its line is the mating move.
        hiscore = MeilleurScore = 10001 - 2 * r;
        if (proofNumber) {
            CoupChoisi[0] = MateFinderMove();
            // The emptied second entry ends the line after the mating move, so no older moves
            // follow it.
            CoupChoisi[1] = Coup{};
            AddHistoryLine();
        }
        game->lastScore = MeilleurScore;
        game->thinkingRefresh = 1;
    }
    state = CS_IDLE;
    // A waiting request comes before the result: even a mate that was found is not played once
    // slot 3 holds a code.
    if (g_pendingRequests[3].code) {
        HandleMateSearchRequest();
        state = CS_IDLE;
        if (IsGame(g)) g_games[g]->RestorePlayerSettings();
    } else if (g_quit) {
        if (pm::IFrameHost* f = pm::host().frame) {
            if (f->exists()) f->destroyFrame();
            f->postQuit();
        }
        return;
    } else if (IsGame(g)) {
        game->clock.SwitchTo(Trait ^ 1);
        if (r > 0) {
            Coup m = MateFinderMove();
            // The move is made first because ApplyEngineMove expects it on the board. If JoueCoup
            // refuses it, out stays empty and the game only gets its player settings back.
            if (!isEmpty(m) && JoueCoup(&m)) {
                out = m;
                ApplyEngineMove(m);
            }
            // The search played its move: the game is the person's again.
            if (IsGame(g)) {
                CPartie& played = *g_games[g];
                played.RestorePlayerSettings();
                // The titles show the level again, with the move just made.
                if (played.currentNode)
                    played.ShowMoveTextInViews(played.currentNode->text);
                else
                    played.UpdateWindowTitles();
            }
        } else {
            game->RestorePlayerSettings();
            game->userMayMove = 1;
            // The game's windows are disabled while the message box is open, so no move can be
            // entered behind it.
            EnableGameWindows(g, false);
            if (pm::IDialogHost* d = pm::host().dialogs)
                d->messageBox(pm::localText("No mate found"), pm::localText("Mate search"), pm::MB_OK_ONLY);
            EnableGameWindows(g, true);
        }
    }
    if (IsGame(g)) g_games[g]->userMayMove = 1;
}
