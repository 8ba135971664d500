/*
 * Drives the dialogs around a board window directly, with mouse points, key events and widget
 * calls instead of a running event loop. The fixture creates one real board window with the
 * generated big set and a fake host behind it, and the dialogs read from or change that window.
 * The last test needs no board: it builds its own data roots to check how set files are collected.
 */
#include "fakeboardhost.h"

#include "board2d/cboard2ddialog.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/cpromotiondialog.h"
#include "board2d/cspeeddialog.h"
#include "platform/fs/datafilesearch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class BoardDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        board.SetSlot(0);
        board.SetGame(1);
        board.CreateWithFiles(nullptr, "pro.bec", "pro.bpi");
        // The board is a member of the fixture and not made with new, so Qt must not delete it
        // when it closes.
        board.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    FakeBoardHost host;
    // Declared between host and board on purpose. Members are built in this order and destroyed in
    // reverse, so the host is installed before the board exists and stays installed until the
    // board is gone.
    BoardTestScope scope{host};
    CEchiquierWindow board;
};

} // namespace

TEST_F(BoardDialogs, PromotionChoiceNeedsPressAndReleaseOnOnePiece) {
    CPromotionDialog dialog(&board, 0, false);
    EXPECT_EQ(dialog.size(), QSize(300, 120)) << "sized to the set's background";
    const QPoint o = dialog.ChoicesOrigin();
    const int c = dialog.Cell();
    // Gives the middle of a choice's cell, counting from 1: with a cell of 60, choice 3 lies 2 *
    // 60 + 30 = 150 to the right of the origin.
    auto at = [&](int choice) { return o + QPoint((choice - 1) * c + c / 2, c / 2); };
    EXPECT_EQ(dialog.ChoiceAt(at(3)), 3);
    EXPECT_EQ(dialog.ChoiceAt(o), 0) << "the edge is outside";
    // A fresh QDialog already has result 0, the same as a rejected one, so -1 is set to tell
    // "still undecided" from both.
    dialog.setResult(-1);
    dialog.OnLButtonDown(at(3));
    EXPECT_EQ(host.sounds.back(), 13);
    dialog.OnLButtonUp(at(4));
    EXPECT_EQ(dialog.result(), -1) << "pressed on the rook, released on the queen: nothing chosen";
    EXPECT_EQ(dialog.Pressed(), 0);
    dialog.OnLButtonDown(at(4));
    dialog.OnLButtonUp(at(4));
    EXPECT_EQ(dialog.result(), 4);
}

TEST_F(BoardDialogs, PromotionKeysTakeTheQueenAndEscapeKeepsTheChooserOpen) {
    struct Case {
        int key, result;
    };
    for (const Case& c : {Case{Qt::Key_Escape, -1}, Case{Qt::Key_Return, 4}, Case{Qt::Key_Enter, 4}}) {
        CPromotionDialog dialog(&board, 0, true);
        dialog.setResult(-1);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // sendEvent delivers the key at once, so the dialog needs neither to be shown nor to have
        // the focus.
        QCoreApplication::sendEvent(&dialog, &press);
        EXPECT_EQ(dialog.result(), c.result) << c.key;
    }
}

TEST_F(BoardDialogs, PromotionPiecesAreDrawnRaisedOnThePlainBackground) {
    board.LoadBoard("gone.mec", true); // no .mpr beside it: the plain background
    CPromotionDialog dialog(&board, 0, false);
    // Without a background picture the size comes from the squares, five wide and two high: 230 by
    // 92 for the medium board's 46.
    EXPECT_EQ(dialog.size(), QSize(5 * 46, 2 * 46));
    const QImage& shown = dialog.Surface();
    int dark = 0; // the silhouettes to the lower right of the pieces
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) dark += shown.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(dark, 100);
}

TEST_F(BoardDialogs, SmallBoardSwitchesBigPiecesToSmall) {
    CBoard2DDialog dialog(nullptr, &board);
    EXPECT_TRUE(dialog.BoardSize(0)->isChecked());
    EXPECT_TRUE(dialog.PieceSize(0)->isChecked());
    EXPECT_GE(dialog.BoardList()->count(), 10);
    ASSERT_NE(dialog.BoardList()->currentItem(), nullptr);
    EXPECT_EQ(dialog.BoardList()->currentItem()->text(), QStringLiteral("pro.bec"));
    // The board window follows at once, without an OK: both files keep their stem and change only
    // the size letter, pro.bec to pro.sec and pro.bpi to pro.spi.
    dialog.ChooseBoardSize(2);
    EXPECT_TRUE(dialog.PieceSize(2)->isChecked());
    EXPECT_FALSE(dialog.PieceSize(0)->isEnabled());
    EXPECT_FALSE(dialog.PieceSize(1)->isEnabled());
    EXPECT_EQ(board.BoardFile(), "pro.sec");
    EXPECT_EQ(board.PiecesFile(), "pro.spi");
    EXPECT_EQ(board.SquareWidth(), 30);
    // value(0) gives a null pointer when nothing matches, so a missing set shows up as a failed
    // expectation below and not as an index out of range.
    dialog.PieceList()->setCurrentItem(dialog.PieceList()->findItems(QStringLiteral("inca.spi"), Qt::MatchExactly).value(0));
    EXPECT_EQ(board.PiecesFile(), "inca.spi");
}

TEST_F(BoardDialogs, SpeedDialogStoresOnlyOnOk) {
    int speed = 7;
    {
        CSpeedDialog dialog(nullptr, &speed);
        EXPECT_EQ(dialog.Trackbar()->minimum(), 1);
        EXPECT_EQ(dialog.Trackbar()->maximum(), 25);
        dialog.Trackbar()->setValue(19);
        EXPECT_EQ(dialog.ValueText()->text(), QStringLiteral("19"));
        // The dialog works on its own value while the slider moves. Only accept() writes through
        // the pointer, as the second dialog shows.
        dialog.reject();
    }
    EXPECT_EQ(speed, 7);
    CSpeedDialog dialog(nullptr, &speed);
    dialog.Trackbar()->setValue(25);
    dialog.accept();
    EXPECT_EQ(speed, 25);
}

TEST(BoardSetLists, FilesOfTheSizeFromEveryRootOnceEach) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("pm_lists_" + std::to_string(::getpid()));
    for (const char* d : {"start/2D/hcolor/chessboa", "media/2D/HCOLOR/Chessboa", "install/2D/hcolor/chessboa"})
        fs::create_directories(base / d);
    // pro.mec lies in two roots and must be listed once. Wood.MEC tests the ending in capitals and
    // the sort that ignores case, and notes.txt must be left out.
    for (const char* f : {"start/2D/hcolor/chessboa/mine.mec", "media/2D/HCOLOR/Chessboa/pro.mec",
                          "media/2D/HCOLOR/Chessboa/pro.sec", "install/2D/hcolor/chessboa/pro.mec",
                          "install/2D/hcolor/chessboa/Wood.MEC", "install/2D/hcolor/chessboa/notes.txt"})
        std::ofstream(base / f) << "x";
    const pm::DataRoots saved = pm::dataRoots();
    pm::dataRoots() = {(base / "install").string(), (base / "start").string(), (base / "media").string(), "", ""};
    pm::gdi::setScreenOverride(32, 1280);
    const QStringList medium = CBoard2DDialog::ListFiles(false, 'm');
    EXPECT_EQ(medium, (QStringList{QStringLiteral("mine.mec"), QStringLiteral("pro.mec"), QStringLiteral("Wood.MEC")}));
    EXPECT_EQ(CBoard2DDialog::ListFiles(false, 's'), QStringList{QStringLiteral("pro.sec")});
    // No pieces folder was created under any root, and that gives an empty list.
    EXPECT_TRUE(CBoard2DDialog::ListFiles(true, 'm').isEmpty());
    pm::gdi::clearScreenOverride();
    // These globals are restored by hand because this test has no fixture. The checks before are
    // EXPECT, so the restore runs even after a failure.
    pm::dataRoots() = saved;
    fs::remove_all(base);
}
