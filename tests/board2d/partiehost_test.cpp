/*
 * Plays on a 2D board window tied to a real game. A drag goes from the window to the game, whose
 * rules accept or refuse the move; the board array, the move text and the window's picture are
 * then compared. The fixture's window stands in slot 0 and shows game 1, and the tests reach both
 * through the global tables, where closing or deleting a window also decides whether the game
 * lives on. Comparing the surface with freshPicture() catches drawing that is left behind when
 * only part of the board is repainted.
 */
#include "boardongame.h"

#include "board2d/board2dwindows.h"
#include "board2d/partieboardhost.h"
#include "board2d/sharedpictures.h"
#include "gamefiles/fengame.h"
#include "motlib/moteur.h"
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
    // With two human players no engine reply follows the drag, so the position after e4 can be
    // checked by itself.
    game.playerType[0] = game.playerType[1] = PT_HUMAN;
    drag(centre(4, 1), centre(4, 3));
    // The board is indexed by file, then rank, both from 0, so [4][3] is e4. A white pawn is 1 and
    // a black one 17.
    EXPECT_EQ(game.board[4][3], 1);
    EXPECT_EQ(game.board[4][1], 0);
    ASSERT_NE(game.currentNode, nullptr);
    EXPECT_EQ(game.currentNode->text, "e4");
    EXPECT_EQ(game.SideToMove(), 1);
    EXPECT_EQ(window->Surface(), freshPicture());
    // The reply, shown as the controller shows an engine move.
    int reply = -1;
    for (int k = 0; k < game.LegalMoveCount(); ++k) {
        const Coup& m = game.LegalMoves()[k].move;
        // Engine squares count from 21 for a1, with 1 for a file and 10 for a rank: e7 is 21 + 4 +
        // 60 = 85 and e5 is 65.
        if (m.from == 21 + 4 + 60 && m.to == 21 + 4 + 40) reply = k;
    }
    ASSERT_GE(reply, 0);
    game.ApplyMoveToViews(game.LegalMoves()[reply].move, 0, 1);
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
    // The engine has already replied when drag returns, so White is to move again. The reply
    // itself is not fixed; the test only asks that the current node is no longer e4.
    EXPECT_EQ(game.SideToMove(), 0) << "Black has answered";
    ASSERT_NE(game.currentNode, nullptr);
    EXPECT_NE(game.currentNode->text, "e4");
    EXPECT_EQ(window->Surface(), freshPicture()) << "the answer stands on the board as a fresh drawing shows it";
}

TEST_F(BoardOnGame, IllegalDropIsPutBack) {
    // A deep copy, which later drawing on the window's surface cannot change.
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
    // Unregister empties the slot and detaches the window, but the window object itself remains,
    // as the last check still calls it.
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
    // Taken before the shared pictures exist, so it records what the window draws without them;
    // the redraw below must give the same pixels.
    const QImage direct = second->Surface().copy();
    CreateSharedPictures(true);
    ASSERT_NE(SharedPalette, nullptr);
    EXPECT_EQ(SharedPalette->Palette().size(), 256u);
    ASSERT_NE(OffscreenBitmap, nullptr);
    second->redrawAll();
    EXPECT_EQ(second->Surface(), direct) << "composed through the shared bitmap, the same picture";
    DestroySharedPictures();
    EXPECT_EQ(OffscreenBitmap, nullptr);
    // Unlike the closing of the last board above, one window still counts for game 1, so the game
    // must survive.
    DeleteBoard2D(1);
    EXPECT_EQ(g_boards2D[1], nullptr);
    EXPECT_NE(g_games[1], nullptr) << "the first window still shows the game";
}

// The special moves dragged on the board of a real game: the engine's rules
// decide, the board array, the move text and the picture follow.
TEST_F(BoardOnGame, CastlingEnPassantAndPromotionByHand) {
    CPartie& game = *g_games[1];
    game.playerType[0] = game.playerType[1] = PT_HUMAN;
    g_current2D = 0; // the promotion chooser opens over the current board
    struct SpecialMove {
        const char* fen;
        // From and to squares as file and rank from 0. Castling is dragged as the king's move
        // alone: 4, 0 to 6, 0 is e1 to g1, and the rook must follow.
        int ff, fr, tf, tr;
        const char* text;
        std::vector<std::pair<const char*, int>> after; // squares and the codes they hold
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 4, 0, 6, 0, "O-O", {{"g1", ROI}, {"f1", TOUR}, {"h1", 0}, {"e1", 0}}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 4, 0, 2, 0, "O-O-O", {{"c1", ROI}, {"d1", TOUR}, {"a1", 0}, {"b1", 0}}},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", 4, 7, 6, 7, "O-O", {{"g8", ROI | NOIR}, {"f8", TOUR | NOIR}, {"h8", 0}}},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", 4, 4, 3, 5, "exd6", {{"d6", PION}, {"d5", 0}, {"e5", 0}}},
        {"4k3/8/8/8/4pP2/8/8/4K3 b - f3", 4, 3, 5, 2, "exf3", {{"f3", PION | NOIR}, {"f4", 0}}},
        {"4k3/1P6/8/8/8/8/8/4K3 w - -", 1, 6, 1, 7, "b8=B", {{"b8", FOU}, {"b7", 0}}},
        {"4k3/8/8/8/8/8/5p2/K5N1 b - -", 5, 1, 6, 0, "fxg1=N", {{"g1", CAVALIER | NOIR}, {"f2", 0}}},
    };
    for (const SpecialMove& c : cases) {
        SCOPED_TRACE(c.fen + std::string(" ") + c.text);
        ASSERT_TRUE(ParseFen(c.fen, 1, 0).ok());
        // ParseFen changes the game behind the window, so the board is redrawn before the drag
        // starts from it.
        window->redrawAll();
        // The chooser's answer: 1 knight, 2 bishop.
        services.dialogs.promotionAnswers = {std::string(c.text).find("=N") != std::string::npos ? 1 : 2};
        drag(centre(c.ff, c.fr), centre(c.tf, c.tr));
        ASSERT_NE(game.currentNode, nullptr);
        // Only the beginning is compared, so a mark after the move does no harm. O-O would also
        // match O-O-O; the squares checked next separate the two.
        EXPECT_EQ(game.currentNode->text.substr(0, std::string(c.text).size()), c.text);
        // A name such as g1 becomes [6][0] by subtracting 'a' and '1'.
        for (const auto& [sq, code] : c.after) EXPECT_EQ(game.board[sq[0] - 'a'][sq[1] - '1'], code) << sq;
        // The board array agrees with the engine's record, and the picture with a fresh drawing.
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r) ASSERT_EQ(game.board[f][r], game.position.Echiquier[Case(f, r)]);
        EXPECT_EQ(window->Surface(), freshPicture());
    }
    // The last number is the promoting side: 0 for White's b8=B and 1 for Black's fxg1=N.
    EXPECT_TRUE(services.log.contains("promotion 2d 0 0"));
    EXPECT_TRUE(services.log.contains("promotion 2d 0 1"));
}
