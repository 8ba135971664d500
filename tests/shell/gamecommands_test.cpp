/*
 * Runs the frame's game commands, by calling a handler or dispatching a command id, and checks the
 * game, the commands' enabled and checked states and the requests that reach a fake engine.
 * Answers to number prompts are queued before the command that asks for them. The engine is never
 * really busy, except in the last test: setting engine.state, in some tests together with the
 * controller's computedGame, decides whether a command acts at once or is posted as a request.
 * Globals a test changes by hand, such as NodeCnt or a slot of g_boards2D, are put back before it
 * ends.
 */
#include <gtest/gtest.h>

#include "gameframe.h"
#include "motlib/recherche.h"
#include "shell/qthostservices.h"
#include "shell/texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

namespace {

class GameCommands : public pm::testing::GameFrame {
protected:
    // Index of the last half-move played, counted from 0: -1 at the start position, 0 after
    // White's first move, 5 after three full moves.
    int ply() const { return g_games[1]->position.DemiCoupCourant; }
    // Queues one answer for a number prompt. A prompt that finds the queue empty counts as
    // cancelled, which the last step of the first test relies on.
    void number(int n) { host.dialogs.numberAnswers.push_back(n); }
};

TEST_F(GameCommands, NumberedMovesGoThroughTheTree) {
    play(1, "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6");
    ASSERT_EQ(ply(), 5);
    // The index is one less than the ply: move 3 is ply 5, so index 4, the position after White's
    // third move.
    const std::pair<int, int> goTo[] = {{1, 0}, {3, 4}}; // move n is ply 2n - 1
    for (auto [n, index] : goTo) {
        number(n);
        frame->OnGoToMove();
        EXPECT_EQ(ply(), index) << n;
    }
    // From index 4, two half-moves back give 2; replaying three from there gives 5, the end of the
    // line.
    number(2);
    frame->OnTakeBackN();
    EXPECT_EQ(ply(), 2);
    number(3);
    frame->OnReplayN();
    EXPECT_EQ(ply(), 5);
    frame->OnTakeBack();
    EXPECT_EQ(ply(), 4);
    frame->OnReplay();
    EXPECT_EQ(ply(), 5);
    frame->OnTakeBackAll();
    EXPECT_EQ(ply(), -1);
    EXPECT_FALSE(enabled(ID_TAKE_BACK));
    EXPECT_TRUE(enabled(ID_REPLAY));
    frame->OnReplayAll();
    EXPECT_EQ(ply(), 5);
    EXPECT_FALSE(enabled(ID_REPLAY));
    // Cancel moves nothing.
    frame->OnTakeBackN();
    EXPECT_EQ(ply(), 5);
    EXPECT_TRUE(host.log.contains("number " + pm::Text(50)));
}

TEST_F(GameCommands, GoToMoveWaitsForTheGameToStartAndTheCustomLevelOpensOverItsBoard) {
    EXPECT_FALSE(enabled(ID_GO_TO_MOVE));
    play(1, "1. e4 e5");
    EXPECT_TRUE(enabled(ID_GO_TO_MOVE));
    g_games[1]->modified = 0; // moves in the tree, none played yet
    EXPECT_FALSE(enabled(ID_GO_TO_MOVE));
    // The time-control dialog is owned by the game's first board window.
    struct WidgetBoard : QWidget, pm::testing::FakeBoard {
        using FakeBoard::FakeBoard;
    } board(host.log, false, 1, "w1");
    // The widget takes the place of the fixture's board in slot 0, so that the dialog has a real
    // QWidget to be parented to.
    g_boards2D[0] = &board;
    QWidget* owner = nullptr;
    // Queued before the dispatch because the modal dialog blocks inside it. The timer fires in the
    // dialog's own event loop, notes the parent and closes the dialog, which lets the dispatch
    // return. With no dialog open, owner stays null and the check fails.
    QTimer::singleShot(0, frame, [&owner] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            owner = d->parentWidget();
            d->close();
        }
    });
    frame->commands().dispatch(ID_CUSTOM_LEVEL);
    EXPECT_EQ(owner, &board);
    // The local widget dies with this scope, so the slot must point at the fixture's board again.
    g_boards2D[0] = boards[0].get();
}

TEST_F(GameCommands, WhileTheEngineComputesTheGameNavigationIsPosted) {
    play(1, "1. e4 e5 2. Nf3");
    engine.state = CS_SEARCH;
    // The state alone does not say which game is being searched; this makes it game 1, the one the
    // commands address.
    Controleur().computedGame = 1;
    number(2);
    frame->OnGoToMove();
    frame->OnTakeBackAll();
    frame->OnReplayAll();
    number(4);
    frame->OnTakeBackN();
    // Go to move posts an index already converted from the move number, 2 * 2 - 1 = 3 as a ply,
    // whereas take back posts the count as typed. Nothing carries the requests out here, so the
    // game stays at index 2.
    EXPECT_EQ(engine.requests,
              (std::vector<std::pair<int, int>>{
                  {REQ_GO_TO_MOVE, 3}, {REQ_TAKE_BACK_ALL, 0}, {REQ_REPLAY_ALL, 0}, {REQ_TAKE_BACK_N, 4}}));
    EXPECT_EQ(ply(), 2);
}

TEST_F(GameCommands, MoveNowOnlyOnceTheSearchHasCountedMoreThanTenNodes) {
    engine.state = CS_SEARCH;
    Controleur().computedGame = 1;
    NodeCnt = 10;
    frame->OnMoveNow();
    EXPECT_TRUE(engine.requests.empty());
    NodeCnt = 11;
    frame->OnMoveNow();
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{REQ_MOVE_NOW, 0}}));
    // The search now belongs to another game, so the command posts nothing although the node count
    // is high enough.
    Controleur().computedGame = 2;
    frame->OnMoveNow();
    EXPECT_EQ(engine.requests.size(), 1u);
    // The node counter is a global of the engine and would carry over into later tests.
    NodeCnt = 0;
}

// Pondering and permanent analysis give way to next best; a running move
// search, which has no move of its own yet, does not.
TEST_F(GameCommands, NextBestIsPostedWhileTheEnginePondersOrAnalyses) {
    play(1, "1. e4 e5");
    for (int state : {CS_PONDER, CS_ANALYSE}) {
        SCOPED_TRACE(state);
        engine.state = state;
        // Emptied for each state, so that the comparison below sees the request of this pass
        // alone.
        engine.requests.clear();
        ASSERT_TRUE(enabled(ID_NEXT_BEST));
        frame->commands().dispatch(ID_NEXT_BEST);
        EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{REQ_NEXT_BEST, 1}}));
    }
    for (int state : {CS_SEARCH, CS_MATE, CS_HINT}) {
        engine.state = state;
        EXPECT_FALSE(enabled(ID_NEXT_BEST)) << state;
    }
    engine.state = CS_IDLE;
    EXPECT_TRUE(enabled(ID_NEXT_BEST));
}

TEST_F(GameCommands, DrawIsDeclinedBeforeTenPliesOrWhileTheEngineStandsBetter) {
    // Nine half-moves, one too few, with a score that would do: the length alone causes the first
    // refusal.
    play(1, "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3");
    g_games[1]->lastScore = g_games[1]->position.Contempt;
    frame->OnOfferDraw();
    play(1, "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6");
    // Ten half-moves now, but the score is one above Contempt, so the score alone causes the
    // second refusal. A score equal to Contempt is accepted, as the third offer shows.
    g_games[1]->lastScore = g_games[1]->position.Contempt + 1;
    frame->OnOfferDraw();
    g_games[1]->lastScore = g_games[1]->position.Contempt;
    frame->OnOfferDraw();
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, pm::Text(113));
    EXPECT_EQ(messages.shown[1].text, pm::Text(113));
    EXPECT_EQ(messages.shown[2].text, pm::Text(114));
}

TEST_F(GameCommands, PermanentBrainNeedsLevelSevenAndMonitorASingleGame) {
    // 6 and 7 lie on either side of the limit; 0 and 17 lie well away from it.
    for (int level : {0, 6, 7, 17}) {
        g_games[1]->level = level;
        EXPECT_EQ(enabled(ID_PERMANENT_BRAIN), level >= 7) << level;
    }
    EXPECT_FALSE(enabled(ID_MONITOR)); // two games are open
    delete g_games[2];
    // The slot must be nulled along with the delete: an open game is a non-null entry, and a stale
    // pointer would still count as one.
    g_games[2] = nullptr;
    EXPECT_TRUE(enabled(ID_MONITOR));
}

TEST_F(GameCommands, BookNoneKeepsTheModeThatNormalTurnsBackOn) {
    CPartie& g = *g_games[1];
    frame->commands().dispatch(40080); // blitz
    EXPECT_EQ(g.bookMode, 2);
    EXPECT_TRUE(frame->commands().state(40080).checked);
    frame->commands().dispatch(40081); // none
    // Choosing no book clears the two switches and leaves bookMode at 2. The check mark therefore
    // has to look at bookOn as well as the mode, or blitz would still show as checked.
    EXPECT_EQ(g.bookOn, 0);
    EXPECT_EQ(g.position.UtiliseLivre, 0);
    EXPECT_EQ(g.bookMode, 2);
    EXPECT_TRUE(frame->commands().state(40081).checked);
    EXPECT_FALSE(frame->commands().state(40080).checked);
    frame->commands().dispatch(40078); // normal
    EXPECT_EQ(g.bookOn, 1);
    EXPECT_EQ(g.bookMode, 1);
    EXPECT_EQ(g.position.PolitiqueLivre, 1);
    // Game 2 still holds 1 here, so the 0 expected below can come only from the command given with
    // Shift.
    EXPECT_EQ(g_games[2]->bookMode, 1);
    shift = true;
    frame->commands().dispatch(40079); // tournament, every game
    EXPECT_EQ(g_games[2]->bookMode, 0);
}

TEST_F(GameCommands, LevelsAndSwitchesAreCheckedByTheGame) {
    frame->commands().dispatch(40204); // the ninth level
    // Levels count from 0, so the ninth is 8.
    EXPECT_EQ(g_games[1]->level, 8);
    EXPECT_TRUE(frame->commands().state(40204).checked);
    EXPECT_FALSE(frame->commands().state(40201).checked);
    // The command toggles the option, so the test compares with the value found, not with a fixed
    // one.
    const uint8_t mobility = g_games[1]->position.OptMobilite;
    frame->commands().dispatch(40091);
    EXPECT_NE(g_games[1]->position.OptMobilite, mobility);
    EXPECT_EQ(frame->commands().state(40091).checked, g_games[1]->position.OptMobilite != 0);
    frame->commands().dispatch(40266);
    EXPECT_EQ(g_clockHandling, 2);
    EXPECT_TRUE(frame->commands().state(40266).checked);
    // Swapping needs two kinds of player; with Black to move the engine stays idle.
    play(1, "1. e4");
    g_games[1]->playerType[0] = g_games[1]->playerType[1] = PT_HUMAN;
    EXPECT_FALSE(enabled(ID_SWAP_SIDES));
    g_games[1]->playerType[1] = PT_COMPUTER;
    EXPECT_TRUE(enabled(ID_SWAP_SIDES));
    frame->OnSwapSides();
    EXPECT_EQ(g_games[1]->playerType[0], PT_COMPUTER);
}

} // namespace

namespace {

TEST_F(GameCommands, PlayersDialogActsOnTheCurrentBoardsGame) {
    // Two people: nothing for the engine to play.
    host.dialogs.playersResult[0] = PT_HUMAN;
    host.dialogs.playersResult[1] = PT_HUMAN;
    ASSERT_EQ(g_games[2]->playerType[1], PT_COMPUTER);
    const uint8_t first = g_games[1]->playerType[1];
    // Boards are indexed from 0 and games from 1. Game 1 must keep its players, which shows that
    // the command finds its game through the current board.
    g_current2D = 1; // the board of game 2
    frame->commands().dispatch(ID_PLAYERS);
    EXPECT_EQ(host.log.count("players"), 1u);
    EXPECT_EQ(g_games[2]->playerType[0], PT_HUMAN);
    EXPECT_EQ(g_games[2]->playerType[1], PT_HUMAN);
    EXPECT_EQ(g_games[1]->playerType[1], first) << "the current game is not the board's";
}

TEST_F(GameCommands, ColourToMoveChangesOnlyInPositionSetup) {
    EXPECT_TRUE(frame->commands().state(ID_WHITE_TO_MOVE).checked);
    EXPECT_FALSE(frame->commands().state(ID_BLACK_TO_MOVE).checked);
    frame->commands().dispatch(ID_BLACK_TO_MOVE);
    EXPECT_EQ(g_games[1]->SideToMove(), 0) << "outside set-up the side stays";
    // Mode 2 is position set-up. The same command was ignored just before, so the mode is what
    // lets it through.
    boards[0]->mode = 2;
    frame->commands().dispatch(ID_BLACK_TO_MOVE);
    EXPECT_EQ(g_games[1]->SideToMove(), 1);
    EXPECT_TRUE(frame->commands().state(ID_BLACK_TO_MOVE).checked);
    // While the engine computes the game the change waits for it.
    Controleur().computedGame = 1;
    engine.state = CS_SEARCH;
    frame->commands().dispatch(ID_WHITE_TO_MOVE);
    EXPECT_EQ(g_games[1]->SideToMove(), 1);
}

TEST_F(GameCommands, HintShowsAMoveOnTheBoardWhenTheUserMayMove) {
    EXPECT_TRUE(enabled(ID_HINT));
    frame->commands().dispatch(ID_HINT);
    size_t hints = 0;
    // Matched by prefix, since the rest of the line depends on the move that was found.
    for (const std::string& line : host.log.lines())
        if (line.rfind("b1 hint ", 0) == 0) ++hints;
    EXPECT_EQ(hints, 1u);
    g_games[1]->userMayMove = 0;
    EXPECT_FALSE(enabled(ID_HINT));
    // Restored first, so that the set-up mode alone disables the command below.
    g_games[1]->userMayMove = 1;
    boards[0]->mode = 2;
    EXPECT_FALSE(enabled(ID_HINT)) << "not in position set-up";
}

TEST_F(GameCommands, MateSearchesStartStopAndExcludeEachOther) {
    // Idle: the depth is asked and the game set up and queued for the search
    // (held in the queue here, as while another search runs).
    Controleur().queueRunning = true;
    // The answer to the depth prompt, stored as mateDepth.
    number(3);
    frame->OnMateSearch(kMateSearchLevel);
    EXPECT_EQ(g_games[1]->level, kMateSearchLevel);
    EXPECT_EQ(g_games[1]->mateDepth, 3);
    // The search is still queued, so the mark shows that the game is set up for it, not that it is
    // running. The other mate search is barred from this point on.
    EXPECT_TRUE(frame->commands().state(ID_MATE_SEARCH).checked);
    EXPECT_FALSE(enabled(ID_SELECTIVE_MATE_SEARCH));
    // Chosen again while it runs: stopped through the engine.
    engine.state = CS_MATE;
    frame->commands().dispatch(ID_MATE_SEARCH);
    EXPECT_EQ(engine.requests.back(), (std::pair<int, int>{REQ_STOP, 0}));
    // Chosen again while only set up: the players' settings come back.
    engine.state = CS_IDLE;
    frame->commands().dispatch(ID_MATE_SEARCH);
    // 7 is the level of the game before the mate search replaced it.
    EXPECT_EQ(g_games[1]->level, 7);
    EXPECT_TRUE(enabled(ID_SELECTIVE_MATE_SEARCH));
    // A busy engine gets the request instead.
    engine.state = CS_SEARCH;
    frame->commands().dispatch(ID_SELECTIVE_MATE_SEARCH);
    EXPECT_EQ(engine.requests.back(), (std::pair<int, int>{REQ_SELECTIVE_MATE_SEARCH, 1}));
    g_games[1]->status = 1;
    EXPECT_FALSE(enabled(ID_MATE_SEARCH)) << "a finished game";
}

} // namespace

namespace {

// The engine's work a command starts runs from the event loop once the
// command has returned, never nested inside the command's own handler.
TEST_F(GameCommands, ComputeReturnsFirstAndTheEngineMovesFromTheEventLoop) {
    // Installs a pump on the real Qt event loop, so that the queued work waits for processEvents
    // below.
    pm::QtEventPump qtPump;
    pm::host().pump = &qtPump;
    CPartie& g = *g_games[1];
    // With a person as Black the engine has one move to make and then stops, which gives index 0
    // and an idle controller at the end.
    g.playerType[0] = PT_COMPUTER;
    g.playerType[1] = PT_HUMAN;
    // Both book switches are off, so the move has to come from a search.
    g.bookOn = 0;
    g.position.UtiliseLivre = 0;
    g.SetLevel(4);
    frame->commands().dispatch(ID_COMPUTE);
    EXPECT_EQ(g.position.DemiCoupCourant, -1) << "no search ran inside the command";
    EXPECT_TRUE(Controleur().queuePosted);
    // Ends as soon as a move is played; the limit of 50 rounds makes a missing move fail the test
    // instead of hanging it.
    for (int i = 0; i < 50 && g.position.DemiCoupCourant < 0; ++i) QCoreApplication::processEvents();
    // The pump is a local object, so the host must not keep its address.
    pm::host().pump = nullptr;
    EXPECT_EQ(g.position.DemiCoupCourant, 0) << "the engine played White's move";
    EXPECT_EQ(Controleur().state, CS_IDLE);
}

} // namespace
