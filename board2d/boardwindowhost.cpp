/*
 * Decides which host the 2D board windows talk to. boardHost() returns the installed one, or a
 * built-in host without games, so callers get a valid reference and need no null check. The choice
 * is made at each call: a newly installed host serves the next call, while a reference kept from
 * before still points to the old one.
 */
#include "board2d/boardwindowhost.h"

#include <chrono>
#include <thread>

namespace {

// No games, default settings: windows draw their picture and nothing else.
class NullBoardHost : public IBoardWindowHost {
public:
    bool gameExists(int) override { return false; }
    int pieceAt(int, int, int) override { return 0; }
    void setPieceAt(int, int, int, int) override {}
    bool whiteToMove(int) override { return true; }
    bool userMayMove(int) override { return false; }
    bool networkTurnBlocked() override { return false; }
    bool isLegalMove(int, int, int, int, int) override { return false; }
    void onUserMove(int, int, int, int, int, int) override {}
    bool lastMove(int, int&, int&) override { return false; }
    std::string whiteName(int) override { return {}; }
    std::string blackName(int) override { return {}; }
    bool bothHuman(int) override { return true; }
    std::string levelName(int) override { return {}; }
    std::string currentMoveText(int) override { return {}; }
    int lastScore(int) override { return 0; }
    // Game slots start at 1, so -1 matches none of them.
    int gameBeingComputed() override { return -1; }
    void postEngineRequest(int, int) override {}
    int countGameWindows(int) override { return 0; }
    void activateBoard(CEchiquierWindow*) override {}
    void boardUnregistered(CEchiquierWindow*, int, bool) override {}
    bool isCurrentBoard(const CEchiquierWindow*) override { return false; }
    BoardDesignSettings designSettings() override { return {}; }
    std::string defaultBoardFile() override { return {}; }
    std::string defaultPiecesFile() override { return {}; }
    bool monitorMode() override { return false; }
    std::string text(int) override { return {}; }
    std::string localizePieceLetter(const std::string& moveText) override { return moveText; }
    void playSoundEffect(int) override {}
    // The interval is the one value this host remembers: what setPollInterval() stores is read
    // back here, starting at 50000.
    int pollInterval() override { return poll_; }
    void setPollInterval(int nodes) override { poll_ = nodes; }
    void refreshCapturedPieces() override {}
    void redrawClocksAndThinking() override {}
    void waitFramePacing() override {}
    // Really sleeps, unlike the empty methods around it, and blocks the calling thread for the
    // whole time.
    void waitMilliseconds(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    int poll_ = 50000;
};

NullBoardHost g_nullHost;
// Not owned: nothing here deletes it. Whoever installs a host must keep it alive while installed,
// and installing null before destroying it brings back the host without games.
IBoardWindowHost* g_host = nullptr;

} // namespace

IBoardWindowHost& boardHost() { return g_host ? *g_host : g_nullHost; }
void installBoardHost(IBoardWindowHost* host) { g_host = host; }
