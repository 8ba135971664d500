/*
 * Answers the 2D board windows' questions and carries out their requests for a game named by its
 * number. Board contents, moves, engine requests and window bookkeeping come in through the
 * interface's overrides, while the shell's own knowledge is held as a set of callable hooks inside
 * the host. The hooks can be handed over at construction or filled in later through the accessor,
 * so they must be in place before a call that needs them.
 */
#pragma once
// The board windows' host over the game records, the registries and the
// controller. What only the shell knows (the "Design" settings, texts, the
// tool windows and the frame pacing) comes through hooks the shell fills.
#include "board2d/boardwindowhost.h"

#include <functional>

// A hook left unset is an empty std::function, and calling one throws std::bad_function_call, so
// test it before use.
struct BoardShellHooks {
    std::function<BoardDesignSettings()> designSettings;
    std::function<std::string()> defaultBoardFile, defaultPiecesFile;
    std::function<std::string(int row)> text;
    std::function<void()> refreshCapturedPieces, redrawClocksAndThinking, waitFramePacing;
};

class PartieBoardHost : public IBoardWindowHost {
public:
    explicit PartieBoardHost(BoardShellHooks hooks = {}) : hooks_(std::move(hooks)) {}
    // Gives the host's own hooks, not a copy: an assignment through it changes what the host
    // holds, and the reference is valid while the host lives.
    BoardShellHooks& hooks() { return hooks_; }

    bool gameExists(int game) override;
    int pieceAt(int game, int file, int rank) override;
    void setPieceAt(int game, int file, int rank, int code) override;
    bool whiteToMove(int game) override;
    bool userMayMove(int game) override;
    void holdUserMoves(int game) override;
    void updateUserTurn(int game) override;
    bool networkTurnBlocked() override;
    bool isLegalMove(int game, int fromFile, int fromRank, int toFile, int toRank) override;
    void onUserMove(int game, int fromFile, int fromRank, int toFile, int toRank, int windowSlot) override;
    // The squares come back as single numbers through the references, unlike the file and rank
    // pairs used elsewhere in this interface.
    bool lastMove(int game, int& fromSquare, int& toSquare) override;
    std::string whiteName(int game) override;
    std::string blackName(int game) override;
    bool bothHuman(int game) override;
    std::string levelName(int game) override;
    std::string currentMoveText(int game) override;
    int lastScore(int game) override;
    int gameBeingComputed() override;
    void postEngineRequest(int code, int parameter) override;
    int countGameWindows(int game) override;
    void activateBoard(CEchiquierWindow* window) override;
    void boardUnregistered(CEchiquierWindow* window, int game, bool wasCurrent) override;
    bool isCurrentBoard(const CEchiquierWindow* window) override;
    BoardDesignSettings designSettings() override;
    std::string defaultBoardFile() override;
    std::string defaultPiecesFile() override;
    bool monitorMode() override;
    std::string text(int row) override;
    std::string localizePieceLetter(const std::string& moveText) override;
    void playSoundEffect(int id) override;
    int pollInterval() override;
    void setPollInterval(int nodes) override;
    void refreshCapturedPieces() override;
    void redrawClocksAndThinking() override;
    void waitFramePacing() override;
    void waitMilliseconds(int ms) override;

private:
    BoardShellHooks hooks_;
};
