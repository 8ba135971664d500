/*
 * Checks the dialog logic that pages through a file of positions, previews the selected line on
 * the boards, and then either sets it up or puts the game back. Paging works on line indexes from
 * 0, while the number shown for a selection counts from 1. A preview changes only what the boards
 * show until Ok, so Cancel must bring back the game with its moves and running clock.
 */
#include "gamefiles/fenepdbrowser.h"

#include <fstream>

#include "gamefiles/fengame.h"
#include "gamefiles/pgnmovetextreader.h"
#include "motlib/moteur.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/gamefilefixtures.h"

namespace {

class FenEpdBrowsing : public FilesTest {
protected:
    std::string file(int lines, const char* name) {
        return pm::testing::writeEpdFile(::testing::TempDir() + name, lines);
    }
};

TEST_F(FenEpdBrowsing, PagesOf201Lines) {
    FenEpdBrowser small(file(150, "small.epd"), 1);
    EXPECT_EQ(small.lineCount(), 150);
    EXPECT_FALSE(small.buttonsEnabled());
    EXPECT_EQ(small.page().size(), 150u);
    EXPECT_EQ(small.percentText(), "100 %");
    EXPECT_FALSE(small.firstEnabled());
    EXPECT_FALSE(small.nextEnabled());
    FenEpdBrowser big(file(1000, "big.epd"), 1);
    EXPECT_TRUE(big.buttonsEnabled());
    EXPECT_FALSE(big.firstEnabled()); // already at the first line
    EXPECT_TRUE(big.nextEnabled());
    EXPECT_EQ(big.sliderMax(), 800);
    EXPECT_EQ(big.page().size(), 201u);
    EXPECT_EQ(big.percentText(), "20.00 %");
    // A step is 199 lines and a page 201, so neighbouring pages share two: the first shows 0 to
    // 200, the next 199 to 399.
    big.Next();
    EXPECT_EQ(big.firstShown(), 199);
    EXPECT_NE(big.page()[0].find("id \"199\""), std::string::npos);
    EXPECT_NE(big.page()[200].find("id \"399\""), std::string::npos);
    // Rows count from the top of the page, so row 0 is line index 199, shown as number 200.
    big.Select(0);
    EXPECT_EQ(big.selectedNumber(), "200");
    EXPECT_TRUE(big.firstEnabled());
    big.Next();
    EXPECT_EQ(big.firstShown(), 398);
    big.Previous();
    EXPECT_EQ(big.firstShown(), 199);
    big.Previous();
    EXPECT_EQ(big.firstShown(), 0);
    big.SliderMoved(800);
    EXPECT_EQ(big.page().size(), 200u);
    EXPECT_EQ(big.percentText(), "100 %");
    EXPECT_TRUE(big.nextEnabled()); // 800 + 200 lines still leave ">" a step
    big.Next();
    EXPECT_FALSE(big.nextEnabled());
}

TEST_F(FenEpdBrowsing, PreviewOkAndCancel) {
    FenEpdBrowser b(file(10, "preview.epd"), 1);
    b.Select(0); // king on a2
    // Boards are indexed by file, then rank, both from 0: [0][1] is a2.
    EXPECT_EQ(game().board[0][1], ROI);
    EXPECT_EQ(game().board[4][0], 0); // the start position's king is gone from the boards
    b.Cancel();
    EXPECT_EQ(game().board[4][0], ROI);
    EXPECT_EQ(game().board[0][1], PION);
    // The browser can still be used after Cancel, and row 2 has its king on c2.
    b.Select(2);
    ASSERT_TRUE(b.Ok().ok());
    std::string fen;
    WriteFen(fen, 1, 0);
    EXPECT_EQ(fen, "4k3/8/8/8/8/8/2K5/8 w - -");
    FenEpdBrowser none(::testing::TempDir() + "missing.epd", 1);
    EXPECT_EQ(none.lineCount(), 0);
    EXPECT_TRUE(none.page().empty());
    EXPECT_TRUE(none.Ok().ok()); // nothing selected: nothing done
}

// Looking at the positions of a file and cancelling loses nothing of the game.
TEST_F(FenEpdBrowsing, CancelKeepsTheGameItsMovesAndItsClock) {
    ReadMoveText(game(), "1. e4 e5 2. Nf3");
    game().clock.ResetAndStart(1);
    FenEpdBrowser b(file(10, "cancel.epd"), 1);
    // With two previews in a row, Cancel must return to the game and not to the first preview.
    b.Select(0);
    b.Select(3);
    b.Cancel();
    ASSERT_NE(game().treeRoot, nullptr);
    EXPECT_EQ(game().position.DemiCoupCourant, 2);
    EXPECT_EQ(game().board[5][2], CAVALIER) << "Nf3 stands again";
    EXPECT_EQ(game().board[4][3], PION);
    EXPECT_EQ(game().clock.runningSide, 1) << "the clock goes on";
}

} // namespace
