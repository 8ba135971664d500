/*
 * Checks what happens when a request arrives while the engine is searching, analysing or
 * pondering, and how the game looks afterwards. A hook in the event pump runs in the middle of a
 * search and calls a game method or posts a request; the change is applied when the search gives
 * way, and the test then inspects the game. Other tests cover next best, swapping sides, mate
 * searches, the thinking history and the controller's queue. The controller, the pending requests
 * and the engine's variables are shared by all games, so tests that set them by hand also reset
 * them.
 */
#include "tests/gamestate/gamefixture.h"

#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The main frame's New game command as the shell runs it.
class NewGameFrame : public pm::testing::FakeFrame {
public:
    using FakeFrame::FakeFrame;
    void newGame(int) override {
        // The argument is ignored: the command acts on the current game, and the check keeps
        // g_currentGame from being used as an index when there is none.
        if (HasCurrentGame()) g_games[g_currentGame]->NewGame();
    }
};

class RequestTest : public EngineTest {};

TEST_F(RequestTest, ALevelChosenDuringTheSearchWaitsForIt) {
    CPartie& g = engineGame(1, 4, 17);
    // The hook runs at the third poll of the pump, which falls inside the search that play starts
    // below. That is why the level read in the hook is still 17.
    pump.at(3, [&] {
        g.SetLevel(9);
        EXPECT_EQ(g.level, 17) << "nothing changes while the engine computes the game";
        EXPECT_EQ(g.clock.runningSide, g.SideToMove()) << "the clock restarts at once";
        g.position.ProfondeurMax = 4;
    });
    play(g, "e2e4");
    EXPECT_EQ(g.level, 9);
    EXPECT_EQ(g.position.DixiemesParCoup, 100);
    // The ply index is -1 before the first move, so e2e4 makes it 0 and the engine's reply 1.
    EXPECT_EQ(g.position.DemiCoupCourant, 1) << "the engine searched again and played";
}

TEST_F(RequestTest, ANewGameDuringTheSearchAppliesItsLevel) {
    NewGameFrame frame(host.log);
    // The new-game request reaches the game through the host's frame, so this frame has to be
    // installed before the search starts.
    pm::host().frame = &frame;
    CPartie& g = engineGame(1, 5, 9);
    pump.at(3, [] { PostEngineRequest(REQ_NEW_GAME, 1); });
    play(g, "e2e4");
    EXPECT_EQ(g.position.DemiCoupCourant, -1);
    EXPECT_EQ(g.treeRoot, nullptr);
    EXPECT_EQ(g.position.ModeCadence, 0);
    // Level 9 means 100 tenths of a second per move, the same value the level change above ends
    // with.
    EXPECT_EQ(g.position.DixiemesParCoup, 100);
    EXPECT_EQ(Controleur().computedGame, -1);
}

TEST_F(RequestTest, NextBestWithEveryMoveTriedLeavesTheGame) {
    CPartie& g = engineGame(1, 3, 17);
    // Black's only answer to Ra8+ is Kg7.
    setUpPosition(g, {{"e1", 6}, {"a7", 4}, {"h8", 22}, {"h7", 17}});
    play(g, "a7a8");
    ASSERT_EQ(g.position.DemiCoupCourant, 1);
    EXPECT_EQ(g.currentNode->text, "Kg7");
    // Kg7 is the reply being rejected and there is no other, so the game has to end up with Kg7 on
    // the board again and not with Black's reply missing.
    g.NextBestMove();
    EXPECT_TRUE(host.log.contains("message Game n\xC2\xB0 1: No more legal moves..."));
    EXPECT_EQ(g.position.DemiCoupCourant, 1);
    EXPECT_EQ(g.currentNode->text, "Kg7");
    EXPECT_EQ(g.queueMode, 1);
}

TEST_F(RequestTest, PermanentAnalysisStopsOnASingleLegalMove) {
    CPartie& g = open(1);
    g_currentGame = 1;
    // The rook on a8 already gives check and the pawn blocks h7, so Kg7 is the one legal move.
    setUpPosition(g, {{"e1", 6}, {"a8", 4}, {"h8", 22}, {"h7", 17}}, 1);
    ASSERT_EQ(g.LegalMoveCount(), 1);
    g_monitor = 1;
    // The call returns only when the analysis ends by itself; nothing here posts a stop.
    Controleur().RunPermanentAnalysis(0);
    EXPECT_EQ(Controleur().state, CS_IDLE);
    EXPECT_EQ(Controleur().computedGame, -1);
    EXPECT_EQ(g_analysisLoop, 0);
    EXPECT_GT(pump.polls, 0);
}

TEST_F(RequestTest, AWholeGameAnalysisOfNoMovesReportsAtOnce) {
    CPartie& g = open(1);
    g.playerType[0] = g.playerType[1] = PT_COMPUTER;
    g.queueMode = 2;
    g.analysisSecondsPerMove = 1;
    // There are no moves to analyse, so the whole job finishes inside this call: the report is
    // logged, both sides become people, queueMode goes from 2 back to 1 and the queue is empty.
    Controleur().QueueGame(1);
    EXPECT_TRUE(host.log.contains("analysis 1"));
    EXPECT_EQ(g.playerType[0], PT_HUMAN);
    EXPECT_EQ(g.playerType[1], PT_HUMAN);
    EXPECT_EQ(g.queueMode, 1);
    EXPECT_EQ(Controleur().count, 0);
}

TEST_F(RequestTest, ThinkingHistoryKeepsTheNewestThirtyLines) {
    CPartie& g = open(1);
    CControleur& c = Controleur();
    c.computedGame = 1;
    // Lines go to the computed game and only in a state that records them, so both fields are set
    // by hand before the first line is added.
    c.state = CS_SEARCH;
    for (int i = 0; i < 31; ++i) {
        hiscore = MeilleurScore = i; // as the engine reports a new best
        c.AddHistoryLine();
    }
    EXPECT_EQ(g.historyCount, 30);
    EXPECT_EQ(g.lastScore, 30);
    // The newest line holds the score before the last one, 29.
    EXPECT_NE(g.thinkingHistory[g.historyNewest].find("0.29"), std::string::npos);
    // A mate found is shown as the moves to it.
    hiscore = MeilleurScore = 9995;
    // Two calls are needed because each one stores the score before it: the first stores the old
    // score, the second the mate. A score of 9995 is 5 below 10000, so the mate is five half-moves
    // away, which is three moves and shown as M3.
    c.AddHistoryLine();
    c.AddHistoryLine();
    EXPECT_NE(g.thinkingHistory[g.historyNewest].find("    M3    "), std::string::npos)
        << g.thinkingHistory[g.historyNewest];
    EXPECT_EQ(g.thinkingHistory[g.historyNewest].find("99.95"), std::string::npos);
    hiscore = MeilleurScore = 30;
    c.AddHistoryLine();
    c.state = CS_PONDER;
    c.AddHistoryLine();
    EXPECT_EQ(g.lastScore, 30) << "pondering records nothing";
    c.state = CS_IDLE;
    c.computedGame = -1;
}

TEST_F(RequestTest, QueueingTwiceWhileAnotherGameIsComputedDoesNothing) {
    CControleur& c = Controleur();
    open(1);
    open(2);
    // With the queue marked as running and game 2 as the computed one, QueueGame only adds entries
    // and starts no search.
    c.queueRunning = 1;
    c.computedGame = 2;
    c.QueueGame(1);
    c.QueueGame(1);
    c.QueueGame(1);
    // Three calls leave two entries: a game that is not being computed can stand in the queue
    // twice, and the third call adds nothing.
    EXPECT_EQ(c.CountOccurrences(1), 2);
    c.QueueGame(2);
    c.QueueGame(2);
    EXPECT_EQ(c.CountOccurrences(2), 3) << "the computed game is always appended";
    c.RemoveGame(1);
    EXPECT_EQ(c.CountOccurrences(1), 0);
    c.ClearQueue();
    c.queueRunning = 0;
    c.computedGame = -1;
    // Requests are stored for a busy controller. When it is idle the post leaves the slot empty
    // but still raises the engine's stop flag, which is why the flag is cleared by hand
    // afterwards.
    PostEngineRequest(REQ_TAKE_BACK, 0);
    EXPECT_EQ(g_pendingRequests[0].code, 0) << "idle: nothing is stored";
    EXPECT_EQ(ArretRecherche, 1);
    ArretRecherche = 0;
}

} // namespace

namespace {

class MateLevelTest : public EngineTest {};

TEST_F(MateLevelTest, MateLevelsPlayTheMateOrSayNoneWasFound) {
    for (int level : {kMateSearchLevel, kSelectiveMateLevel}) {
        SCOPED_TRACE(level);
        ResetRegistries();
        // Without this, the message from the first level's pass would satisfy the check in the
        // second.
        host.log.clear();
        CPartie& g = open(1);
        // Black's own pawns on f7, g7 and h7 shut the king in, so Ra8 is mate in one.
        setUpPosition(g, {{"g1", 6}, {"a1", 4}, {"g8", 22}, {"f7", 17}, {"g7", 17}, {"h7", 17}});
        g.playerType[0] = PT_COMPUTER;
        g.level = level;
        g.mateDepth = 1;
        g.QueueForEngine();
        ASSERT_NE(g.currentNode, nullptr);
        EXPECT_EQ(g.currentNode->text, "Ra8#");
        EXPECT_EQ(g.status, 1);
        EXPECT_EQ(g.userMayMove, 1);

        ResetRegistries();
        CPartie& none = open(1);
        // The pawn stands on h6 instead of h7, so the king can step out to h7 after Ra8+ and there
        // is no mate within the depth of 1.
        setUpPosition(none, {{"g1", 6}, {"a1", 4}, {"g8", 22}, {"f7", 17}, {"g7", 17}, {"h6", 17}});
        none.playerType[0] = PT_COMPUTER;
        none.level = level;
        none.mateDepth = 1;
        none.QueueForEngine();
        // A failed mate search plays no substitute move, so the tree stays empty and the person
        // may still move.
        EXPECT_EQ(none.treeRoot, nullptr);
        EXPECT_TRUE(host.log.contains("message Mate search: No mate found"));
        EXPECT_EQ(none.userMayMove, 1);
    }
}

} // namespace

namespace {

class SwapTest : public EngineTest {};

TEST_F(SwapTest, SwappingWithThePersonToMoveGivesTheMoveToTheEngine) {
    CPartie& g = engineGame(1, 2);
    // Two different names make it visible that the names change sides along with the player types:
    // Anna goes from White to Black.
    std::strcpy(g.header.White, "Anna");
    std::strcpy(g.header.Black, "Pellomar II");
    g.SwapSides();
    EXPECT_EQ(g.playerType[0], PT_COMPUTER);
    EXPECT_EQ(g.playerType[1], PT_HUMAN);
    EXPECT_STREQ(g.header.Black, "Anna");
    EXPECT_EQ(plies(g), 1) << "the engine played White's move at once";
    EXPECT_EQ(g.userMayMove, 1);
}

} // namespace

namespace {

class NextBestTest : public EngineTest {};

TEST_F(NextBestTest, NextBestPlaysAnotherMoveUntilNoneIsLeft) {
    CPartie& g = engineGame(1, 3, 17);
    // Against Ra8+ Black has two answers, Kg7 and Kh7.
    setUpPosition(g, {{"e1", 6}, {"a2", 4}, {"h8", 22}, {"g6", 17}});
    play(g, "a2a8");
    ASSERT_EQ(plies(g), 2);
    const std::string first = g.currentNode->text;
    // As after pondering on the move the person then played: the engine would
    // go on with its last search, whose root still holds the excluded move.
    ProfondeurIteration = 2;
    TempsPondere = 5;
    // The current node is Black's reply, so its parent holds a2a8, the move the person played.
    CoupAttendu = g.currentNode->parent ? g.currentNode->parent->move : CoupVide;
    g.NextBestMove();
    ASSERT_EQ(plies(g), 2) << "the answer is replaced, not added";
    const std::string second = g.currentNode->text;
    EXPECT_NE(second, first) << "the excluded answer is not played again";
    EXPECT_TRUE(second == "Kg7" || second == "Kh7") << second;
    EXPECT_EQ(g.queueMode, 1);
    EXPECT_FALSE(host.log.contains("No more legal moves..."));
    // Kg7 and Kh7 have both been played by now, so this call has nothing left to offer.
    g.NextBestMove();
    EXPECT_TRUE(host.log.contains("message Game n\xC2\xB0 1: No more legal moves..."));
    EXPECT_EQ(plies(g), 2);
    EXPECT_EQ(g.currentNode->text, second) << "with every answer tried the last one stays";
}

// The take-back that next best makes retitles the boards with the person's
// move: the score beside it is the one the engine had found (White a rook up
// here), not the 0 of a search not yet begun.
TEST_F(NextBestTest, TheTitleKeepsItsScoreWhileTheReplyIsReplaced) {
    CPartie& g = engineGame(1, 3, 17);
    setUpPosition(g, {{"e1", 6}, {"a2", 4}, {"h8", 22}, {"g6", 17}});
    play(g, "a2a8");
    ASSERT_EQ(plies(g), 2);
    const int32_t found = g.lastScore;
    ASSERT_LT(found, -300) << "the engine, Black, is a rook down";
    // The score is recorded at the moment each title is shown. Reading it after NextBestMove
    // returns would show only the final value and miss a 0 in between.
    struct ScoredBoard : pm::testing::FakeBoard {
        using FakeBoard::FakeBoard;
        std::vector<std::pair<std::string, int32_t>> shown;
        void showMoveText(const std::string& t) override { shown.emplace_back(t, g_games[1]->lastScore); }
    } board(host.log, false, 1, "b");
    // The board is attached after the first reply, so it records only the titles that NextBestMove
    // causes. It is detached before the checks because it is a local object and a failed ASSERT
    // leaves the test at once.
    g_boards2D[0] = &board;
    g.NextBestMove();
    g_boards2D[0] = nullptr;
    ASSERT_FALSE(board.shown.empty());
    EXPECT_EQ(board.shown.front().first, "Ra8+") << "the person's move is named after the take-back";
    for (const auto& [text, score] : board.shown) EXPECT_NE(score, 0) << text;
    EXPECT_EQ(board.shown.front().second, found);
}

// Each next best is a move not seen before, even when a search in between
// (the expected reply's, a hint's, an analysis) empties the engine's own list.
TEST_F(NextBestTest, EveryNextBestIsANewMove) {
    CPartie& g = engineGame(1, 3, 17);
    // Black has three answers to Ra7+.
    setUpPosition(g, {{"e1", 6}, {"a2", 4}, {"h7", 22}, {"g6", 17}});
    play(g, "a2a7");
    ASSERT_EQ(plies(g), 2);
    std::vector<std::string> seen = {g.currentNode->text};
    // The three answers are Kg8, Kh8 and Kh6. One has been played already, so two rounds use up
    // the rest.
    for (int k = 0; k < 2; ++k) {
        VideCoupsExclus(); // as any other search leaves it
        g.NextBestMove();
        ASSERT_EQ(plies(g), 2);
        const std::string answer = g.currentNode->text;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), answer), 0) << answer;
        seen.push_back(answer);
    }
    EXPECT_FALSE(host.log.contains("message Game n\xC2\xB0 1: No more legal moves..."));
    // The engine's list is emptied once more, so the knowledge that all three answers were tried
    // has to come from the game itself.
    VideCoupsExclus();
    g.NextBestMove();
    EXPECT_TRUE(host.log.contains("message Game n\xC2\xB0 1: No more legal moves..."));
    EXPECT_EQ(g.currentNode->text, seen.back());
}

// Pondering, which follows every reply by default, gives way to next best,
// after a ponder hit too: the reply replaced is the one the board shows.
TEST_F(NextBestTest, NextBestDuringPonderingReplacesTheReply) {
    // A depth of 99 keeps the search from finishing early on depth; the hook ends it with a
    // move-now request.
    CPartie& g = engineGame(1, 99, 17);
    setUpPosition(g, {{"g1", 6}, {"d1", 4}, {"f2", 1}, {"g2", 1}, {"h2", 1}, {"g8", 22}, {"d8", 20}, {"c5", 19},
                      {"f7", 17}, {"g7", 17}, {"h7", 17}});
    g_pondering = 1;
    int searchPolls = 0, ponderPolls = 0, ponders = 0;
    std::string first, second;
    pm::testing::HookPump hook;
    hook.f = [&] {
        CControleur& c = Controleur();
        // The counter goes up only in the search state and is never reset, so a request is posted
        // at every 300th search poll, counted over all the searches together.
        if (c.state == CS_SEARCH && ++searchPolls % 300 == 0) PostEngineRequest(REQ_MOVE_NOW, 0);
        // Acting on every 100th ponder poll lets the engine ponder for a while before each step of
        // the script.
        if (c.state != CS_PONDER || ++ponderPolls % 100 != 0) return;
        ++ponders;
        if (ponders == 1) {
            // The person plays the move the engine expects.
            const Coup e = g.position.CoupAttenduHote;
            // Engine squares are ten times the rank plus 2, plus the file plus 1, both counted
            // from 0. Square 35 gives file 35 % 10 - 1 = 4 and rank 35 / 10 - 2 = 1, which is e2.
            const int ff = e.from % 10 - 1, fr = e.from / 10 - 2, tf = e.to % 10 - 1, tr = e.to / 10 - 2;
            g.board[tf][tr] = g.board[ff][fr];
            g.board[ff][fr] = 0;
            g.OnUserMove(ff, fr, tf, tr, -1, 0);
        } else if (ponders == 2) {
            first = g.currentNode->text;
            PostEngineRequest(REQ_NEXT_BEST, 1);
        } else if (ponders == 3) {
            // Asked again while the engine ponders after the replacement.
            second = g.currentNode->text;
            PostEngineRequest(REQ_NEXT_BEST, 1);
        } else {
            // Pondering is switched off before the stop, so that no new round begins once this one
            // ends.
            g_pondering = 0;
            PostEngineRequest(REQ_STOP, 0);
        }
    };
    pm::host().pump = &hook;
    play(g, "h2h3");
    // The hook refers to local variables, so the usual pump goes back before any check can leave
    // the test.
    pm::host().pump = &pump;
    // This proves that the scripted move was a ponder hit, the case the test is about.
    ASSERT_EQ(g.correctPredictions, 1);
    ASSERT_FALSE(second.empty());
    // The four plies are h2h3, the reply, the predicted move and the reply that was replaced
    // twice.
    EXPECT_EQ(plies(g), 4) << "the reply is replaced, not added";
    EXPECT_NE(second, first);
    EXPECT_NE(g.currentNode->text, first);
    EXPECT_NE(g.currentNode->text, second);
    EXPECT_EQ(g.queueMode, 1);
    EXPECT_EQ(Controleur().state, CS_IDLE);
}

} // namespace

namespace {

class MateSearchTest : public EngineTest {
protected:
    // A mate in two for White: 1.Nf6+ gxf6 2.Bxf7#.
    CPartie& matePosition() {
        CPartie& g = engineGame(1, 4, 7);
        // The knight on e5 makes the mate work: it covers d7 and protects the bishop that lands on
        // f7.
        setUpPosition(g, {{"a8", 20}, {"d8", 21}, {"e8", 22}, {"f8", 19}, {"h8", 20}, {"a7", 17}, {"b7", 17},
                          {"e7", 18}, {"f7", 17}, {"g7", 17}, {"h7", 17}, {"d6", 17}, {"c5", 17}, {"d4", 18},
                          {"d1", 19}, {"d5", 2},  {"e5", 2},  {"g5", 3},  {"c4", 3},  {"e4", 1},  {"d3", 1},
                          {"a2", 1},  {"b2", 1},  {"c2", 1},  {"f2", 1},  {"g2", 1},  {"h2", 1},  {"a1", 4},
                          {"e1", 6},  {"h1", 4}});
        std::strcpy(g.header.White, "Anna");
        std::strcpy(g.header.Black, "Pellomar II");
        return g;
    }
};

// After the search has played its first move the game is the person's again:
// players, level and title as before, a mate score, a real line; the mate the
// person then gives is the game's result.
TEST_F(MateSearchTest, TheGameAfterAMateSearchIsCorrect) {
    for (bool selective : {false, true}) {
        SCOPED_TRACE(selective ? "selective" : "brute force");
        ResetRegistries();
        host.log.clear();
        CPartie& g = matePosition();
        pm::testing::FakeBoard board(host.log, false, 1, "b");
        g_boards2D[0] = &board;
        // The mate search asks for its number of moves through this dialog. The answer is supplied
        // again on each pass.
        host.dialogs.numberAnswers = {2};
        if (selective)
            g.StartSelectiveMateSearch();
        else
            g.StartMateSearch();
        ASSERT_NE(g.currentNode, nullptr);
        EXPECT_EQ(g.currentNode->text, "Nf6+");
        EXPECT_EQ(g.playerType[0], PT_HUMAN) << "the engine does not go on playing White";
        EXPECT_EQ(g.playerType[1], PT_COMPUTER);
        EXPECT_EQ(g.level, 7);
        EXPECT_EQ(g.userMayMove, 1);
        // The mate falls on the third half-move, Nf6+ gxf6 Bxf7#, so the score is 10000 - 3.
        EXPECT_EQ(g.lastScore, 9997) << "a mate in two";
        EXPECT_NE(g.lastThinkingLine.find("d5-f6"), std::string::npos) << g.lastThinkingLine;
        EXPECT_EQ(g.lastThinkingLine.find("?"), std::string::npos) << g.lastThinkingLine;
        for (int k = 0; k < g.historyCount; ++k) {
            // The history is a ring, so the walk starts at the newest line and wraps round at
            // kHistoryLines.
            const std::string& earlier = g.thinkingHistory[(g.historyNewest + k) % kHistoryLines];
            EXPECT_EQ(earlier.find("-327"), std::string::npos) << earlier;
        }
        EXPECT_EQ(Controleur().state, CS_IDLE);
        EXPECT_EQ(Controleur().computedGame, -1);
        std::string lastTitle;
        // Only the last title line is kept, so a plain title written after the move text would
        // replace it and fail the check.
        for (const std::string& line : host.log.lines())
            if (line == "b title" || line.rfind("b text ", 0) == 0) lastTitle = line;
        EXPECT_EQ(lastTitle, "b text Nf6+") << "the board's title shows the move played";
        g_boards2D[0] = nullptr;
        // Black (the engine's side, played here by hand) takes, White mates.
        g.playerType[1] = PT_HUMAN;
        // Both sides are people now, so no engine reply gets between these two moves.
        play(g, "g7f6");
        play(g, "c4f7");
        EXPECT_EQ(g.status, 1);
        EXPECT_EQ(g.header.result, 1) << "1-0 is what a save writes";
    }
}

} // namespace
