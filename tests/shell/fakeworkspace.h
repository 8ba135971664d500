/*
 * Lets tests drive code written against IBoardWorkspace with no real windows or game records.
 * Calls that create, open, attach or delete change the public tables, and the questions about
 * slots and counts read those same tables, so a later answer reflects earlier calls. A test fills
 * the fields beforehand and afterwards compares them or the lines in calls. Not every method
 * leaves a line: createGame, loadGameText and applyGameInfos do not.
 */
#pragma once
// A workspace of games and boards kept as plain tables, recording what the
// frame asks of it.
#include <map>
#include <string>
#include <vector>

#include "shell/workspace.h"

namespace pm::testing {

class FakeWorkspace : public IBoardWorkspace {
public:
    std::map<int, std::string> games;              // slot -> PGN
    std::vector<SessionBoard> boards2D, boards3D;  // open windows
    std::vector<SessionPgnGame> stored;            // what the session file "holds"
    std::vector<std::string> calls;
    // These limits are switches and not counters: nothing here lowers them. A test sets one to 0
    // to make the matching search for a free slot fail with -1.
    int boardSlotsLeft = 40;
    int gameSlotsLeft = 20;
    bool current = true;

    bool hasGame(int slot) const override { return games.count(slot) > 0; }
    GameInfos gameInfos(int) const override { return {}; }
    // at() throws for a slot without a game, so hasGame has to be true first.
    std::string sessionPgn(int slot) const override { return games.at(slot); }
    std::vector<SessionBoard> boards(bool threeD) const override { return threeD ? boards3D : boards2D; }
    std::vector<SessionPgnGame> readSessionPgn(const std::string&) override { return stored; }
    bool createGame(int slot) override {
        // The text differs from the "new" of newGameRecord, so a test can tell which way a game
        // came into being.
        games[slot] = "restored";
        return true;
    }
    void loadGameText(int, const SessionPgnGame&) override {}
    bool boardSlotFree(bool threeD, int slot) const override {
        for (const SessionBoard& b : threeD ? boards3D : boards2D)
            if (b.slot == slot) return false;
        return true;
    }
    int freeBoardSlot(bool threeD) const override {
        if (boardSlotsLeft <= 0) return -1;
        // The lowest free slot from 0 to 39 wins, and 2D and 3D boards are numbered independently.
        for (int s = 0; s < 40; ++s)
            if (boardSlotFree(threeD, s)) return s;
        return -1;
    }
    bool openBoard(bool threeD, const SessionBoard& b) override {
        (threeD ? boards3D : boards2D).push_back(b);
        calls.push_back(std::string(threeD ? "open 3D " : "open 2D ") + std::to_string(b.slot));
        return true;
    }
    void applyGameInfos(int, const GameInfos&) override {}
    bool allow3D() const override { return true; }

    bool canCreateBoards(bool) const override { return true; }
    int freeGameSlot() const override {
        if (gameSlotsLeft <= 0) return -1;
        // Game slots run from 1 to 20, so 0 is not handed out.
        for (int g = 1; g <= 20; ++g)
            if (!games.count(g)) return g;
        return -1;
    }
    bool createBoardWindow(bool threeD, int slot, const std::string& a, const std::string& b, int n) override {
        // The line reads like "window 2D 3 [a|b] 1", with both strings and the number as passed.
        calls.push_back(std::string(threeD ? "window 3D " : "window 2D ") + std::to_string(slot) + " [" + a + "|" + b +
                        "] " + std::to_string(n));
        // Only the slot is filled in; the game follows with attachBoard.
        SessionBoard sb;
        sb.slot = slot;
        (threeD ? boards3D : boards2D).push_back(sb);
        return true;
    }
    void deleteBoardWindow(bool threeD, int slot) override {
        calls.push_back(std::string(threeD ? "delete 3D " : "delete 2D ") + std::to_string(slot));
        auto& v = threeD ? boards3D : boards2D;
        // A slot that is not open removes nothing, but the call is recorded all the same.
        std::erase_if(v, [slot](const SessionBoard& b) { return b.slot == slot; });
    }
    bool newGameRecord(int game) override {
        games[game] = "new";
        calls.push_back("game " + std::to_string(game));
        return true;
    }
    void attachBoard(bool threeD, int slot, int game, int setIndex) override {
        // An unknown slot changes no board, and setIndex appears only in the recorded line.
        for (SessionBoard& b : threeD ? boards3D : boards2D)
            if (b.slot == slot) b.game = game;
        calls.push_back(std::string(threeD ? "attach 3D " : "attach 2D ") + std::to_string(slot) + " game " +
                        std::to_string(game) + " set " + std::to_string(setIndex));
    }
    int countBoards(bool threeD) const override { return static_cast<int>((threeD ? boards3D : boards2D).size()); }
    bool hasCurrentGame() const override { return current; }
    void tickClocks() override { calls.push_back("tick"); }
    void deleteAllBoardsAndGames() override {
        // The tables are emptied but calls is kept, so the history survives.
        calls.push_back("delete all");
        boards2D.clear();
        boards3D.clear();
        games.clear();
    }
    void retitleBoards() override { calls.push_back("retitle"); }

    // Compares whole lines, so the text must match exactly; it says nothing of order or number.
    bool called(const std::string& c) const {
        for (const std::string& s : calls)
            if (s == c) return true;
        return false;
    }
};

} // namespace pm::testing
