// The 2D board on a print job: its own pictures for the job's device while
// the screen keeps the picture it showed and the user cannot move.
#include "boardongame.h"

#include "board2d/sharedpictures.h"
#include "gamefiles/pgnmovetextreader.h"
#include "platform/print/recordingprintjob.h"

namespace {

class BoardPrint : public BoardOnGame {
protected:
    void SetUp() override {
        BoardOnGame::SetUp();
        g_games[1]->NewGame();
        g_games[1]->playerType[1] = PT_HUMAN;
        ReadMoveText(*g_games[1], "1. e4 e5 2. Nf3", [](const std::string&) { return false; });
        window->redrawAll();
    }
    pm::print::RecordingPrintJob job{4800, 6600};
};

TEST_F(BoardPrint, PicturesForThePrinterAreHeldOnlyWhilePrinting) {
    QImage shared(16, 16, QImage::Format_RGB32);
    OffscreenBitmap = &shared;
    CSpriteBitmap* screenSheet = window->PieceSheet();
    CDib* screenBoard = window->BoardPicture();
    const int square = window->SquareWidth();
    // Other windows of the test program may hold the same picture.
    const int uses = g_boardBitmapCache.UseCount(screenBoard);
    ASSERT_EQ(g_games[1]->userMayMove, 1);

    window->BeginPrint(job);
    EXPECT_TRUE(window->IsPrinting());
    EXPECT_NE(window->PieceSheet(), screenSheet);
    EXPECT_NE(window->PieceSheet(), nullptr);
    EXPECT_NE(window->BoardPicture(), screenBoard);
    EXPECT_EQ(window->SquareWidth(), square);
    EXPECT_EQ(OffscreenBitmap, nullptr);
    EXPECT_EQ(g_games[1]->userMayMove, 0);

    window->EndPrint();
    EXPECT_FALSE(window->IsPrinting());
    EXPECT_EQ(window->PieceSheet(), screenSheet);
    EXPECT_EQ(window->BoardPicture(), screenBoard);
    EXPECT_EQ(OffscreenBitmap, &shared);
    EXPECT_EQ(g_games[1]->userMayMove, 1);
    // The printer's board picture went back to the cache.
    EXPECT_EQ(g_boardBitmapCache.UseCount(screenBoard), uses);
    OffscreenBitmap = nullptr;
}

TEST_F(BoardPrint, DrawScaledStretchesTheWholeWindowOntoASquare) {
    window->BeginPrint(job);
    job.startDoc("Pellomar II");
    job.startPage();
    window->DrawScaled(job, 240, 330, 778, 891);
    window->DrawScaled(job, 10, 20, 0, 500);
    window->EndPrint();
    const auto& ops = job.record()->pages.at(0);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].box, QRect(240, 330, 778, 778));
    EXPECT_EQ(ops[0].image.size(), window->ClientSize());
    // It is the position the window shows.
    EXPECT_EQ(ops[0].image.convertToFormat(QImage::Format_RGB32),
              window->Surface().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(ops[1].box, QRect(QPoint(10, 20), 2 * window->ClientSize()));
}

TEST_F(BoardPrint, TheScreenKeepsItsPictureUntilPrintingEnds) {
    const QImage before = window->Surface().copy();
    window->BeginPrint(job);
    g_games[1]->GoToStart(0, 1);
    window->redrawAll();
    EXPECT_EQ(window->Surface(), before);
    window->EndPrint();
    EXPECT_NE(window->Surface(), before);
    EXPECT_EQ(window->Surface(), freshPicture());
}

} // namespace
