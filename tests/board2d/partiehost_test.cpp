#include "boardongame.h"

#include "board2d/board2dwindows.h"
#include "board2d/partieboardhost.h"
#include "board2d/sharedpictures.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/support/fakehost.h"

#include <gtest/gtest.h>

namespace {


} // namespace

TEST_F(BoardOnGame, DraggedMoveIsPlayedAndTheReplySlidesIntoPlace) {
    CPartie& game = *g_games[1];
    game.playerType[0] = game.playerType[1] = PT_HUMAN;
    drag(centre(4, 1), centre(4, 3));
    EXPECT_EQ(game.board[4][3], 1);
    EXPECT_EQ(game.board[4][1], 0);
    ASSERT_NE(game.currentNode, nullptr);
    EXPECT_EQ(game.currentNode->text, "e4");
    EXPECT_EQ(game.SideToMove(), 1);
    EXPECT_EQ(window->Surface(), freshPicture());
    // The reply, shown as the controller shows an engine move.
    int reply = -1;
    for (int k = 0; k < game.legalMoveCount; ++k)
        if (game.legalMoves[k].move.from == 21 + 4 + 60 && game.legalMoves[k].move.to == 21 + 4 + 40) reply = k;
    ASSERT_GE(reply, 0);
    game.ApplyMoveToViews(game.legalMoves[reply].move, 0, 1);
    EXPECT_EQ(game.board[4][4], 17);
    EXPECT_EQ(window->Surface(), freshPicture());
}

TEST_F(BoardOnGame, TheEngineAnswersAndItsMoveSlidesIntoPlace) {
    CPartie& game = *g_games[1];
    game.playerType[0] = PT_HUMAN;
    game.playerType[1] = PT_COMPUTER;
    game.SetLevel(1);
    drag(centre(4, 1), centre(4, 3));
    EXPECT_EQ(game.board[4][3], 1);
    EXPECT_EQ(game.SideToMove(), 0) << "Black has answered";
    ASSERT_NE(game.currentNode, nullptr);
    EXPECT_NE(game.currentNode->text, "e4");
    EXPECT_EQ(window->Surface(), freshPicture()) << "the answer stands on the board as a fresh drawing shows it";
}

TEST_F(BoardOnGame, IllegalDropIsPutBack) {
    const QImage before = window->Surface().copy();
    drag(centre(4, 1), centre(4, 4)); // e2-e5
    EXPECT_EQ(g_games[1]->board[4][1], 1);
    EXPECT_EQ(g_games[1]->board[4][4], 0);
    EXPECT_EQ(g_games[1]->currentNode, nullptr);
    EXPECT_EQ(window->Surface(), before);
    drag(centre(4, 6), centre(4, 4)); // Black's pawn while White moves: nothing picked
    EXPECT_EQ(g_games[1]->board[4][6], 17);
}

TEST_F(BoardOnGame, ClosingTheLastBoardDeletesTheGame) {
    EXPECT_EQ(CountGameWindows(1), 1);
    window->Unregister();
    EXPECT_EQ(g_boards2D[0], nullptr);
    EXPECT_EQ(g_games[1], nullptr) << "no window shows the game any more";
    EXPECT_EQ(window->GetGame(), -1);
}

TEST_F(BoardOnGame, WindowsAreMadeInFreeSlotsAndShareTheDrawingObjects) {
    EXPECT_EQ(CreateBoard2D(nullptr, 0, "", "", 0), nullptr) << "slot 0 is taken";
    CEchiquierWindow* second = CreateBoard2D(nullptr, 1, "pro.bec", "pro.bpi", 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_boards2D[1], second);
    EXPECT_EQ(second->GetBoardSetIndex(), 0);
    AttachBoard2D(1, 1, 0);
    EXPECT_EQ(second->GetGame(), 1);
    EXPECT_EQ(g_current2D, 1);
    EXPECT_EQ(CountGameWindows(1), 2);
    const QImage direct = second->Surface().copy();
    CreateSharedPictures(true);
    ASSERT_NE(SharedPalette, nullptr);
    EXPECT_EQ(SharedPalette->Palette().size(), 256u);
    ASSERT_NE(OffscreenBitmap, nullptr);
    second->redrawAll();
    EXPECT_EQ(second->Surface(), direct) << "composed through the shared bitmap, the same picture";
    DestroySharedPictures();
    EXPECT_EQ(OffscreenBitmap, nullptr);
    DeleteBoard2D(1);
    EXPECT_EQ(g_boards2D[1], nullptr);
    EXPECT_NE(g_games[1], nullptr) << "the first window still shows the game";
}
