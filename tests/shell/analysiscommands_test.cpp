/*
 * Dispatches analysis, position setup, engine setup and copy commands on a main frame with fake
 * boards and a fake engine, then checks what reached the fakes. The outside parts are function
 * hooks: a test fills in those it needs, and some commands stay greyed while their hook is empty.
 * The hooks, the games and the controller are shared by the whole program, so changes to them have
 * to be undone before the next test.
 */
#include <gtest/gtest.h>

#include "board2d/boardcommandhooks.h"
#include "board2d/canalysedialog.h"
#include "gameframe.h"
#include "shell/gamemodelworkspace.h"
#include "shell/shellhosts.h"
#include "shell/toolwindowtable.h"

namespace {

class AnalysisCommands : public pm::testing::GameFrame {
protected:
    // The hooks hold lambdas that refer to this fixture or to locals of a test, so they are
    // cleared before the base class takes down the rest.
    void TearDown() override {
        pm::boardWindowOps(false) = {};
        pm::boardWindowOps(true) = {};
        pm::toolWindowHooks(pm::ToolWindow::Analysis) = {};
        boardCommandHooks() = {};
        GameFrame::TearDown();
    }
    // The editor of the fake 2D boards: which slots entered it.
    void fakeEditor() {
        auto& ops = pm::boardWindowOps(false);
        ops.enterPositionSetup = [this](int slot) { editing.push_back(slot); };
        ops.inPositionSetup = [this](int slot) {
            return std::find(editing.begin(), editing.end(), slot) != editing.end();
        };
    }
    std::vector<int> editing;
};

TEST_F(AnalysisCommands, AnalyseGameAsksItsSettingsAndStartsTheRun) {
    EXPECT_FALSE(enabled(ID_ANALYSE_GAME)) << "a game not started";
    play(1, "1. e4 e5 2. Nf3 Nc6");
    EXPECT_TRUE(enabled(ID_ANALYSE_GAME));
    int asked = 0, windows = 0;
    pm::toolWindowHooks(pm::ToolWindow::Analysis).open = [&] { ++windows; };
    // The comma counts the call and then returns false, which stands for Cancel.
    frame->askAnalysisSettings = [&](AnalysisRequest&) { return ++asked, false; };
    frame->commands().dispatch(ID_ANALYSE_GAME);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(windows, 0) << "Cancel starts nothing";
    EXPECT_EQ(g_games[1]->queueMode, 1);

    // While the engine holds the game, the run's settings wait for it.
    Controleur().computedGame = 1;
    frame->askAnalysisSettings = [](AnalysisRequest& r) {
        r.firstMove = 2, r.lastMove = 4, r.white = 0, r.black = 1, r.secondsPerMove = 3, r.output = 2;
        return true;
    };
    frame->commands().dispatch(ID_ANALYSE_GAME);
    Controleur().computedGame = -1;
    EXPECT_EQ(windows, 1) << "the report's window opens";
    const int32_t* p = g_games[1]->analysisParams;
    // The six values are stored in the order first move, last move, white, black, seconds per
    // move, output.
    EXPECT_EQ(std::vector<int32_t>(p, p + 6), (std::vector<int32_t>{2, 4, 0, 1, 3, 2}));
}

TEST_F(AnalysisCommands, ARunningAnalysisIsStoppedAndNoBoardOpensMeanwhile) {
    play(1, "1. e4 e5");
    g_games[1]->queueMode = 2;
    EXPECT_TRUE(frame->commands().state(ID_ANALYSE_GAME).checked);
    // The board requests run with the controller's own link in place of the fixture's fake, which
    // is put back before the engine requests are checked.
    pm::ControllerEngineLink controller;
    pm::setEngineLink(&controller);
    frame->NewBoard2D("", "", 1);
    frame->NewBoard3D("", "", 2);
    pm::setEngineLink(&engine);
    // The streamed text is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(workspace.calls.empty()) << workspace.calls.front();
    int asked = 0;
    frame->askAnalysisSettings = [&](AnalysisRequest&) { return ++asked, true; };
    engine.state = CS_SEARCH;
    Controleur().computedGame = 1;
    frame->commands().dispatch(ID_ANALYSE_GAME);
    Controleur().computedGame = -1;
    // During a run the same command is a stop: it skips the settings and sends a single stop
    // request for game 1.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{REQ_STOP_GAME_ANALYSIS, 1}}));
}

TEST_F(AnalysisCommands, PositionSetupEntersTheCurrentBoardsEditorOnce) {
    EXPECT_FALSE(enabled(ID_POSITION_SETUP)) << "no board that has an editor";
    fakeEditor();
    EXPECT_TRUE(enabled(ID_POSITION_SETUP));
    frame->commands().dispatch(ID_POSITION_SETUP);
    // The second dispatch finds slot 0 already in the editor and must not enter it again.
    frame->commands().dispatch(ID_POSITION_SETUP);
    EXPECT_EQ(editing, (std::vector<int>{0}));
    EXPECT_TRUE(frame->commands().state(ID_POSITION_SETUP).checked);
    g_games[1]->userMayMove = 0;
    EXPECT_FALSE(enabled(ID_POSITION_SETUP));
}

TEST_F(AnalysisCommands, EngineSetupIsGreyedWithoutTheSettingsSheet) {
    EXPECT_FALSE(enabled(ID_ENGINE_SETUP));
    int opened = 0;
    boardCommandHooks().engineSettings = [&] { ++opened; };
    EXPECT_TRUE(enabled(ID_ENGINE_SETUP));
    frame->commands().dispatch(ID_ENGINE_SETUP);
    EXPECT_EQ(opened, 1) << "over the one current board";
}

TEST_F(AnalysisCommands, CopyChessboardCopiesTheCurrentBoardOfItsKind) {
    std::vector<std::string> copies;
    for (bool threeD : {false, true})
        pm::boardWindowOps(threeD).copyToClipboard = [&copies, threeD](int slot) {
            copies.push_back((threeD ? "3D " : "2D ") + std::to_string(slot));
        };
    g_current2D = 1;
    EXPECT_TRUE(enabled(ID_COPY_BOARD_2D));
    EXPECT_FALSE(enabled(ID_COPY_BOARD_3D)) << "no current 3D board";
    frame->commands().dispatch(ID_COPY_BOARD_2D);
    // Dispatched although greyed: without a current 3D board nothing may be copied.
    frame->commands().dispatch(ID_COPY_BOARD_3D);
    EXPECT_EQ(copies, (std::vector<std::string>{"2D 1"}));
}

} // namespace
