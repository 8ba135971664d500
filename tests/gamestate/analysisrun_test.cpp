#include "tests/gamestate/gamefixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class AnalysisRunTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game = &open(1);
        g_currentGame = 1;
        report = (std::filesystem::temp_directory_path() /
                  ("pm-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ANA"))
                     .string();
    }
    void TearDown() override {
        Controleur().queueRunning = 0;
        std::filesystem::remove(report);
        EngineTest::TearDown();
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Fills a node's results as the controller's analysis step does.
    static void result(MoveNode* n, int played, int best, int nodes, const char* bestMove) {
        n->playedScore = played;
        n->playedNodes[0] = nodes;
        n->AnalysisToWrite().playedLine = "line" + std::to_string(played);
        n->bestScore = best;
        n->bestNodes[0] = nodes * 2;
        n->bestNodes[1] = 1;
        n->AnalysisToWrite().bestMoveText = bestMove;
        n->AnalysisToWrite().bestLine = "better";
    }
    CPartie* game = nullptr;
    std::string report;
};

TEST_F(AnalysisRunTest, MateSearchPlaysTheSideToMoveAndPutsThePlayersBack) {
    setUpPosition(*game, {{"e1", 6}, {"e8", 22}, {"a2", 1}}, 1);
    game->playerType[0] = PT_COMPUTER;
    game->playerType[1] = PT_HUMAN;
    host.dialogs.numberAnswers = {2};
    Controleur().queueRunning = 1; // hold the queue to see the set-up
    game->StartMateSearch();
    EXPECT_TRUE(host.log.contains("number Mate search"));
    EXPECT_EQ(game->mateDepth, 2);
    EXPECT_EQ(game->level, kMateSearchLevel);
    EXPECT_EQ(game->playerType[1], PT_COMPUTER);
    EXPECT_EQ(game->playerType[0], PT_HUMAN);
    EXPECT_EQ(game->mateSearchMarker, 1);
    // The search finds no mate and the players come back.
    Controleur().queueRunning = 0;
    Controleur().RunGameQueue();
    EXPECT_EQ(game->playerType[0], PT_COMPUTER);
    EXPECT_EQ(game->playerType[1], PT_HUMAN);
    EXPECT_EQ(game->level, kDefaultLevel);
    EXPECT_EQ(game->mateSearchMarker, 255);
    // The selective search marks itself; a cancelled dialog starts nothing.
    Controleur().queueRunning = 1;
    host.dialogs.numberAnswers = {3};
    game->StartSelectiveMateSearch();
    EXPECT_EQ(game->level, kSelectiveMateLevel);
    EXPECT_EQ(game->mateSearchMarker, 11);
    game->RestorePlayerSettings();
    game->StartMateSearch();
    EXPECT_EQ(game->level, kDefaultLevel);
}

TEST_F(AnalysisRunTest, AMateSearchAskedDuringAnalysisOpensItsDialogAfterwards) {
    CControleur& c = Controleur();
    c.state = CS_ANALYSE;
    c.computedGame = 1;
    g_analysisLoop = 1;
    for (int code : {REQ_SELECTIVE_MATE_SEARCH, REQ_MATE_SEARCH}) {
        PostEngineRequest(code, 0);
        EXPECT_FALSE(host.log.contains("number Mate search"));
        c.HandleAnalysisRequest();
    }
    EXPECT_TRUE(host.log.contains("number Selective search"));
    EXPECT_TRUE(host.log.contains("number Mate search"));
    EXPECT_EQ(g_analysisLoop, 0);
    c.state = CS_IDLE;
    c.computedGame = -1;
}

TEST_F(AnalysisRunTest, SetUpGoesToThePlyAndAsksForAReportFile) {
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"})
        play(*game, m);
    Controleur().queueRunning = 1;
    // No file chosen: nothing starts.
    game->StartAnalysisRun(1, 5, 1, 1, 2, 1);
    EXPECT_TRUE(host.log.contains("save file .ANA"));
    EXPECT_EQ(game->queueMode, 1);
    EXPECT_EQ(Controleur().count, 0);
    // From ply 3 on: the position before White's second move.
    host.dialogs.fileAnswers = {report};
    game->StartAnalysisRun(3, 5, 1, 0, 2, 1);
    EXPECT_EQ(game->position.DemiCoupCourant, 1);
    EXPECT_EQ(game->analysisStartNode->text, "Nf3");
    EXPECT_EQ(game->analysisReportFile, report);
    EXPECT_EQ(game->queueMode, 2);
    EXPECT_EQ(game->analysisSecondsPerMove, 2);
    EXPECT_EQ(game->playerType[0], PT_COMPUTER);
    EXPECT_EQ(game->playerType[1], PT_COMPUTER);
    EXPECT_EQ(Controleur().count, 1);
    EXPECT_EQ(game->savedPlayerType[1], PT_HUMAN);
}

TEST_F(AnalysisRunTest, WhileTheEngineComputesTheRunIsPostedAndRepeatedAfterwards) {
    for (const char* m : {"e2e4", "e7e5"})
        play(*game, m);
    CControleur& c = Controleur();
    c.state = CS_SEARCH;
    c.computedGame = 1;
    game->StartAnalysisRun(2, 2, 0, 1, 3, 2);
    EXPECT_EQ(g_pendingRequests[0].code, REQ_ANALYSE_GAME);
    EXPECT_EQ(g_pendingRequests[0].parameter, 1);
    EXPECT_EQ(game->queueMode, 1);
    c.state = CS_IDLE;
    c.computedGame = -1;
    c.queueRunning = 1;
    game->StartAnalysisRun(-200, 0, 0, 0, 0, 0);
    EXPECT_EQ(game->analysisFirstPly, 2);
    EXPECT_EQ(game->analysisBlack, 1);
    EXPECT_EQ(game->analysisWhite, 0);
    EXPECT_EQ(game->analysisSecondsPerMove, 3);
    EXPECT_EQ(game->analysisStartNode->text, "e5");
}

// The engine's clock runs a second per reading, so every timed search ends
// after its first iterations.
int64_t fastClock() {
    static int64_t now = 0;
    return now += 1000;
}

TEST_F(AnalysisRunTest, ARunThroughTheControllerWritesItsReport) {
    for (const char* m : {"e2e4", "e7e5"})
        play(*game, m);
    host.dialogs.fileAnswers = {report};
    HorlogeMoteur = fastClock;
    game->bookOn = 0;
    game->StartAnalysisRun(1, 2, 1, 1, 1, 1);
    HorlogeMoteur = HorlogeSysteme;
    EXPECT_EQ(game->queueMode, 1);
    EXPECT_EQ(game->playerType[0], PT_HUMAN);
    EXPECT_EQ(game->playerType[1], PT_HUMAN);
    const std::string text = read(report);
    EXPECT_EQ(text.rfind("1 second / move\r\n", 0), 0u) << text;
    EXPECT_NE(text.find(" 1\te4\t\t"), std::string::npos) << text;
    EXPECT_NE(text.find(" 1\t\te5\t"), std::string::npos) << text;
}

// The engine's own choice is never offered as better than itself: where it
// would play the move played, the report says there is no better move,
// however its two searches happened to score it.
TEST_F(AnalysisRunTest, TheMovePlayedIsNeverTheBetterMove) {
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1", "g8f6", "d2d3", "e8g8"})
        play(*game, m);
    HorlogeMoteur = fastClock;
    game->bookOn = 0;
    game->StartAnalysisRun(1, 10, 1, 1, 1, 2);
    HorlogeMoteur = HorlogeSysteme;
    int engineAgreed = 0;
    for (const MoveNode* n = game->treeRoot; n; n = n->continuation) {
        SCOPED_TRACE(n->text);
        ASSERT_GT(n->playedNodes[0], 0);
        EXPECT_NE(n->Analysis().bestMoveText, n->text);
        if (n->Analysis().bestMoveText.empty()) {
            ++engineAgreed;
            EXPECT_EQ(n->bestScore, n->playedScore);
            EXPECT_TRUE(n->Analysis().bestLine.empty());
        }
    }
    EXPECT_GT(engineAgreed, 0);
    // The titles end with the last move's analysed score.
    const MoveNode* last = game->treeRoot;
    while (last->continuation) last = last->continuation;
    EXPECT_EQ(game->lastScore, last->playedScore);
}

TEST_F(AnalysisRunTest, ReportOfARun) {
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6"})
        play(*game, m);
    MoveNode* n = game->treeRoot;
    result(n, 30, 30, 1000, "d4");                           // e4: no better move
    result(n->continuation, -20, 15, 2000, "c5");            // e5: c5 is better
    result(n->continuation->continuation, 40, 90, 0, "Nc3"); // Nf3: not searched
    result(n->continuation->continuation->continuation, 5, -3, 500, "d6");
    game->analysisStartNode = n;
    game->analysisFirstPly = 1;
    game->analysisWhite = game->analysisBlack = 1;
    game->analysisSecondsPerMove = 1;
    game->analysisReportFlag = 1;
    game->analysisReportFile = report;
    WriteAnalysisReport(1);
    const std::string bar = std::string(69, '_') + "\r\n";
    const std::string expected = "1 second / move\r\n" + bar +
                                 "Moves\tWhite\tBlack\tScore\tNodes\tAnalyse\r\n" +
                                 " 1\te4\t\t 0.30               1000 line30\r\n"
                                 "\t\t\t\t\t\tNo better move\r\n"
                                 " 1\t\te5\t-0.20               2000 line-20\r\n"
                                 " 1\t\tc5\t 0.15         1000004000 better\r\n" +
                                 bar +
                                 " 2\tNf3\t\t 0.40                  0 line40\r\n"
                                 " 2\t\tNc6\t 0.05                500 line5\r\n"
                                 "\t\t\t\t\t\tNo better move\r\n" +
                                 bar;
    EXPECT_EQ(read(report), expected);
    // Black's moves only, from the current node back at Nf3: White's moves
    // are short lines and the report ends at the current move.
    game->analysisWhite = 0;
    game->analysisSecondsPerMove = 5;
    game->currentNode = n->continuation->continuation;
    WriteAnalysisReport(1);
    EXPECT_EQ(read(report), "5 seconds / move\r\n" + bar + "Moves\tWhite\tBlack\tScore\tNodes\tAnalyse\r\n" +
                                " 1\te4\r\n"
                                " 1\t\te5\t-0.20               2000 line-20\r\n"
                                " 1\t\tc5\t 0.15         1000004000 better\r\n" +
                                bar + " 2\tNf3\r\n");
    // The moves are in the user's piece letters, as in the move list.
    struct Polish : pm::ITextTable {
        std::string text(const std::string& english) override {
            return english == " pnbrqk          PNBRQK" ? " psgwhk          PSGWHK" : english;
        }
    } polish;
    pm::host().texts = &polish;
    game->analysisWhite = 1;
    game->currentNode = n->continuation->continuation->continuation;
    WriteAnalysisReport(1);
    pm::host().texts = nullptr;
    const std::string text = read(report);
    EXPECT_NE(text.find(" 2\tSf3\t"), std::string::npos) << text;
    EXPECT_NE(text.find(" 2\t\tSc6\t"), std::string::npos) << text;
    EXPECT_EQ(text.find("Nf3"), std::string::npos) << text;
    EXPECT_EQ(text.find("Nc6"), std::string::npos) << text;
}

TEST_F(AnalysisRunTest, AReportThatCannotBeWrittenIsSaidOnce) {
    play(*game, "e2e4");
    game->analysisStartNode = game->treeRoot;
    game->analysisFirstPly = 1;
    game->analysisReportFlag = 1;
    game->analysisReportFile = "/nonexistent-folder/report.ANA";
    WriteAnalysisReport(1);
    WriteAnalysisReport(1);
    EXPECT_EQ(host.log.count("message Error: Save failed.\r\n/nonexistent-folder/report.ANA"), 1u);
    // The analysis window's run (flag 2) writes no file.
    game->analysisReportFlag = 2;
    game->analysisReportFile = report;
    WriteAnalysisReport(1);
    EXPECT_FALSE(std::filesystem::exists(report));
}

// An analysed game whose moves go away, by a position loaded into it or by
// a move played over them, keeps no start in the freed moves: the analysis
// window's report of it read freed memory.
TEST_F(AnalysisRunTest, AnAnalysisLosesItsStartWithTheMovesItStartedFrom) {
    for (const char* m : {"e2e4", "e7e5", "g1f3"})
        play(*game, m);
    game->analysisStartNode = game->treeRoot;
    game->ClearMoveTree();
    EXPECT_EQ(game->analysisStartNode, nullptr);

    game->NewGame();
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6"})
        play(*game, m);
    MoveNode* first = game->treeRoot;
    game->analysisStartNode = first->continuation->continuation; // Nf3
    game->TakeBackMoves(3, 0);
    play(*game, "c7c5"); // over e5 and the moves after it
    EXPECT_EQ(game->analysisStartNode, nullptr);
    // A start before the moves played over is kept.
    play(*game, "g1f3");
    game->analysisStartNode = game->treeRoot;
    game->TakeBackMoves(1, 0);
    play(*game, "b1c3");
    EXPECT_EQ(game->analysisStartNode, first);
}

} // namespace
