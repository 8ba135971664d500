#pragma once
// The single controller that serialises all engine work of the program on its
// one thread: a ring of games waiting for the engine, the busy state, and one
// deferred request per busy state. Window handlers run nested inside a search
// (the engine's poll pumps events); one that concerns the computed game posts
// a request, which the handler of the busy state runs once the search returns.
#include "gamestate/movenode.h"
#include "motlib/positionrecord.h"

#include <cstdint>
#include <string>
#include <vector>

enum ControllerState : int32_t {
    CS_IDLE = 0,
    CS_SEARCH = 1,
    CS_PONDER = 2,
    CS_ANALYSE = 3,
    CS_MATE = 4,
    CS_HINT = 10,
};

enum EngineRequest : uint8_t {
    REQ_MOVE_NOW = 0,
    REQ_NEW_GAME = 1,
    REQ_EXIT = 2,
    REQ_QUIT = 3,
    REQ_STOP = 4,
    REQ_TAKE_BACK = 5,
    REQ_TAKE_BACK_ALL = 6,
    REQ_TAKE_BACK_N = 7,
    REQ_REPLAY = 8,
    REQ_REPLAY_ALL = 9,
    REQ_REPLAY_N = 10,
    REQ_GO_TO_MOVE = 11,
    REQ_SET_LEVEL = 12,
    REQ_LOAD_GAME = 20,
    REQ_SAVE_GAME = 21,
    REQ_COPY_PGN = 22,
    REQ_RUN_MENU = 31,
    REQ_RUN_TUTORIAL = 32,
    REQ_START_FROM_BOARD = 40,
    REQ_USER_MOVE = 42,
    REQ_PEER_MOVE = 44,
    REQ_ANALYSE_GAME = 50,
    REQ_STOP_GAME_ANALYSIS = 51,
    REQ_TOGGLE_MONITOR = 52,
    REQ_TOGGLE_PONDER = 53,
    REQ_SET_HASH_SIZE = 54,
    REQ_SWAP_SIDES = 55,
    REQ_SELECTIVE_MATE_SEARCH = 57,
    REQ_MATE_SEARCH = 58,
    REQ_GO_TO_PATH = 59,
    REQ_NEXT_BEST = 60,
    REQ_SET_SIDE_TO_MOVE = 61,
    REQ_COMPUTE = 62,
    REQ_LOAD_PREFERENCES = 63,
    REQ_CLOSE_BOARD = 99,
};

struct PendingRequest {
    uint8_t code = 0;
    int32_t parameter = 0;
};

constexpr int kRingSize = 21;
constexpr int kReapplyingLevel = -100; // computed game while a level is re-applied

extern PendingRequest g_pendingRequests[4];
extern Coup g_pendingUserMove;
extern Coup* g_pendingUserMovePtr;
extern int32_t g_quit;
extern int32_t g_pondering;
extern int32_t g_monitor;
extern int32_t g_analysisLoop;
extern int32_t g_clockHandling;

class CPartie;

class CControleur {
public:
    CControleur();
    virtual ~CControleur() = default;

    // Start-up.
    void InitEngineResources();
    void SetNodeBudgetFromCpu();
    void IndexVariantFile();
    // The start record, of its move history only the entries the engine takes
    // over with it: the others are never read.
    void CopyStartPosition(PositionRecord& dst) const;

    // Engine helpers.
    // Leaves the moves listed at ply 1, with the piece lists and check vectors current.
    // Without texts, the entries' texts are left empty for CPartie::WriteLegalMoveTexts.
    void ListLegalMoves(LegalMove* list, int32_t& count, bool texts = true);
    // The status of the engine's position (EtatPartie's codes), its piece lists
    // current, without listing all its moves: one legal move settles whether
    // the game goes on.
    static int PositionState();
    void RefreshLegalMoves(int g);
    void PlayMoveOnPosition(int g, int fromFile, int fromRank, int toFile, int toRank);
    int StartSearch(int callType);
    int GetSearchDepth() const;
    void LookupOpeningName(int g);

    // The ring.
    void QueueGame(int g);
    void RunGameQueue();
    // The engine work a command or a window handler starts runs once that
    // handler has returned to the event loop, never nested inside it.
    void ScheduleQueue();
    void StartPonderingSoon();
    void StartAnalysisSoon(int computeAfterwards);
    void ClearQueue() { count = writeIndex = readIndex = 0; }
    void RemoveGame(int g);
    int CountOccurrences(int g) const;
    void ResetNextBest();
    // taken: the engine's move just taken back.
    int ExcludeLastMove(const Coup& taken);
    void ConsumeEntry();

    // Request handlers, one per busy state.
    void HandleSearchRequest();
    void HandlePonderRequest();
    void HandleAnalysisRequest();
    void HandleMateSearchRequest();
    void LaunchProgram(const std::string& fileName);
    void ExitToMenu();

    // Engine operations.
    void PlayEngineMove();
    void SearchMove(Coup& out);
    void NoviceMove(Coup& move);
    void ApplyEngineMove(const Coup& move);
    void RunPondering();
    void RunPermanentAnalysis(int computeAfterwards);
    void AnalyseGameMoves();
    void RunMateLevel(int level);
    void MateSearch(Coup& out);
    void ProofNumberMateSearch(Coup& out);
    void AddHistoryLine();
    void FormatBestLine(std::string& out);
    void FormatPrincipalVariation(std::string& out);

    // The game the engine works on, or null.
    CPartie* Computed() const;
    bool Computes(int g) const { return g > 0 && computedGame == g; }

    // Clears the ring, the state, the requests and the opening-name index: the
    // state after construction.
    void Reset();

    int32_t displayOn = 1;
    int32_t state = CS_IDLE;
    int32_t computedGame = -1;
    LegalMove startMoves[20];
    int32_t startMoveCount = 0;
    PositionRecord templatePosition{};
    int32_t queueRunning = 0;
    int32_t ring[kRingSize];
    int32_t count = 0;
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
    // Opening names: byte offsets of the records of the names file.
    std::vector<int32_t> variantIndex;
    int32_t ecoRecordCount = -1;
    // True while a search runs: a nested search is refused.
    bool searching = false;
    // True while the permanent analysis loop runs: it is never entered twice.
    bool analysing = false;
    // True while a run of the ring waits for the event loop.
    bool queuePosted = false;

private:
    void HandleCommon(int stateSlot, int handlerState);
    void FinishHandler(int handlerState);
    void AddPendingUserMove(int handlerState, uint8_t code);
    void RunMateFinder(Coup& out, bool proofNumber);
    Coup RecordEngineMove(CPartie& game, Coup made);
};

// The controller of the program, built on first use.
CControleur& Controleur();

// Stores a request for the current busy state (any other state stores
// nothing) and stops the running engine work.
void PostEngineRequest(int code, int parameter);
