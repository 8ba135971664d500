#include "shell/sessionpgnio.h"

#include <gtest/gtest.h>

#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/gamemodelworkspace.h"
#include "shell/profileops.h"
#include "shell/settings.h"
#include "shelltestenv.h"
#include "tests/support/fakehost.h"

namespace {

class SessionPgn : public pm::testing::ConfigDirTest {
protected:
    void SetUp() override {
        ConfigDirTest::SetUp();
        Controleur().Reset();
        ResetRegistries();
        pm::installSessionPgnIo();
    }
    void TearDown() override {
        ResetRegistries();
        Controleur().Reset();
        pm::sessionPgnOps() = {};
        ConfigDirTest::TearDown();
    }
    pm::testing::FakeHost host;
    pm::GameModelWorkspace workspace;
};

TEST_F(SessionPgn, OpenGamesComeBackWithTheirMovesTagsAndCurrentMove) {
    workspace.newGameRecord(1);
    workspace.newGameRecord(3);
    char moves[] = "1. e4 e5 2. Nf3 Nc6 *";
    g_games[3]->ParseMoveText(moves);
    SetPgnField(g_games[3]->header.White, "Kowalski, Jan");
    SetPgnField(g_games[3]->header.Event, "Mistrzostwa klubu");
    g_games[3]->GoToPath("3", 1);
    std::string path;
    g_games[3]->FormatMovePath(path);
    ASSERT_EQ(path, "3");
    LoadSettings("");
    pm::SaveGameInfos(workspace, "pm200def.env");

    workspace.deleteAllBoardsAndGames();
    ASSERT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 2);
    ASSERT_TRUE(IsGame(2));
    CPartie& g = *g_games[2];
    EXPECT_STREQ(g.header.White, "Kowalski, Jan");
    EXPECT_STREQ(g.header.Event, "Mistrzostwa klubu");
    std::string restoredPath;
    g.FormatMovePath(restoredPath);
    EXPECT_EQ(restoredPath, "3");
    ASSERT_NE(g.treeRoot, nullptr);
    EXPECT_EQ(g_games[1]->treeRoot, nullptr);
}

TEST_F(SessionPgn, AnUnreadableFileRestoresNothing) {
    writeFile(OpenGamesPgnPath("pm200def.env"), "");
    EXPECT_TRUE(pm::ReadSessionGames(OpenGamesPgnPath("pm200def.env")).empty());
    EXPECT_TRUE(pm::ReadSessionGames(path("missing.PGN")).empty());
    EXPECT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 0);
}

} // namespace

namespace {

// Each player keeps his own rating, through a swap of sides and over a
// restart: the rating goes with the name.
TEST_F(SessionPgn, EachPlayerKeepsHisOwnRatingOverARestart) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "engine plays White" : "engine plays Black");
        ResetRegistries();
        workspace.newGameRecord(1);
        CPartie& g = *g_games[1];
        const std::string person = g.header.White, engine = g.header.Black;
        const std::string personElo = g.header.WhiteElo, engineElo = g.header.BlackElo;
        ASSERT_NE(personElo, engineElo);
        if (swapped) {
            g.playerType[0] = PT_HUMAN;
            g.playerType[1] = PT_HUMAN; // nobody to move for: the swap plays nothing
            g.SwapSides();
        }
        LoadSettings("");
        pm::SaveGameInfos(workspace, "pm200def.env");
        workspace.deleteAllBoardsAndGames();
        ASSERT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 1);
        const CPartie& r = *g_games[1];
        EXPECT_EQ(r.header.White, swapped ? engine : person);
        EXPECT_EQ(r.header.Black, swapped ? person : engine);
        EXPECT_EQ(r.header.WhiteElo, swapped ? engineElo : personElo);
        EXPECT_EQ(r.header.BlackElo, swapped ? personElo : engineElo);
    }
}

} // namespace
