#include "gamestate/controleur.h"

#include "gamestate/enginebracket.h"
#include "gamestate/enginehost.h"
#include "gamestate/engineresources.h"
#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "platform/core/paths.h"
#include "platform/fs/datafilesearch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <type_traits>

PendingRequest g_pendingRequests[4];
Coup g_pendingUserMove{};
Coup* g_pendingUserMovePtr = nullptr;
int32_t g_quit = 0;
int32_t g_pondering = 0;
int32_t g_monitor = 0;
int32_t g_analysisLoop = 0;
int32_t g_clockHandling = 2;

CControleur& Controleur() {
    static CControleur controller;
    return controller;
}

CControleur::CControleur() {
    std::fill(std::begin(ring), std::end(ring), -1);
    displayOn = 1;
    InitEngineResources();
    IndexVariantFile();
    ReportMissingBook();
    PollCallback = PumpMessages;
    computedGame = -1;
    state = CS_IDLE;
    ClearQueue();
    queueRunning = 0;
    ListLegalMoves(startMoves, startMoveCount);
    SauvePosition(&templatePosition);
    templatePosition.MarqueScore = -9000;
    static const int32_t values[6] = {0, 100, 330, 330, 500, 970};
    std::copy(values, values + 6, templatePosition.ValeurPieces);
    templatePosition.OptSecuriteRoi = templatePosition.OptStructurePions = templatePosition.OptMobilite = 1;
    templatePosition.Contempt = 0;
}

void CControleur::CopyStartPosition(PositionRecord& dst) const {
    static_assert(std::is_trivially_copyable_v<PositionRecord>);
    constexpr size_t history = offsetof(PositionRecord, Historique);
    constexpr size_t after = offsetof(PositionRecord, CoupAttenduHote);
    const auto* from = reinterpret_cast<const unsigned char*>(&templatePosition);
    auto* to = reinterpret_cast<unsigned char*>(&dst);
    std::memcpy(to, from, history);
    // Up to the entry after the current move, as ChargePosition takes them.
    const int entries = std::clamp(templatePosition.DemiCoupCourant + 2, 0, HISTORIQUE_MAX);
    std::memcpy(dst.Historique, templatePosition.Historique, sizeof(Coup) * static_cast<size_t>(entries));
    std::memcpy(to + after, from + after, sizeof(PositionRecord) - after);
}

void CControleur::Reset() {
    std::fill(std::begin(ring), std::end(ring), -1);
    for (auto& r : g_pendingRequests) r = PendingRequest{};
    g_pendingUserMovePtr = nullptr;
    g_quit = g_pondering = g_monitor = g_analysisLoop = 0;
    g_clockHandling = 2;
    computedGame = -1;
    state = CS_IDLE;
    ClearQueue();
    queueRunning = 0;
    searching = false;
    analysing = false;
    queuePosted = false;
    displayOn = 1;
}

CPartie* CControleur::Computed() const { return computedGame > 0 && IsGame(computedGame) ? g_games[computedGame] : nullptr; }

void CControleur::ListLegalMoves(LegalMove* list, int32_t& n, bool texts) {
    InitListesPieces();
    CalculeEchecs(Trait);
    GenereCoups(1);
    const int first = BornesCoups[1], last = BornesCoups[2];
    if (!texts) {
        n = 0;
        for (int k = first; k < last && n < kLegalMoveSlots; ++k, ++n) {
            list[n].move = ListeCoups[k];
            list[n].text.clear();
        }
        return;
    }
    // One generation serves the disambiguation of every text, which looks
    // only at the moves to the same square: the list is grouped by target.
    const int total = std::min(last - first, 256); // more than any position has
    int start[121] = {};
    for (int k = 0; k < total; ++k) ++start[ListeCoups[first + k].to + 1];
    for (int sq = 1; sq <= 120; ++sq) start[sq] += start[sq - 1];
    Coup byTarget[256];
    int placed[120];
    std::copy(start, start + 120, placed);
    for (int k = 0; k < total; ++k) byTarget[placed[ListeCoups[first + k].to]++] = ListeCoups[first + k];
    n = 0;
    for (int k = 0; k < total && n < kLegalMoveSlots; ++k, ++n) {
        const Coup move = ListeCoups[first + k];
        list[n].move = move;
        MoveToText(move, &byTarget[start[move.to]], start[move.to + 1] - start[move.to], list[n].text);
    }
}

int CControleur::PositionState() {
    return EtatPartiePosition();
}

void CControleur::RefreshLegalMoves(int g) {
    if (!IsGame(g)) return;
    CPartie& game = *g_games[g];
    EngineBracket bracket(game.position);
    game.ListLegalMovesFromEngine();
}

void CControleur::PlayMoveOnPosition(int g, int ff, int fr, int tf, int tr) {
    if (!IsGame(g)) return;
    CPartie& game = *g_games[g];
    EngineBracket bracket(game.position);
    const int i = game.FindLegalMove(ff, fr, tf, tr);
    if (i < 0) return;
    Coup m = game.LegalMoves()[i].move;
    JoueCoup(&m);
    game.ListLegalMovesFromEngine();
}

int CControleur::GetSearchDepth() const { return ProfondeurIteration; }

int CControleur::CountOccurrences(int g) const {
    int n = (computedGame == g) ? 1 : 0;
    for (int e : ring)
        if (e == g) ++n;
    return n;
}

void CControleur::QueueGame(int g) {
    const bool computed = computedGame == g;
    // A full ring would overwrite unread entries: refuse instead.
    if ((CountOccurrences(g) >= 2 && !computed) || count >= kRingSize) {
        if (state == CS_PONDER || state == CS_ANALYSE) PostEngineRequest(REQ_STOP, 0);
        return;
    }
    ring[writeIndex] = g;
    ++count;
    writeIndex = (writeIndex + 1) % kRingSize;
    // Inside a search the queue runs once that search has returned.
    if (!queueRunning && !searching) ScheduleQueue();
    if (state == CS_PONDER || state == CS_ANALYSE) PostEngineRequest(REQ_STOP, 0);
}

namespace {

void postToEventLoop(std::function<void()> work) {
    if (pm::IEventPump* p = pm::host().pump)
        p->post(std::move(work));
    else
        work();
}

} // namespace

void CControleur::ScheduleQueue() {
    if (queuePosted) return;
    queuePosted = true;
    // Never nested inside a running analysis or pondering loop: those give
    // way to a queued game by themselves.
    postToEventLoop([this] {
        queuePosted = false;
        if (count != 0 && !queueRunning && !searching && !analysing && state == CS_IDLE && !g_quit)
            RunGameQueue();
    });
}

void CControleur::StartPonderingSoon() {
    postToEventLoop([this] {
        if (g_pondering && state == CS_IDLE && !searching && !queueRunning && !g_quit) RunPondering();
    });
}

void CControleur::StartAnalysisSoon(int computeAfterwards) {
    postToEventLoop([this, computeAfterwards] {
        if (g_monitor && state == CS_IDLE && !searching && !analysing && !queueRunning && !g_quit)
            RunPermanentAnalysis(computeAfterwards);
    });
}

void CControleur::ConsumeEntry() {
    if (count <= 0) return;
    readIndex = (readIndex + 1) % kRingSize;
    --count;
}

void CControleur::RunGameQueue() {
    if (queueRunning) return;
    queueRunning = 1;
    while (count != 0 && !g_quit) {
        const std::string& start = pm::dataRoots().start;
        if (!start.empty()) {
            std::error_code ec;
            std::filesystem::current_path(start, ec);
        }
        computedGame = ring[readIndex];
        ring[readIndex] = -1;
        if (!IsGame(computedGame) || computedGame == 0 || g_games[computedGame]->status != 0) {
            ConsumeEntry();
            continue;
        }
        CPartie& game = *g_games[computedGame];
        // An entry may wait while the person takes a move back or swaps
        // sides: the engine never plays a side it does not play.
        if (game.queueMode == 1 && game.SideToMovePlayerType() != PT_COMPUTER) {
            ConsumeEntry();
            continue;
        }
        const int32_t shownScore = game.lastScore;
        game.ClearThinkingHistory();
        switch (game.queueMode) {
        case 1:
            ResetNextBest();
            PlayEngineMove();
            break;
        case 2:
            ResetNextBest();
            AnalyseGameMoves();
            break;
        case 3: {
            const int g = computedGame;
            // The move is read from the tree: the engine keeps no history
            // past the position it loads.
            const Coup taken = game.treeState == 3 && game.currentNode ? game.currentNode->move : Coup{};
            computedGame = -1;
            // The take-back retitles the boards before any new search has
            // scored the position: they keep the score they showed, not 0.
            game.lastScore = shownScore;
            game.TakeBackMoves(1, 1);
            computedGame = g;
            // Back to engine moves before the search: a next best asked while
            // the engine ponders after it is not undone.
            game.queueMode = 1;
            if (ExcludeLastMove(taken)) {
                PlayEngineMove();
            } else {
                computedGame = -1;
                game.ReplayMoves(1, 1);
                computedGame = g;
                ResetNextBest();
                if (pm::IDialogHost* d = pm::host().dialogs) {
                    char caption[64];
                    std::snprintf(caption, sizeof caption, pm::localText("Game n\xC2\xB0 %d").c_str(), g);
                    d->messageBox(pm::localText("No more legal moves..."), caption, pm::MB_ICON_ERROR);
                }
                ConsumeEntry();
            }
            break;
        }
        default:
            ConsumeEntry();
            break;
        }
    }
    computedGame = -1;
    queueRunning = 0;
    state = CS_IDLE;
}

void CControleur::RemoveGame(int g) {
    if (g != -1 && computedGame == g) computedGame = -1;
    // Every entry written: the loop goes in vector steps, which a game
    // dropped at every read of a database asks for.
    for (int& e : ring) e = e == g ? -1 : e;
}

void CControleur::ResetNextBest() {
    CPartie* g = Computed();
    if (!g) return;
    g->engineTries = 0;
    g->nextBestTried.clear();
    VideCoupsExclus();
}

int CControleur::ExcludeLastMove(const Coup& last) {
    CPartie* g = Computed();
    if (!g || last.from == 0) return 0;
    EngineBracket bracket(g->position);
    // The moves tried here are kept with the game: any search in between (the
    // expected reply, an analysis, a hint) empties the engine's own list.
    if (g->nextBestPly != DemiCoupCourant) g->nextBestTried.clear();
    g->nextBestPly = DemiCoupCourant;
    g->nextBestTried.push_back(last);
    g->engineTries = static_cast<int32_t>(g->nextBestTried.size());
    if (g->engineTries >= g->LegalMoveCount()) return 0;
    // Each is excluded as the engine records it: made.
    VideCoupsExclus();
    for (Coup m : g->nextBestTried) {
        if (!JoueCoup(&m)) continue;
        AjouteCoupExclu();
        DejoueCoup(&m);
    }
    // Only a fresh search leaves the excluded moves out of its root: one
    // continued after a ponder hit would play the old move again.
    ProfondeurIteration = -1;
    return 1;
}

void PostEngineRequest(int code, int parameter) {
    CControleur& c = Controleur();
    if (c.state >= CS_SEARCH && c.state <= CS_MATE) {
        g_pendingRequests[c.state - 1].code = static_cast<uint8_t>(code);
        g_pendingRequests[c.state - 1].parameter = parameter;
    }
    ArretRecherche = 1;
}

void CControleur::LaunchProgram(const std::string& fileName) {
    // Programs are taken from beside the game only, never from a data folder.
    const std::string path = pm::siblingProgram(fileName.substr(0, fileName.rfind('.')));
    if (path.empty()) return;
    pm::IFrameHost* f = pm::host().frame;
    if (!f || !f->startProgram(path)) return;
    computedGame = -1;
    if (f->exists()) f->destroyFrame();
    f->postQuit();
    g_quit = 1;
    state = CS_IDLE;
}

void CControleur::ExitToMenu() {
    RemoveGame(computedGame);
    state = CS_IDLE;
    pm::IFrameHost* f = pm::host().frame;
    if (f && f->exists()) f->quitToMainMenu();
    g_analysisLoop = 0;
    g_quit = 1;
    if (f) f->postQuit();
}
