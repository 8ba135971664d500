/*
 * Stands in for the game and the shell behind a board window, so tests can set a position and see
 * what the window asks for. Plain public fields feed the answers of the interface, while moves,
 * requests and sounds are recorded in log and sounds. BoardTestScope installs such a host for one
 * test together with the data roots and the faked screen.
 */
#pragma once
// A game of 64 squares and a recording shell for board-window tests.
#include "board2d/boardwindowhost.h"
#include "board2d/cechiquierwindow.h"
#include "platform/fs/datafilesearch.h"

#include <set>
#include <string>
#include <vector>

class FakeBoardHost : public IBoardWindowHost {
public:
    FakeBoardHost() { setStartPosition(); }
    void setStartPosition();
    void clearBoard() { for (int& c : board) c = 0; }
    // Squares are stored file by file, so neighbours in the array are ranks: e1 is 4 * 8 + 0 = 32
    // and e2 is 33.
    int& at(int file, int rank) { return board[file * 8 + rank]; }

    // 0 is an empty square, 1 to 6 are White's pieces and the same codes plus 16 are Black's, so a
    // pawn is 1 or 17.
    int board[64] = {};
    int game = 1;
    bool white = true;
    bool mayMove = true;
    // Takes effect only when window is set as well. The move is still logged first, then the
    // window is told to take it back.
    bool refuseMoves = false;
    CEchiquierWindow* window = nullptr; // the window a refused move goes back to
    BoardDesignSettings design;
    int poll = 50000;
    int computing = -1;
    int windowsOfGame = 1;
    // A lastFrom of 0 means that no move has been played, so a test must set a nonzero start
    // square to have a last move reported.
    int lastFrom = 0, lastTo = 0;
    std::vector<std::string> log;
    std::vector<int> sounds;

    // Only this check looks at the game number. The calls for pieces, turn and names ignore it and
    // answer for the one position held here.
    bool gameExists(int g) override { return g == game; }
    int pieceAt(int, int f, int r) override { return board[f * 8 + r]; }
    void setPieceAt(int, int f, int r, int code) override { board[f * 8 + r] = code; }
    bool whiteToMove(int) override { return white; }
    bool userMayMove(int) override { return mayMove; }
    bool networkTurnBlocked() override { return false; }
    // Any move of a piece to an empty square or onto the other side's piece.
    bool isLegalMove(int, int ff, int fr, int tf, int tr) override;
    void onUserMove(int, int ff, int fr, int tf, int tr, int slot) override;
    bool lastMove(int, int& from, int& to) override {
        from = lastFrom, to = lastTo;
        return lastFrom != 0;
    }
    std::string whiteName(int) override { return "Anna"; }
    std::string blackName(int) override { return "Pellomar II"; }
    bool bothHuman(int) override { return false; }
    std::string levelName(int) override { return "Level 3"; }
    std::string currentMoveText(int) override { return {}; }
    int lastScore(int) override { return score; }
    int score = 25;
    int gameBeingComputed() override { return computing; }
    void postEngineRequest(int code, int parameter) override {
        log.push_back("request " + std::to_string(code) + " " + std::to_string(parameter));
    }
    int countGameWindows(int) override { return windowsOfGame; }
    void activateBoard(CEchiquierWindow*) override { log.push_back("activate"); }
    void boardUnregistered(CEchiquierWindow* w, int g, bool) override {
        log.push_back("unregistered " + std::to_string(w->GetSlot()) + " game " + std::to_string(g));
    }
    bool isCurrentBoard(const CEchiquierWindow*) override { return false; }
    BoardDesignSettings designSettings() override { return design; }
    std::string defaultBoardFile() override { return {}; }
    std::string defaultPiecesFile() override { return {}; }
    bool monitorMode() override { return false; }
    std::string text(int row) override { return "row" + std::to_string(row); }
    std::string localizePieceLetter(const std::string& t) override { return t; }
    void playSoundEffect(int id) override { sounds.push_back(id); }
    int pollInterval() override { return poll; }
    void setPollInterval(int nodes) override { poll = nodes; }
    void refreshCapturedPieces() override {}
    void redrawClocksAndThinking() override {}
    // Both waits return at once, so animated moves do not slow the tests down.
    void waitFramePacing() override {}
    void waitMilliseconds(int) override {}
};

// For the life of a test: the generated share folder as install root, a
// true-colour screen of the given width and the host installed.
class BoardTestScope {
public:
    // The old roots are copied in the initialiser, before the body overwrites them. The host is
    // kept by pointer and must outlive this object, so declare it first.
    BoardTestScope(IBoardWindowHost& host, int screenWidth = 1280) : saved_(pm::dataRoots()) {
        pm::dataRoots() = {PM_SHARE_DIR, "", "", "", std::string(PM_SHARE_DIR) + "/mbox"};
        pm::gdi::setScreenOverride(32, screenWidth);
        installBoardHost(&host);
    }
    ~BoardTestScope() {
        // The host is withdrawn first, while the object it points to still exists.
        installBoardHost(nullptr);
        pm::gdi::clearScreenOverride();
        pm::dataRoots() = saved_;
    }

private:
    pm::DataRoots saved_;
};
