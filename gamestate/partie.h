#pragma once
// The record of one open game: the board the views draw, the game's engine
// position, its clock, players, level, move tree, PGN header, legal moves,
// thinking texts, captured pieces and opening name. A game lives in a slot
// of g_games; windows, files and the network name it by that number.
#include "gamestate/chessclock.h"
#include "gamestate/movenode.h"
#include "gamestate/pgnheader.h"
#include "motlib/positionrecord.h"

#include <cstdint>
#include <string>
#include <vector>

enum PlayerType : uint8_t { PT_HUMAN = 1, PT_COMPUTER = 2, PT_NETWORK = 3 };

constexpr int kLegalMoveSlots = 150;
constexpr int kHistoryLines = 30;
constexpr int kDefaultLevel = 7;
constexpr int kMateSearchLevel = 100;
constexpr int kSelectiveMateLevel = 101;
// Game status of a game lost on time (after the engine's status codes).
constexpr int kLostOnTime = 6;

class CPartie {
public:
    explicit CPartie(int gameNumber);
    ~CPartie();
    CPartie(const CPartie&) = delete;
    CPartie& operator=(const CPartie&) = delete;

    // Record, start position and conversions.
    // reading: a game read from a file comes next, which writes the header's
    // tags and lists the legal moves; the header is only emptied, and the
    // start position's moves are not copied in. A reading that may set a level
    // of its own applies the game's level itself: true when it is left to it.
    bool NewGame(bool reading = false);
    void RestartGame();
    void CopyFrom(const CPartie& source);
    void SetStartPosition();
    int IsStartPosition() const;
    void BoardToPosition();
    void PositionToBoard();
    void EngineBoardToBoard();
    int FindLegalMove(int fromFile, int fromRank, int toFile, int toRank) const;
    // The moves of the position, listed on first use after a change that left
    // them out of date; a game read from a file has their texts written only
    // when WriteLegalMoveTexts is first asked for them.
    const LegalMove* LegalMoves() const {
        if (legalMovesOutOfDate_) listLegalMoves();
        return legalMoves_;
    }
    int LegalMoveCount() const {
        if (legalMovesOutOfDate_) listLegalMoves();
        return legalMoveCount_;
    }
    // Lists them from the engine, which holds this game's position.
    void ListLegalMovesFromEngine(bool texts = true);
    // position changed: they are listed when next asked for.
    void SetLegalMovesOutOfDate() { legalMovesOutOfDate_ = true; }
    // The moves of no position, until something lists them.
    void ClearLegalMoves() {
        legalMoveCount_ = 0;
        legalMovesOutOfDate_ = false;
    }
    // Writes the texts of the legal moves when they were listed without them.
    void WriteLegalMoveTexts() const;
    void ResetSearchStats();
    void CountBookMove();
    void ClearThinkingHistory();
    void SetSourceText(const char* text);
    void FreeSourceText() { sourceText.clear(); }
    void AddCapturedPiece(int pieceCode);
    void RemoveCapturedPiece(int pieceCode);
    void ClearCapturedPieces();
    int SideToMove() const { return position.Trait & 1; }

    // Move tree.
    void AddMove(MoveNode* node, const Coup& move);
    // text: the move's algebraic text when the caller has it already; the
    // node takes it over, leaving the caller's string unspecified.
    MoveNode* InsertMove(MoveNode* node, const Coup& move, int mainLine, int reuseMain,
                         std::string* text = nullptr);
    // The same for a new node whose move and text the caller wrote: the tree
    // takes it over, or frees it when a node of the same text stands there.
    MoveNode* InsertNode(MoveNode* node, MoveNode* fresh, int mainLine, int reuseMain);
    static void FreeTree(MoveNode* node);
    // Frees a subtree of this game's tree; an analysis that starts inside it
    // loses its start, so that its report reads no freed move.
    void DropSubtree(MoveNode* node);
    void ClearMoveTree();
    void CopySubtree(const MoveNode* source, MoveNode* copy, const MoveNode* sourceCurrent);
    void SetComment(MoveNode* node, const std::string& text);
    void TakeCommentFromWindow(MoveNode* node);
    void ClearGameComment();
    void FormatMovePath(std::string& out) const;
    // standingState: EtatPartie of the position the game stands on, when the
    // caller has it (a reading that has just ended there), else -1.
    void GoToPath(const std::string& path, int redraw, int standingState = -1);
    void SelectAlternative(int number, int bracket);
    // True when the path names a node of this tree, every variation number
    // and count in range.
    bool IsValidPath(const std::string& path) const;

    // Playing a move.
    void OnUserMove(int fromFile, int fromRank, int toFile, int toRank, int windowSlot, int windowKind);
    void ApplyUserMoveEffects(const Coup& move);
    void ApplyMoveToViews(const Coup& move, int handOver, int show);
    void CheckGameEnd(int showDialog);
    void SendMoveToPeer(const Coup& move);
    void MovePieceOnViews(int fromFile, int fromRank, int toFile, int toRank);
    // Moves the piece in the board, sliding it on the views with its sound when shown.
    void SlidePiece(int fromFile, int fromRank, int toFile, int toRank, int show);
    void ShowPieceOnViews(int pieceCode, int file, int rank);
    void EraseSquareOnViews(int file, int rank);
    void MarkLastMove(const Coup& move, int show);
    void EraseLastMoveMark();
    void ShowMoveTextInViews(const std::string& text);
    void UpdateWindowTitles();
    void RefreshListWindows();
    void RefreshThinkingWindow();
    void RefreshGameWindows();
    void QueueForEngine();
    // Declares a loss on time for the side whose flag fell; true when it did.
    bool CheckFlagFall();
    // The one-second timer: advances the clock and declares a flag fall.
    void OnClockTick();
    // The clock back at its control; it runs for the side to move only in a
    // game under way, so that nobody is charged before the first move.
    // boardState: EtatPartie() of the game's position when the caller has it
    // at hand, -1 to work it out.
    void RestartClock(int boardState = -1);
    // True when a move has been played and the game has not ended, neither by
    // its status nor on the board (a game loaded or stepped to its mate).
    bool UnderWay(int boardState = -1) const;

    // Navigation.
    void TakeBack(int show);
    void GoToStart(int rebuild3D = 1, int refresh = 1);
    void GoToPly(int plies, int refresh);
    void GoToEnd(int show, int refresh);
    void ReplayMove(int show, int choice);
    void ReplayMoves(int n, int refresh);
    void TakeBackMoves(int n, int show);
    void NextBestMove();
    void SwapSides();
    // boardState: EtatPartie of the position when the caller has it, else -1.
    void RefreshAfterNavigation(int refresh, int boardState = -1);
    void ResetHistoryCount();

    // Levels and time controls.
    void SetLevel(int level, int boardState = -1);
    void ReapplyLevel();
    void GetLevelName(std::string& out) const;
    void SetTimePerMove(int seconds, int full);
    void SetMovesInTime(int moves, int minutes, int full, int clearLater);
    void SetGameInTime(int minutes, int full, int seconds);
    void ApplyCustomLevel(int kind);
    void SyncEngineClock(int resetEngineClock);
    int IsTimeControlMove() const;
    int MovesToControl() const;

    // Players and defaults.
    void SetDefaultPlayers();
    PlayerType SideToMovePlayerType() const { return static_cast<PlayerType>(playerType[SideToMove()]); }
    void UpdateUserTurn();
    void ResetNetworkState();
    void SavePlayerSettings();
    void RestorePlayerSettings();
    void FillDefaultPgnHeader(PgnHeader& h);
    // The header of a game that has nothing from another: the players by
    // type, the Event and Site defaults, today's date, no result, no other tag.
    // Without defaults the header is empty: no tag, no name, result unknown.
    void StartFreshHeader(bool defaults = true);
    // The name the boards show for a side: the header's, or when the game
    // names nobody, its player's default name (the header is left alone).
    std::string ShownPlayerName(int side) const;

    void OnPlayersDialog();
    void FormatBoardText(std::string& out) const;
    // Defined with the PGN writer.
    void SaveGameAppend(const std::string& fileName);
    void SendGameToPeer();

    // Position setup.
    int ValidatePieceCounts() const;
    int PawnsOffBackRanks() const;
    int CanCastleWhiteQueenSide() const;
    int CanCastleWhiteKingSide() const;
    int CanCastleBlackQueenSide() const;
    int CanCastleBlackKingSide() const;
    void BackupBoard();
    void RestoreBoard();
    void ClearBoardTwoKings();
    void SetSideToMove(int side);
    void StartFromBoard();
    // 0 when no en-passant capture is legal; else 1 with its target square.
    int GetEnPassantSquare(int& file, int& rank) const;

    // Keyboard move entry.
    void OnMoveEntryChar(const char* text);
    // Empties the typed move and takes it out of the views' titles.
    void ClearTypedMove();

    // Hint, mate searches, whole-game analysis, showing a line.
    void ShowHint();
    void ShowHintMove(const Coup& move);
    void StartMateSearch();
    void StartSelectiveMateSearch();
    void StartAnalysisRun(int firstPly, int lastPly, int white, int black, int seconds, int report);
    void ReplayMoveString(char* line);
    void ReplayMoveToken(const char* move);

    // Movetext reading, defined with the PGN reader.
    void ParseMoveText(char* text);

    // Fields.
    int32_t gameNumber;
    int32_t board[8][8] = {};
    int8_t promotionChoice = 100;
    uint8_t startSide = 0;
    uint8_t mateSearchMarker = 255;
    int32_t mateDepth = 4;
    int32_t status = 0;
    int32_t lostOnTimeSide = -1; // side whose flag fell, with status kLostOnTime
    int32_t modified = 0;
    CChessClock clock;
    PositionRecord position{};
    int32_t plyAtEngineMove = 0;
    int32_t correctPredictions = 0;
    int32_t userMayMove = 1;
    uint8_t playerType[2] = {PT_HUMAN, PT_HUMAN};
    int32_t networkTurn = 0;
    int32_t peerConnected = 0;
    int32_t peerId = 0;
    std::string peerName;
    int32_t networkGameNumber = -1;
    int32_t ownPlayerCreated = 0;
    int32_t ownId = 0;
    std::string ownName;
    std::string sourceText;
    int16_t bookOn = 1;
    uint8_t bookMode = 1;
    int32_t bookMoves = 0;
    Coup lastMove{};
    Coup* lastMovePtr = nullptr;
    double statStartTick = 0, statCurrentTick = 0, statPreviousTick = 0;
    int32_t statNodes = 0, statNodesPerSecond = 0;
    Coup analysisFirstMove{};
    MoveNode* treeRoot = nullptr;
    MoveNode* currentNode = nullptr;
    uint8_t treeState = 2; // 2 at the start, 3 on the current node
    std::string gameComment;
    PgnHeader header{};
    // The tags of a game read from a file, whole, written back with it.
    PgnTagList fileTags;
    std::string lastThinkingLine;
    std::string lastThinkingTime;
    std::string thinkingHistory[kHistoryLines];
    int32_t historyNewest = 0;
    int32_t historyCount = 0;
    int32_t lastScore = 0;
    int32_t thinkingRefresh = 0;
    int16_t lastDepth = 0;
    std::string openingName;
    int32_t lastVariant = -1;
    std::string typedMove;
    int32_t engineTries = 0;
    // The engine's moves that next best has taken back at nextBestPly.
    std::vector<Coup> nextBestTried;
    int32_t nextBestPly = -2;
    int32_t queueMode = 1;
    // Whole-game analysis run.
    int32_t analysisSecondsPerMove = -1;
    int32_t analysisWhite = 0, analysisBlack = 0;
    int32_t analysisFirstPly = 0, analysisLastPly = 0, analysisMovesDone = 0;
    int32_t analysisReportFlag = 2;
    std::string analysisReportFile;
    MoveNode* analysisStartNode = nullptr;
    int32_t analysisParams[6] = {};
    int32_t captured[32] = {};
    int32_t capturedCount = 0;
    std::string pendingPath;
    int32_t level = kDefaultLevel;
    int16_t customTimeMode = 0;
    int32_t customTimeValue = 0;
    // Kept by SavePlayerSettings during a mate search or an analysis run.
    int32_t savedLevel = kDefaultLevel;
    uint8_t savedPlayerType[2] = {PT_HUMAN, PT_HUMAN};
    int16_t savedBookOn = 1;
    uint8_t savedBookPolicy = 1;
    int16_t savedSearchesWithoutBook = 0;
    int32_t savedUserMayMove = 1;
    int32_t spareBoard[64] = {};
    // Ply at which each side last received a period's time.
    int16_t controlGrantedPly[2] = {-2, -2};

private:
    void listLegalMoves() const;
    mutable int32_t legalMoveCount_ = 0;
    mutable bool legalMovesOutOfDate_ = false;
    mutable LegalMove legalMoves_[kLegalMoveSlots];
    void fillHeaderDefaults(PgnHeader& h) const;
    // The board array from the 64 squares of a 10x12 board.
    void boardFrom(const uint8_t* squares);
    MoveNode* NewNode(const Coup& move, std::string* text = nullptr);
    int AskVariationChoice();
    void ApplyLevelSettings(int lvl, bool resetClock);
    void SetFullStrength();
    void RedrawAfterJump();
    // The numbers of the current node's path, as FormatMovePath writes them.
    void movePathNumbers(std::vector<int>& numbers) const;
    // The depth of the node that a path's numbers name when the game stands
    // on it, else -1.
    int standingDepth(const std::vector<int>& path) const;
};

// Nodes per second of the last search, shared by the statistics window.
extern int32_t g_nodesPerSecond;

// Today as a PGN date, "%Y.%m.%d".
std::string TodayPgnDate();

// English name of a level (the localisation row), or null.
const char* LevelEnglishName(int level);

// The typed move shown after the title of each view of game g.
void ShowMoveEntryInTitles(int g, const std::string& text);

// Plays the legal move of game g whose localised text is text on the current
// board window; 1 when it was played on a 2D window.
int PlayMoveByText(int g, const std::string& text);

// Writes the report file of game g's finished whole-game analysis.
void WriteAnalysisReport(int g);

// Runs the destructor and frees the game when bit 0 of flags is set.
void DeletePartie(CPartie* game, int flags);
