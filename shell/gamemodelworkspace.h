#pragma once
// The workspace over the game model's registries: games are the records of
// the game slot table; board windows are reached through what each kind of
// board window installs (its operations below), so the shell needs no board
// code of its own. The open-games PGN text comes from the PGN code the same way.
#include <functional>
#include <optional>

#include "shell/workspace.h"

namespace pm {

// What a kind of board window (2D or 3D) does for the shell.
struct BoardWindowOps {
    // A new window in a free slot: 2D board and pieces files and set index,
    // 3D piece set, board and design type.
    std::function<bool(int slot, const std::string& first, const std::string& second, int setOrDesign)> create;
    // Whether create may succeed at all in this program; unset: it may.
    std::function<bool()> available;
    std::function<void(int slot)> destroy;
    // Its game, fitting, title, showing and activation.
    std::function<void(int slot, int game, int setIndex)> attach;
    // The window in a slot as the session saves it.
    std::function<std::optional<SessionBoard>(int slot)> describe;
    // A window re-created from the session.
    std::function<bool(const SessionBoard& board)> open;
    // The window's picture to the clipboard (File > Copy).
    std::function<void(int slot)> copyToClipboard;
    // The window's position editor: entered, and whether it is open.
    std::function<void(int slot)> enterPositionSetup;
    std::function<bool(int slot)> inPositionSetup;
};
BoardWindowOps& boardWindowOps(bool threeD);

// The PGN side of the session.
struct SessionPgnOps {
    std::function<std::string(int game)> write;
    std::function<std::vector<SessionPgnGame>(const std::string& path)> read;
    // The FEN, moves, tags and current move of a stored game into a slot.
    std::function<void(int game, const SessionPgnGame& stored)> load;
};
SessionPgnOps& sessionPgnOps();

// Whether 3D windows may open now: Ctrl held or "Enable 3D", Shift not held,
// and a screen of 8 bits or more.
bool ThreeDWindowsAllowed();

class GameModelWorkspace : public IBoardWorkspace {
public:
    bool hasGame(int slot) const override;
    GameInfos gameInfos(int slot) const override;
    std::string sessionPgn(int slot) const override;
    std::vector<SessionBoard> boards(bool threeD) const override;
    std::vector<SessionPgnGame> readSessionPgn(const std::string& path) override;
    bool createGame(int slot) override;
    void loadGameText(int slot, const SessionPgnGame& game) override;
    bool boardSlotFree(bool threeD, int slot) const override;
    int freeBoardSlot(bool threeD) const override;
    bool openBoard(bool threeD, const SessionBoard& board) override;
    void applyGameInfos(int slot, const GameInfos& infos) override;
    bool allow3D() const override { return ThreeDWindowsAllowed(); }

    bool canCreateBoards(bool threeD) const override;
    int freeGameSlot() const override;
    bool createBoardWindow(bool threeD, int slot, const std::string& first, const std::string& second,
                           int setOrDesign) override;
    void deleteBoardWindow(bool threeD, int slot) override;
    bool newGameRecord(int game) override;
    void attachBoard(bool threeD, int slot, int game, int setIndex) override;
    int countBoards(bool threeD) const override;
    bool hasCurrentGame() const override;
    void tickClocks() override;
    void deleteAllBoardsAndGames() override;
    void retitleBoards() override;
};

} // namespace pm
