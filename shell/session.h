#pragma once
// The session of open games: every open game with its board windows written
// into a settings file and its PGN sibling, and the same re-created later.
#include <optional>
#include <string>
#include <vector>

#include "gamestate/pgnheader.h"
#include "platform/ui/windowplacement.h"
#include "shell/gameinfos.h"

namespace pm {

inline constexpr int kMaxGames = 20;
inline constexpr int kMaxBoards = 40;

// One open board window as the session saves and restores it.
struct SessionBoard {
    int slot = -1;
    int game = -1;
    bool turned = false;
    std::string boardFile, piecesFile;
    std::optional<ui::WindowPlacement> placement;
    std::vector<uint8_t> sceneRecord; // 3D windows: their saved view, else empty
};

// One game of the open-games PGN file as the reader gives it.
struct SessionPgnGame {
    std::string text;     // its movetext
    PgnHeader header{};   // its tags
    PgnTagList tags{};    // every tag whole, as the file holds it
};

// The games and windows the session works on; the game model and the board
// windows implement it, tests fake it.
class ISessionHost {
public:
    virtual ~ISessionHost() = default;

    // Saving.
    virtual bool hasGame(int slot) const = 0;
    // The record filled from the game, window lists left empty.
    virtual GameInfos gameInfos(int slot) const = 0;
    // The game as complete PGN (all tags, the engine-settings comment).
    virtual std::string sessionPgn(int slot) const = 0;
    // The open windows of a kind, in ascending slot order.
    virtual std::vector<SessionBoard> boards(bool threeD) const = 0;

    // Restoring.
    virtual std::vector<SessionPgnGame> readSessionPgn(const std::string& path) = 0;
    // A new game in the slot, reset; false when it cannot be made.
    virtual bool createGame(int slot) = 0;
    // Plays the stored game into the slot: its FEN, moves, tags and current move.
    virtual void loadGameText(int slot, const SessionPgnGame& game) = 0;
    virtual bool boardSlotFree(bool threeD, int slot) const = 0;
    virtual int freeBoardSlot(bool threeD) const = 0;
    virtual bool openBoard(bool threeD, const SessionBoard& board) = 0;
    // Copies the record into the game, re-applies a custom level and sets the clock.
    virtual void applyGameInfos(int slot, const GameInfos& infos) = 0;
    // Whether 3D windows may open now (Ctrl, "Enable 3D", Shift, colour depth).
    virtual bool allow3D() const = 0;
};

// Writes every open game, its windows and the open-games PGN file into a
// settings file.
void SaveGameInfos(ISessionHost& host, const std::string& file);
// Re-creates the games and windows recorded in a settings file; returns the
// number of games restored.
int RestoreSession(ISessionHost& host, const std::string& file);

} // namespace pm
