// After each command and each move the preferences and the open games are in
// the settings file, as a clean exit would leave them: a killed program loses
// neither a setting nor a game in progress.
#include "shell/sessioncheckpoint.h"

#include "gameframe.h"
#include "gamestate/sessionpgn.h"
#include "platform/core/atomicfile.h"
#include "platform/profile/profilefile.h"
#include "shell/profileops.h"
#include "shell/settings.h"

namespace {

class Checkpoint : public pm::testing::GameFrame {
protected:
    void SetUp() override {
        GameFrame::SetUp();
        pm::settings().saveBeforeExit = 1;
        g_autoSave = 0;
        pm::installSessionCheckpoint(*frame);
    }
    void TearDown() override {
        pm::waitForFileWrites();
        SetGamesChangedHandler({});
        GameFrame::TearDown();
    }
    std::string setting(const char* section, const char* key) {
        return pm::profile::getString(SettingsFilePath("pm200def.env"), section, key, "<none>");
    }
};

TEST_F(Checkpoint, ASettingAndAMoveAreWrittenAtOnce) {
    frame->commands().dispatch(ID_AUTO_SAVE);
    EXPECT_EQ(setting("Game", "Auto save"), "1") << "a changed setting, before any exit";

    workspace.games[1] = "[Event \"in progress\"]\r\n\r\n1. e4 *\r\n";
    CPartie& g = *g_games[1];
    g.playerType[1] = PT_HUMAN;
    g.board[4][3] = g.board[4][1];
    g.board[4][1] = 0;
    g.OnUserMove(4, 1, 4, 3, -1, 0);
    EXPECT_NE(setting("Game Infos", "Game 1"), "<none>");
    pm::waitForFileWrites();
    const std::string settingsFile = SettingsFilePath("pm200def.env"), pgnFile = OpenGamesPgnPath("pm200def.env");
    EXPECT_EQ(slurp(pgnFile), workspace.games[1]);
    EXPECT_FALSE(std::filesystem::exists(settingsFile + ".tmp"));
    // The worker's files are those a save on this thread writes.
    const std::string checkpointed = slurp(settingsFile);
    std::filesystem::remove(pgnFile);
    SaveSettings("");
    EXPECT_EQ(slurp(settingsFile), checkpointed);
    EXPECT_EQ(slurp(pgnFile), workspace.games[1]);

    // Without the exit's save nothing is written before the exit either.
    pm::settings().saveBeforeExit = 0;
    frame->commands().dispatch(ID_AUTO_SAVE);
    EXPECT_EQ(setting("Game", "Auto save"), "1");
}

TEST_F(Checkpoint, NestedCommandsWriteOnceTheOutermostReturns) {
    int writes = 0;
    pm::settingsHooks().saveGameInfos = [&](const std::string&) { ++writes; };
    frame->commands().on(1, [this] { frame->commands().dispatch(ID_AUTO_SAVE); });
    frame->commands().dispatch(1);
    EXPECT_EQ(writes, 1);
    // Nor while the frame closes: the exit's own save is the last.
    g_quit = 1;
    frame->commands().dispatch(ID_AUTO_SAVE);
    g_quit = 0;
    EXPECT_EQ(writes, 1);
    pm::settingsHooks().saveGameInfos = {};
}

} // namespace
