// The whole-game analysis: one move per run; the move display queues the
// game again until the last move is done.
#include "gamestate/controleur.h"

#include "gamestate/enginehost.h"
#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/openingnames.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

namespace {

bool positionOver() {
    return PartieTerminee(EtatPartie());
}

bool nodesVisited() { return NodeCnt != 0 || NodeCntHigh != 0; }

} // namespace

void CControleur::AnalyseGameMoves() {
    CPartie* game = Computed();
    if (!game) return;
    const int g = computedGame;
    computedGame = kReapplyingLevel;
    game->SetTimePerMove(game->analysisSecondsPerMove > 0 ? game->analysisSecondsPerMove : 1, 1);
    computedGame = g;
    ChargePosition(&game->position);
    state = CS_SEARCH;
    g_pendingRequests[0].code = 0;
    // 2. The node to analyse.
    MoveNode* node = game->treeState == 2 ? game->currentNode
                                          : (game->currentNode ? game->currentNode->continuation : nullptr);
    auto lineText = [&](std::string& out) {
        if (nodesVisited()) {
            out = game->lastThinkingLine;
        } else {
            LookupOpeningName(g);
            out = OpeningLineText(game->openingName);
        }
    };
    // 3. The end of the game: the report.
    if (!node) {
        if (pm::IToolWindows* t = pm::host().tools) t->showAnalysisReport(g);
        WriteAnalysisReport(g);
        game->userMayMove = 1;
        game->queueMode = 1;
        game->playerType[0] = game->playerType[1] = PT_HUMAN;
        SauvePosition(&game->position);
        ConsumeEntry();
        if (!positionOver() && !g_quit) game->ListLegalMovesFromEngine();
        state = CS_IDLE;
        return;
    }
    // 4. The game's move is made and shown.
    node->ClearAnalysis();
    node->whiteTime = node->blackTime = 0;
    Coup m = node->move;
    const int mover = Trait;
    if (!JoueCoup(&m)) {
        state = CS_IDLE;
        ConsumeEntry();
        return;
    }
    game->treeState = 3;
    game->currentNode = node;
    SauvePosition(&game->position);
    game->ApplyMoveToViews(m, 0, 1);
    ChargePosition(&game->position);
    bool requestWaiting = false;
    const bool analysed = mover == 0 ? game->analysisWhite : game->analysisBlack;
    if (analysed && !positionOver() && !g_quit) {
        // 5.1 The position after the game's move.
        game->ResetHistoryCount();
        TempsEcoule = 0;
        ControleTemps(1);
        MarqueScore = -9000;
        game->ResetSearchStats();
        game->lastScore = 0;
        int p0 = DemiCoupCourant;
        StartSearch(1);
        if (!g_pendingRequests[0].code) PumpMessages();
        if (DemiCoupCourant > p0) DejoueCoup(&Historique[DemiCoupCourant]);
        state = CS_IDLE;
        if (g_quit) {
            computedGame = -1;
            return;
        }
        requestWaiting = g_pendingRequests[0].code != 0;
        if (!requestWaiting) {
            // 5.2 The results of the first search.
            CarryNodeCounter();
            node->playedScore = -game->lastScore;
            node->playedNodes[0] = NodeCnt;
            node->playedNodes[1] = static_cast<int32_t>(NodeCntHigh);
            const bool visited = nodesVisited();
            lineText(node->AnalysisToWrite().playedLine);
            // 5.3 The engine's own choice in the position before the move.
            if (visited) {
                DejoueCoup(&Historique[DemiCoupCourant]);
                TempsEcoule = 0;
                ControleTemps(1);
                MarqueScore = -9000;
                game->ResetSearchStats();
                game->lastScore = 0;
                p0 = DemiCoupCourant;
                state = CS_SEARCH;
                StartSearch(1);
                Coup e = DemiCoupCourant > p0 ? Historique[DemiCoupCourant] : Coup{};
                if (!g_pendingRequests[0].code) PumpMessages();
                if (g_quit) {
                    computedGame = -1;
                    return;
                }
                state = CS_IDLE;
                if (e.from) DejoueCoup(&Historique[DemiCoupCourant]);
                requestWaiting = g_pendingRequests[0].code != 0;
                if (!requestWaiting && e.from) {
                    CarryNodeCounter();
                    node->bestNodes[0] = NodeCnt;
                    node->bestNodes[1] = static_cast<int32_t>(NodeCntHigh);
                    // m is the move as made here: a move read from a file
                    // carries no castling rights until it is made.
                    if (SameMove(e, m)) {
                        // The engine would play the move played: however its
                        // two searches scored it, there is no better move.
                        node->bestScore = node->playedScore;
                    } else {
                        MoveToText(e, node->AnalysisToWrite().bestMoveText);
                        node->bestScore = game->lastScore;
                        lineText(node->AnalysisToWrite().bestLine);
                    }
                }
                Coup again = node->move;
                JoueCoup(&again);
            }
        }
    }
    if (requestWaiting) {
        // 7. A request ends the run's step.
        SauvePosition(&game->position);
        HandleSearchRequest();
        return;
    }
    // 6. The step is recorded.
    if (g_quit) {
        computedGame = -1;
        return;
    }
    ConsumeEntry();
    SauvePosition(&game->position);
    if (node->playedNodes[0] > 0 || node->playedNodes[1] > 0) {
        // The titles show the move with its analysed score, from its mover's
        // side as they show an engine move's, not a search's leftover.
        game->lastScore = node->playedScore;
        game->ShowMoveTextInViews(node->text);
    }
    LookupOpeningName(g);
    game->clock.SwitchTo(Trait);
    game->plyAtEngineMove = game->position.DemiCoupCourant;
    if (!positionOver()) game->ListLegalMovesFromEngine();
    game->RefreshListWindows();
    game->RefreshThinkingWindow();
    if (pm::IToolWindows* t = pm::host().tools) t->showAnalysisReport(g);
    WriteAnalysisReport(g);
    ++game->analysisMovesDone;
    if (!game->currentNode || game->analysisMovesDone > game->analysisLastPly - game->analysisFirstPly) {
        RemoveGame(g);
        game->RestorePlayerSettings();
        game->queueMode = 1;
    } else if (game->currentNode->continuation) {
        // The next move is analysed in the next run.
        QueueGame(g);
    }
    state = CS_IDLE;
}
