#pragma once
// What a 2D board window needs of the game records, the controller, the
// settings and the shell around it. The running program installs an adapter
// over those; tests install a fake. With none installed the windows show no
// game and ignore the mouse.
#include <string>

class CEchiquierWindow;

// The "Design" switches that steer drawing and move entry.
struct BoardDesignSettings {
    bool animation = true;     // drag style and sliding moves; off: click style
    bool noviceMove = false;   // silhouettes on the legal targets
    bool liftPiece = true;     // "move": the dragged piece hangs by its base
    bool handCursor = true;
    bool synchro = false;      // sprite steps wait for the frame pacing
    bool indicatorMove = true; // last-move marks
};

class IBoardWindowHost {
public:
    virtual ~IBoardWindowHost() = default;

    // The game of a slot (1..20). Squares are file 0..7 (a..h), rank 0..7.
    virtual bool gameExists(int game) = 0;
    virtual int pieceAt(int game, int file, int rank) = 0;
    virtual void setPieceAt(int game, int file, int rank, int code) = 0;
    virtual bool whiteToMove(int game) = 0;
    // True when the local user may move in the game now.
    virtual bool userMayMove(int game) = 0;
    // Printing holds the user's moves, then lets the game decide again.
    virtual void holdUserMoves(int) {}
    virtual void updateUserTurn(int) {}
    // True when the current game has a network player and it is not our turn.
    virtual bool networkTurnBlocked() = 0;
    virtual bool isLegalMove(int game, int fromFile, int fromRank, int toFile, int toRank) = 0;
    // Hands a move shown on the window to the game record; a refused move
    // comes back through the window's UndoShownMove.
    virtual void onUserMove(int game, int fromFile, int fromRank, int toFile, int toRank, int windowSlot) = 0;
    // The last move in 10x12 squares; false when there is none.
    virtual bool lastMove(int game, int& fromSquare, int& toSquare) = 0;
    // Player names, the default header filled first when one is empty.
    virtual std::string whiteName(int game) = 0;
    virtual std::string blackName(int game) = 0;
    virtual bool bothHuman(int game) = 0;
    virtual std::string levelName(int game) = 0;
    // Text of the current move, empty when the game has none; the last score in hundredths.
    virtual std::string currentMoveText(int game) = 0;
    virtual int lastScore(int game) = 0;

    // Controller and registries.
    virtual int gameBeingComputed() = 0;
    virtual void postEngineRequest(int code, int parameter) = 0;
    virtual int countGameWindows(int game) = 0;
    // The window became active: current 2D board and current game, views refreshed.
    virtual void activateBoard(CEchiquierWindow* window) = 0;
    // The window left its slot: the game deleted when no window shows it,
    // another board activated, the game's windows enabled again.
    virtual void boardUnregistered(CEchiquierWindow* window, int game, bool wasCurrent) = 0;
    virtual bool isCurrentBoard(const CEchiquierWindow* window) = 0;

    // Settings, texts and the rest of the shell.
    virtual BoardDesignSettings designSettings() = 0;
    virtual std::string defaultBoardFile() = 0;
    virtual std::string defaultPiecesFile() = 0;
    virtual bool monitorMode() = 0;
    virtual std::string text(int row) = 0;
    // A move text with its leading English piece letter in the current language.
    virtual std::string localizePieceLetter(const std::string& moveText) = 0;
    virtual void playSoundEffect(int id) = 0;
    virtual int pollInterval() = 0;
    virtual void setPollInterval(int nodes) = 0;
    virtual void refreshCapturedPieces() = 0;
    virtual void redrawClocksAndThinking() = 0;
    // The frame pacing of sprite steps while "Synchro" is on.
    virtual void waitFramePacing() = 0;
    // Waits without handling events (the hint's pause).
    virtual void waitMilliseconds(int ms) = 0;
};

// The installed host; a host with no games when none is installed.
IBoardWindowHost& boardHost();
void installBoardHost(IBoardWindowHost* host);
