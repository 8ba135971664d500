/*
 * Checks the workspace that keeps its games in the global slot table. Board windows and the PGN
 * text of a session come from replaceable functions, which the tests fill in where they need them.
 * The last test saves a session, deletes all games and restores it through those functions.
 */
#include "shell/gamemodelworkspace.h"

#include <gtest/gtest.h>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/profileops.h"
#include "shell/settings.h"
#include "shelltestenv.h"

namespace {

class GameModel : public pm::testing::ConfigDirTest {
protected:
    void SetUp() override {
        ConfigDirTest::SetUp();
        ResetRegistries();
    }
    // The games are deleted before the registries are reset. The replaced functions are global and
    // capture locals of the tests, so they are cleared for the next one.
    void TearDown() override {
        workspace.deleteAllBoardsAndGames();
        pm::sessionPgnOps() = {};
        pm::boardWindowOps(false) = {};
        ResetRegistries();
        ConfigDirTest::TearDown();
    }
    pm::GameModelWorkspace workspace;
};

TEST_F(GameModel, GamesLiveInTheSlotTableWithTheirDefaults) {
    EXPECT_EQ(workspace.freeGameSlot(), 1);
    ASSERT_TRUE(workspace.newGameRecord(1));
    ASSERT_TRUE(workspace.createGame(3));
    EXPECT_TRUE(workspace.hasGame(1));
    EXPECT_FALSE(workspace.hasGame(2));
    EXPECT_FALSE(workspace.hasGame(0));
    // Slots outside the table, such as 0 and 21, are refused and not created.
    EXPECT_FALSE(workspace.createGame(21));
    // Slots 1 and 3 are taken, so the lowest free one is the gap at 2.
    EXPECT_EQ(workspace.freeGameSlot(), 2);
    EXPECT_EQ(g_games[1]->playerType[0], PT_HUMAN);
    EXPECT_EQ(g_games[1]->playerType[1], PT_COMPUTER);
    workspace.tickClocks();
    workspace.deleteAllBoardsAndGames();
    EXPECT_EQ(CountGames(), 0);
}

TEST_F(GameModel, WithoutBoardCodeNoWindowIsMadeOrCounted) {
    // Without a create function no window can be made, though slot 0 still counts as free. Slot 40
    // is out of range and so is not free.
    EXPECT_FALSE(workspace.canCreateBoards(false));
    EXPECT_FALSE(workspace.createBoardWindow(false, 0, "", "", 1));
    EXPECT_EQ(workspace.countBoards(false), 0);
    EXPECT_TRUE(workspace.boardSlotFree(false, 0));
    EXPECT_FALSE(workspace.boardSlotFree(false, 40));
    int made = -1;
    pm::boardWindowOps(false).create = [&](int slot, const std::string&, const std::string&, int) {
        made = slot;
        return true;
    };
    EXPECT_TRUE(workspace.canCreateBoards(false));
    EXPECT_TRUE(workspace.createBoardWindow(false, 5, "", "", 1));
    EXPECT_EQ(made, 5);
}

TEST_F(GameModel, OpenGamesAreSavedAndComeBackIntoTheirRecords) {
    workspace.newGameRecord(2);
    workspace.newGameRecord(4);
    // These values are not part of the PGN text, so they can only come back through the saved game
    // record.
    g_games[4]->clock.SetTime(0, 61000);
    g_games[4]->position.ProfondeurMax = 7;
    pm::sessionPgnOps().write = [](int g) { return "[Game \"" + std::to_string(g) + "\"]\r\n\r\n*\r\n"; };
    LoadSettings("");
    pm::SaveGameInfos(workspace, "pm200def.env");
    // An empty line between the games, as in every PGN file.
    EXPECT_EQ(slurp(OpenGamesPgnPath("pm200def.env")), "[Game \"2\"]\r\n\r\n*\r\n\r\n[Game \"4\"]\r\n\r\n*\r\n");

    workspace.deleteAllBoardsAndGames();
    std::vector<int> loaded;
    pm::sessionPgnOps().read = [](const std::string&) {
        return std::vector<pm::SessionPgnGame>{{"first"}, {"second"}};
    };
    pm::sessionPgnOps().load = [&](int g, const pm::SessionPgnGame&) { loaded.push_back(g); };
    EXPECT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 2);
    // Restored games fill the slots from 1 on, not their old ones: the game saved from slot 4 is
    // now in slot 2, with its clock of 61000 and its depth of 7.
    EXPECT_EQ(loaded, (std::vector<int>{1, 2}));
    ASSERT_TRUE(workspace.hasGame(2));
    EXPECT_EQ(g_games[2]->clock.GetTime(0), 61000u);
    EXPECT_EQ(g_games[2]->position.ProfondeurMax, 7);
}

} // namespace
