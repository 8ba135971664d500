/*
 * Drives a real CEchiquierWindow against a fake host that holds the position, and checks what the
 * window draws, logs and sounds for clicks, drags, engine moves, hints, layouts and closing. Input
 * goes straight to the mouse handlers, the host records moves in its log, and the picture is
 * judged pixel by pixel against one that a new window draws of the same position. Two pictures
 * matter: Surface() is the board the window keeps, which is final as soon as a move is made, while
 * seen() grabs the widget with a sliding piece still on its way. Slides advance as the event loop
 * turns, so a test must run them out before it expects the two to agree.
 */
#include "fakeboardhost.h"

#include "board2d/cechiquierwindow.h"
#include "board2d/sharedpictures.h"
#include "platform/fs/datafilesearch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QHelpEvent>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

// Owns the host and the windows opened on it. Tests change the host's position and design flags
// directly and then call the window, so the order of those two steps is part of what each test
// says.
class BoardWindow : public ::testing::Test {
protected:
    // Last-move marks would add pixels to the compared pictures, so they start switched off; the
    // tests about them switch them on.
    void SetUp() override { host.design.indicatorMove = false; }
    // The windows go while the host and its scope still stand, since closing or destroying a
    // window can call back into the host.
    void TearDown() override { windows.clear(); }
    // Slots follow the number of windows already open, 0 for the first and 1 for the second, so a
    // test that opens one per pass gets a different slot each time. The returned pointer stays
    // valid when the vector grows, because only the owning pointers move, not the windows.
    CEchiquierWindow* open(const std::string& board = "pro.bec", const std::string& pieces = "pro.bpi") {
        auto w = std::make_unique<CEchiquierWindow>();
        w->SetSlot(int(windows.size()));
        w->SetGame(host.game);
        w->CreateWithFiles(nullptr, board, pieces);
        // The unique_ptr is the owner; if Qt also deleted the window on close, it would be
        // destroyed twice, and tests could not question it after closing.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->redrawAll();
        host.window = w.get();
        windows.push_back(std::move(w));
        return windows.back().get();
    }
    // The window's surface as a fresh window draws the same position.
    QImage fresh(CEchiquierWindow* like) {
        // The temporary window may leave entries of its own in the host's log, so the log is
        // emptied. Read the log before calling this, or the entries under test are lost.
        QImage image = drawFresh(like);
        host.log.clear();
        return image;
    }
    QImage drawFresh(CEchiquierWindow* like) {
        CEchiquierWindow other;
        // Slot 39 lies far above those open() hands out here, so the temporary window does not
        // take the slot of a window under test.
        other.SetSlot(39);
        other.SetGame(host.game);
        // File names and the turned state are taken over from the model, but not its layout. A
        // comparison therefore holds only for a window that is back in the layout it was created
        // with.
        other.CreateWithFiles(nullptr, like->BoardFile(), like->PiecesFile());
        other.setAttribute(Qt::WA_DeleteOnClose, false);
        if (like->IsFlipped()) other.FlipBoard();
        other.redrawAll();
        // The copy has its own pixels, so it outlives the window that goes at the end of this
        // method.
        return other.Surface().copy();
    }
    // Turning the board mirrors both axes. With squares of 60 and borders of 40, e2 is file 4,
    // rank 1: column 4 and row 6, so the centre is (310, 430); on the turned board it is column 3
    // and row 1, at (250, 130).
    static QPoint centre(CEchiquierWindow* w, int file, int rank) {
        int x0 = 0, y0 = 0;
        w->GetBoardOrigin(x0, y0);
        const int s = w->SquareWidth();
        const int column = w->IsFlipped() ? 7 - file : file, row = w->IsFlipped() ? rank : 7 - rank;
        return {x0 + column * s + s / 2, y0 + row * s + s / 2};
    }
    // The event loop turned until the window's slides have ended.
    static void runSlides(CEchiquierWindow* w) {
        // The limit makes a slide that never ends fail the test instead of hanging it. The
        // assertion below leaves this helper only, and the calling test goes on.
        for (int turn = 0; turn < 100000 && w->IsSliding(); ++turn) QCoreApplication::processEvents();
        ASSERT_FALSE(w->IsSliding());
    }
    // What the window shows, slides included.
    static QImage seen(CEchiquierWindow* w) { return w->grab().toImage().convertToFormat(w->Surface().format()); }
    // An engine's move as the game record shows it: made, then slid there.
    void engineMove(CEchiquierWindow* w, int ff, int fr, int tf, int tr) {
        // The code is read first because the from square is emptied at the end. The record changes
        // after the window calls, so a window that looked at it during AnimatePiece would still
        // find the old position; EngineMoveSlidesIntoPlace covers the other order.
        const int code = host.at(ff, fr);
        w->EraseSquare(ff, fr);
        w->AnimatePiece(code, ff, fr, tf, tr);
        host.at(tf, tr) = code;
        host.at(ff, fr) = 0;
    }
    void drag(CEchiquierWindow* w, QPoint from, QPoint to) {
        w->OnLButtonDown(from);
        // Multiplying before dividing keeps the quarter points, and the last one is exactly the
        // drop point. From e2 at y 430 to e4 at y 310 the mouse passes 400, 370, 340 and 310.
        for (int i = 1; i <= 4; ++i) w->OnMouseMove(from + (to - from) * i / 4);
        w->OnLButtonUp(to);
    }

    // The order of these members counts: the scope needs a host that already exists, and
    // destruction runs backwards, windows first and host last.
    FakeBoardHost host;
    BoardTestScope scope{host};
    std::vector<std::unique_ptr<CEchiquierWindow>> windows;
};

} // namespace

TEST_F(BoardWindow, ClientSizesOfTheThreeLayoutsOnThePlainBigBoard) {
    CEchiquierWindow* w = open("gone.bec", "pro.bpi");
    EXPECT_EQ(w->BoardPicture()->GetWidth(), 800);
    EXPECT_EQ(w->BoardPicture()->GetHeight(), 600);
    EXPECT_EQ(w->BoardFile(), "gone.bec") << "the name stays as given";
    // Eight squares of 60 and two borders of 40 make 560. Without coordinates the borders go and
    // 480 remains, and layout 2 adds 200 to the width alone.
    EXPECT_EQ(w->ClientSize(), QSize(560, 560));
    w->ToggleCoordinates();
    EXPECT_EQ(w->ClientSize(), QSize(480, 480));
    EXPECT_EQ(w->size(), QSize(480, 480));
    w->ToggleCoordinates();
    w->SetLayout(2);
    w->FitToBoard(0);
    EXPECT_EQ(w->ClientSize(), QSize(760, 560));
    EXPECT_EQ(w->GetSizeCode(), 1);
}

TEST_F(BoardWindow, DefaultsFollowTheScreenWidthAndMissingSheetsUseTheBuiltInOnes) {
    struct Case {
        int screenWidth;
        const char *board, *pieces, *wantBoard, *wantPieces;
        int square, cell;
    };
    // Empty names are filled by screen width. A missing piece sheet gives way to the built-in one
    // of the same ending, gone.mpi to pro.mpi, while a missing board keeps its name. Square and
    // cell widths are checked apart because they need not agree: pro.mpi has cells of 46 on
    // squares of 46, but of 40 on squares of 60.
    const Case cases[] = {
        {800, "", "", "pro.sec", "pro.spi", 30, 30},
        {1024, "", "", "pro.mec", "pro.mpi", 46, 46},
        {1024, "Staunton.bec", "gone.mpi", "Staunton.bec", "pro.mpi", 60, 40},
        {1024, "gone.mec", "gone.bpi", "gone.mec", "pro.bpi", 46, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + c.pieces + " at " + std::to_string(c.screenWidth));
        // The width has to be set before open(), which creates the window and settles the empty
        // names.
        pm::gdi::setScreenOverride(32, c.screenWidth);
        CEchiquierWindow* w = open(c.board, c.pieces);
        EXPECT_EQ(w->BoardFile(), c.wantBoard);
        EXPECT_EQ(w->PiecesFile(), c.wantPieces);
        EXPECT_EQ(w->SquareWidth(), c.square);
        ASSERT_NE(w->PieceSheet(), nullptr);
        EXPECT_EQ(w->PieceSheet()->CellWidth(), c.cell);
    }
}

TEST_F(BoardWindow, SquaresUnderPointsNormalTurnedAndBare) {
    CEchiquierWindow* w = open("pro.sec", "pro.spi"); // squares 30, borders 20
    struct Case {
        int x, y;
        bool turned, bare, inside;
        int file, rank;
    };
    // With coordinates the squares cover 20 to 259 on both axes, so 19 and 260 are the first
    // points outside. Without them the origin is 0, and (239, 0) is the last column of the top
    // row, which is a1 when the board is turned.
    const Case cases[] = {
        {21, 21, false, false, true, 0, 7},   {259, 259, false, false, true, 7, 0}, {21, 21, true, false, true, 7, 0},
        {19, 100, false, false, false, 0, 0}, {260, 100, false, false, false, 0, 0}, {5, 5, false, true, true, 0, 7},
        {239, 0, true, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Both calls are toggles and the window is kept from row to row, so they are made only
        // where the state differs from the one wanted.
        if (w->IsFlipped() != c.turned) w->FlipBoard();
        if ((w->GetLayout() == 1) != c.bare) w->ToggleCoordinates();
        int file = -1, rank = -1;
        EXPECT_EQ(w->SquareFromPoint({c.x, c.y}, file, rank), c.inside);
        if (c.inside) {
            // File and rank are packed into one number, h1 as 70, so that a failure shows both at
            // once.
            EXPECT_EQ(file * 10 + rank, c.file * 10 + c.rank);
        }
    }
}

TEST_F(BoardWindow, TurnedBoardShowsTheTurnedCoordinateStrips) {
    CEchiquierWindow* w = open();
    w->FlipBoard();
    w->redrawAll();
    const QImage& picture = w->BoardPicture()->Bitmap();
    // Held by reference, so the last check below reads the surface as redrawn after the second
    // turn; a test that needs the earlier picture takes a copy.
    const QImage& shown = w->Surface();
    // The board picture holds both sets of strips side by side. The digits for the turned board
    // are in its first 40 columns and the normal ones in the next 40; the turned letters start at
    // 8 * 60 + 2 * 40 = 560, down to the picture's height of 600.
    const int s = 60, bw = 40, bh = 40;
    EXPECT_EQ(shown.copy(0, bh, bw, 8 * s), picture.copy(0, bh, bw, 8 * s)) << "digits 1 to 8 downwards";
    EXPECT_EQ(shown.copy(bw, 8 * s + bh, 8 * s, bh), picture.copy(2 * bw, 8 * s + 2 * bh, 8 * s, bh)) << "letters h to a";
    w->FlipBoard();
    w->redrawAll();
    EXPECT_EQ(shown.copy(0, bh, bw, 8 * s), picture.copy(bw, bh, bw, 8 * s)) << "digits 8 to 1 when not turned";
}

TEST_F(BoardWindow, SlideStepsFollowTheSpeed) {
    struct Case {
        int distance, speed, steps;
    };
    // The end point lies half as far down as across, and 300 pixels at speed 1 give 301 steps, so
    // the longer axis counts and not the diagonal of about 335. Speed 0 gives the same count as
    // speed 1, and two equal points need no step.
    const Case cases[] = {{300, 25, 37}, {300, 1, 301}, {300, 0, 301}, {20, 25, 20}, {0, 5, 0}, {60, 7, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(CEchiquierWindow::SlideStepCount({10, 10}, {10 + c.distance, 10 + c.distance / 2}, c.speed), c.steps)
            << c.distance << " at " << c.speed;
}

TEST_F(BoardWindow, DraggingPlaysTheMoveAndLeavesAConsistentPicture) {
    for (bool lift : {true, false}) {
        SCOPED_TRACE(lift ? "hung by its base" : "held where grabbed");
        // The pass before has played e2-e4 on the shared host, so the position and the log start
        // again for the next window.
        host.setStartPosition();
        host.log.clear();
        host.design.liftPiece = lift;
        CEchiquierWindow* w = open();
        drag(w, centre(w, 4, 1), centre(w, 4, 3));
        ASSERT_EQ(host.log.size(), 1u);
        EXPECT_EQ(host.log[0], "move e2e4 slot " + std::to_string(w->GetSlot()));
        EXPECT_EQ(host.at(4, 3), 1);
        EXPECT_EQ(host.at(4, 1), 0);
        EXPECT_FALSE(w->IsPicked());
        EXPECT_EQ(w->Surface(), fresh(w));
    }
}

TEST_F(BoardWindow, RefusedMoveGoesBackWithTheCapturedPieceShownAgain) {
    host.clearBoard();
    host.at(4, 3) = 1;  // white pawn e4
    host.at(3, 4) = 17; // black pawn d5
    host.at(4, 0) = 6;
    host.at(4, 7) = 22;
    // The host turns the move down after the window has already dealt with the drop, so the window
    // has to put both the mover and the taken pawn back by itself.
    host.refuseMoves = true;
    enum Entry { Drag, ClickClickAnimated, ClickStyle };
    for (Entry entry : {Drag, ClickClickAnimated, ClickStyle}) {
        SCOPED_TRACE(entry == Drag ? "drag style" : entry == ClickStyle ? "click style" : "clicks in drag style");
        // The animation flag also chooses the way of entry: off gives the click style, on gives
        // dragging, where clicks work as well.
        host.design.animation = entry != ClickStyle;
        CEchiquierWindow* w = open();
        w->SetMoveSpeed(7);
        // Taken before the move is entered, both because fresh() empties the log and because this
        // is the picture a refusal has to restore.
        const QImage before = fresh(w);
        if (entry == Drag) {
            drag(w, centre(w, 4, 3), centre(w, 3, 4));
        } else {
            w->OnLButtonDown(centre(w, 4, 3));
            w->OnLButtonUp(centre(w, 4, 3));
            w->OnLButtonDown(centre(w, 3, 4));
            w->OnLButtonUp(centre(w, 3, 4));
        }
        ASSERT_EQ(host.log.size(), 1u) << host.log[0] << " / " << host.log.back();
        // Nine characters cover the word and the two squares; the slot after them differs from
        // pass to pass.
        EXPECT_EQ(host.log[0].substr(0, 9), "move e4d5");
        EXPECT_EQ(host.at(4, 3), 1);
        EXPECT_EQ(host.at(3, 4), 17);
        EXPECT_EQ(w->Surface(), before);
        host.log.clear();
    }
}

TEST_F(BoardWindow, ClickStyleMarksThenPlays) {
    host.design.animation = false;
    CEchiquierWindow* w = open();
    const QImage clean = w->Surface().copy();
    const QPoint e2 = centre(w, 4, 1);
    w->OnLButtonDown(e2);
    w->OnLButtonUp(e2);
    EXPECT_TRUE(w->IsPicked());
    // On a square of 60 the middle quarter reaches 15 pixels from the centre, so an offset of 14
    // falls inside and 16 outside. The mask drops the alpha byte, which is not to be compared with
    // its complement.
    const QRgb was = clean.pixel(e2 - QPoint(14, 14)), is = w->Surface().pixel(e2 - QPoint(14, 14));
    EXPECT_EQ(is & 0xFFFFFF, ~was & 0xFFFFFF) << "the middle quarter is inverted";
    EXPECT_EQ(w->Surface().pixel(e2 - QPoint(16, 16)), clean.pixel(e2 - QPoint(16, 16))) << "only the middle quarter";
    // Another white piece moves the mark; a black one while White moves does nothing.
    w->OnLButtonDown(centre(w, 3, 1));
    w->OnLButtonUp(centre(w, 3, 1));
    EXPECT_EQ(w->Surface().pixel(e2 - QPoint(14, 14)), was) << "the old mark removed";
    // No pawn can go from d2 to d7 by the rules, yet the move reaches the host: the window passes
    // it on and leaves the judgement to the record.
    w->OnLButtonDown(centre(w, 3, 6)); // d7: black pawn, not picked, plays d2-d7
    w->OnLButtonUp(centre(w, 3, 6));
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log[0].substr(0, 9), "move d2d7");
}

TEST_F(BoardWindow, ClickClickEntryWorksWithAnimationOn) {
    // With this flag a pick also marks the squares the piece can go to, which is what the check on
    // e4 looks for.
    host.design.noviceMove = true;
    CEchiquierWindow* w = open();
    const QImage clean = w->Surface().copy();
    const auto click = [w](QPoint at) {
        w->OnLButtonDown(at);
        w->OnLButtonUp(at);
    };
    const auto changed = [&](int file, int rank) {
        // The probe sits one pixel in from the square's top left corner, clear of the piece: for
        // e2 with its centre at (310, 430) it is (281, 401), on a square that starts at (280,
        // 400).
        const QPoint c = centre(w, file, rank), corner = c - QPoint(w->SquareWidth() / 2 - 1, w->SquareWidth() / 2 - 1);
        return w->Surface().pixel(corner) != clean.pixel(corner);
    };
    // The first click marks its square and the targets; moving the mouse
    // drags nothing; another piece of the side takes the mark.
    click(centre(w, 4, 1));
    ASSERT_TRUE(w->IsPicked());
    EXPECT_TRUE(changed(4, 1)) << "the picked square is marked";
    const QPoint e4 = centre(w, 4, 3);
    EXPECT_NE(w->Surface().pixel(e4 + QPoint(0, 10)), clean.pixel(e4 + QPoint(0, 10))) << "e4 is a target";
    const QImage marked = w->Surface().copy();
    w->OnMouseMove(centre(w, 2, 4));
    EXPECT_EQ(w->Surface(), marked) << "no sprite follows the mouse";
    click(centre(w, 6, 0));
    EXPECT_FALSE(changed(4, 1));
    EXPECT_TRUE(changed(6, 0));
    // A click outside the board lets the piece go; then e2, then e4 plays.
    click(QPoint(-20, 700));
    EXPECT_FALSE(w->IsPicked());
    EXPECT_EQ(w->Surface(), clean);
    EXPECT_TRUE(host.log.empty());
    click(centre(w, 4, 1));
    // Pressing and releasing on the same square leaves the piece picked, so the second click
    // supplies the target and plays the move.
    click(e4);
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log[0], "move e2e4 slot " + std::to_string(w->GetSlot()));
    EXPECT_FALSE(w->IsPicked());
    EXPECT_EQ(host.at(4, 3), 1);
    EXPECT_EQ(w->Surface(), fresh(w));
    // The surface already shows the pawn on e4 while the slide is still running, so sound 5 must
    // not have been heard yet. Other sounds may have been, hence the count of this one alone.
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), 5), 0) << "heard when the piece lands";
    runSlides(w);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), 5), 1);
    EXPECT_EQ(seen(w), w->Surface()) << "the window shows the board it keeps";
}

TEST_F(BoardWindow, NothingHappensForTheOtherSideOrADropOnTheFromSquare) {
    CEchiquierWindow* w = open();
    const QImage clean = w->Surface().copy();
    drag(w, centre(w, 4, 6), centre(w, 4, 4)); // black pawn while White moves
    EXPECT_TRUE(host.sounds.empty());
    // Dropped on its own square: no move, the piece stays there, marked for
    // a click-click move, and a click on it lets it go.
    drag(w, centre(w, 4, 1), centre(w, 4, 1) + QPoint(5, 3));
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(host.at(4, 1), 1);
    EXPECT_TRUE(w->IsPicked());
    w->OnLButtonDown(centre(w, 4, 1));
    w->OnLButtonUp(centre(w, 4, 1));
    EXPECT_FALSE(w->IsPicked());
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(w->Surface(), clean);
    drag(w, centre(w, 6, 0), QPoint(-30, 700)); // dropped outside: back with sound 3
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(host.sounds.back(), 3);
    EXPECT_EQ(w->Surface(), clean);
}

TEST_F(BoardWindow, PollIntervalIsRestoredOnceWhateverHappens) {
    CEchiquierWindow* w = open();
    w->OnLButtonDown(centre(w, 4, 1));
    // A pick divides the interval by 20, 50000 / 20 = 2500. Dividing again on the second press
    // would give 125 and would also lose the value to go back to.
    EXPECT_EQ(host.poll, 2500);
    w->OnLButtonDown(centre(w, 4, 1)); // the release was lost: no second division
    EXPECT_EQ(host.poll, 2500);
    w->OnLButtonUp(centre(w, 4, 3));
    EXPECT_EQ(host.poll, 50000);
    host.poll = 100;
    w->OnLButtonDown(centre(w, 3, 1));
    // 100 / 20 would be 5, so the lower limit applies. The end must bring back the saved 100,
    // since multiplying 10 by 20 would give 200.
    EXPECT_EQ(host.poll, 10) << "at least 10 nodes";
    w->FinishDrag();
    EXPECT_EQ(host.poll, 100);
}

TEST_F(BoardWindow, FinishDragCancelsThePickWithoutAMove) {
    CEchiquierWindow* w = open();
    w->OnLButtonDown(centre(w, 4, 1));
    w->OnMouseMove(centre(w, 4, 3));
    ASSERT_TRUE(w->IsPicked());
    host.setStartPosition(); // the new game
    // The release that follows finds no pick. Without this call it would play e2-e4 in the game
    // that has just begun.
    w->FinishDrag();
    EXPECT_FALSE(w->IsPicked());
    w->OnLButtonUp(centre(w, 4, 3));
    EXPECT_TRUE(host.log.empty()) << "no move reaches the fresh game";
    EXPECT_EQ(w->Surface(), fresh(w));
}

TEST_F(BoardWindow, EngineMoveSlidesIntoPlace) {
    CEchiquierWindow* w = open();
    w->SetMoveSpeed(9);
    // The game record makes the move, then the window erases and slides it.
    host.at(4, 6) = 0;
    host.at(4, 4) = 17;
    // Squares of the last move are numbered 21 + file + 10 * rank, so a1 is 21, e7 is 21 + 4 + 60
    // = 85 and e5 is 65.
    host.lastFrom = 21 + 4 + 60, host.lastTo = 21 + 4 + 40;
    w->EraseSquare(4, 6);
    w->AnimatePiece(17, 4, 6, 4, 4);
    EXPECT_EQ(w->Surface(), fresh(w));
    host.design.indicatorMove = true;
    w->ShowLastMove();
    const QPoint e7 = centre(w, 4, 6);
    int red = 0;
    // The scanned row lies 27 pixels above the centre, 3 inside the top edge of a square of 60.
    // The mark is dotted, so a good number of red pixels is asked for and not all 60.
    for (int x = e7.x() - 30; x < e7.x() + 30; ++x) red += w->Surface().pixel(x, e7.y() - 27) == qRgb(255, 0, 0);
    EXPECT_GT(red, 10) << "dotted red mark inside the from square";
}

TEST_F(BoardWindow, ClosingTheLastBoardOfTheComputedGameIsDeferred) {
    CEchiquierWindow* w = open();
    w->show();
    // While the host computes on this window's game, close() only leaves a request and the window
    // stays open. Once the search is over, OnClose carries the close through, unregisters the
    // window and sets its game to -1.
    host.computing = host.game;
    w->close();
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log.back(), "request 99 1");
    host.computing = -1; // the search returned: the controller closes it again
    w->OnClose();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(host.log.back(), "unregistered 0 game 1");
    EXPECT_EQ(host.sounds.back(), 14);
    EXPECT_EQ(w->GetGame(), -1);
}

TEST_F(BoardWindow, CodesThatNameNoPieceAreNotDrawn) {
    host.clearBoard();
    CEchiquierWindow* w = open();
    const QImage empty = w->Surface().copy();
    for (int code : {7, 12, 16, 23, 255}) host.at(code % 8, 3) = code;
    w->redrawAll();
    EXPECT_EQ(w->Surface(), empty);
    // A counter-check on the same window: without it, the equality above would also hold if
    // redrawAll drew no pieces at all.
    host.at(0, 0) = 16 + 6;
    w->redrawAll();
    EXPECT_NE(w->Surface(), empty) << "22, the black king, is drawn";
}

TEST_F(BoardWindow, SynchroPacesEverySpriteStep) {
    int waits = 0;
    struct PacedHost : FakeBoardHost {
        int* waits = nullptr;
        void waitFramePacing() override { ++*waits; }
    } paced;
    paced.waits = &waits;
    paced.design.synchro = true;
    BoardTestScope pacedScope(paced);
    // Built here and not through open(), because the window must be gone before the local host and
    // its scope; one kept by the fixture would live until TearDown. Being declared last, it is
    // destroyed first.
    auto w = std::make_unique<CEchiquierWindow>();
    w->SetSlot(0);
    w->SetGame(1);
    w->CreateWithFiles(nullptr, "pro.bec", "pro.bpi");
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->redrawAll();
    w->SetMoveSpeed(25);
    w->AnimatePiece(2, 6, 0, 6, 5); // 300 pixels: 37 steps and the last move
    runSlides(w.get());
    // One wait for each of the 37 steps that SlideStepCount gives for 300 pixels at speed 25, and
    // one for the final move onto the square.
    EXPECT_EQ(waits, 38);
}

TEST_F(BoardWindow, SharedOffscreenBitmapGivesTheSamePicture) {
    CEchiquierWindow* w = open();
    const QImage direct = w->Surface().copy();
    QImage buffer = pm::gdi::makeBitmap(1280, 1024);
    // The shared pointer is global and the buffer local, so it is set for this one redraw and
    // cleared before the buffer goes. The buffer is larger than the client area of 560 by 560,
    // which is composed in its top left corner.
    OffscreenBitmap = &buffer;
    w->redrawAll();
    OffscreenBitmap = nullptr;
    EXPECT_EQ(w->Surface(), direct);
    EXPECT_EQ(buffer.copy(0, 0, 560, 560), direct) << "composed in the shared bitmap first";
}

TEST_F(BoardWindow, TitleAndMoveCaption) {
    struct Case {
        const char* board;
        const char* title;
    };
    const Case cases[] = {{"pro.sec", "N\u00B0 1 : Level 3 << Nf3 : 0.25 >>"},
                          {"pro.bec", "N\u00B0 1 : Level 3                              << Nf3 : 0.25 >>"}};
    for (const Case& c : cases) {
        CEchiquierWindow* w = open(c.board, "pro.spi");
        w->ShowMoveInCaption("Nf3");
        EXPECT_EQ(w->windowTitle().toStdString(), c.title);
    }
    // A forced mate shows as the moves to it, not as 99 pawns.
    CEchiquierWindow* w = open("pro.sec", "pro.spi");
    // Scores are hundredths of a pawn, so -416 reads -4.16. Near 10000 the distance to it tells
    // the mate: 9995 is 5 away and reads M3, -9998 is 2 away and reads M-1, the sign kept.
    for (const auto& [score, shown] : {std::pair{9995, "M3"}, std::pair{-9998, "M-1"}, std::pair{-416, "-4.16"}}) {
        host.score = score;
        w->ShowMoveInCaption("Nf3");
        EXPECT_EQ(w->windowTitle().toStdString(), std::string("N\u00B0 1 : Level 3 << Nf3 : ") + shown + " >>");
    }
    CEchiquierWindow* none = open();
    none->SetGame(5); // a game slot that holds no game
    none->UpdateTitle();
    EXPECT_TRUE(none->windowTitle().isEmpty());
}

TEST_F(BoardWindow, HintAndNoviceTargetsLeaveThePositionAsItWas) {
    CEchiquierWindow* w = open();
    w->SetMoveSpeed(13);
    const QImage clean = w->Surface().copy();
    w->ShowMoveHint(6, 0, 5, 2); // Ng1-f3 shown and taken back
    EXPECT_EQ(host.at(6, 0), 2);
    EXPECT_EQ(host.at(5, 2), 0);
    EXPECT_EQ(w->Surface(), clean);
    host.design.noviceMove = true;
    w->OnLButtonDown(centre(w, 3, 0)); // the queen: marks on every square it may reach here
    // The queen's shape on d4 in a see-through green over the square: a
    // mark, not a black piece.
    const QPoint d4 = centre(w, 3, 3);
    // A pixel counts as tinted when it has changed and green is its strongest channel. Any pure
    // black pixel in the row would mean that a real piece had been drawn there and not a mark.
    int tinted = 0, black = 0;
    for (int x = d4.x() - 20; x < d4.x() + 20; ++x) {
        const QRgb now = w->Surface().pixel(x, d4.y() + 18), was = clean.pixel(x, d4.y() + 18);
        black += now == qRgb(0, 0, 0);
        tinted += now != was && qGreen(now) > qRed(now) && qGreen(now) > qBlue(now);
    }
    EXPECT_GT(tinted, 10) << "the queen's shape on d4";
    EXPECT_EQ(black, 0);
    w->OnMouseMove(centre(w, 3, 3));
    w->OnLButtonUp(centre(w, 3, 3));
    EXPECT_EQ(host.log.back().substr(0, 9), "move d1d4");
    EXPECT_EQ(w->Surface(), fresh(w)) << "the silhouettes cleared";
}

namespace {

// The editor's palette says what each of its cells is for.
TEST_F(BoardWindow, TheSetupPalettesCellsHaveTips) {
    CEchiquierWindow* w = open();
    EXPECT_EQ(w->SetupCellTip(centre(w, 4, 4)), "") << "no palette outside the editor";
    w->OnPositionSetup();
    ASSERT_EQ(w->GetLayout(), 2);
    const int s = w->SquareWidth();
    const auto at = [&](int column, int row) { return w->SetupCellCorner(column, row) + QPoint(s / 2, s / 2); };
    // The upper five cells of each column have consecutive tips, 903 to 907 and 908 to 912. The
    // lower three rows follow no sequence, so they are listed one by one.
    const struct {
        int column, row;
        const char* tip;
    } cells[] = {{0, 0, "row903"}, {0, 4, "row907"}, {1, 0, "row908"}, {1, 4, "row912"}, {0, 5, "row75"},
                 {1, 5, "row80"},  {0, 6, "row79"},  {1, 6, "row78"},  {0, 7, "row902"}, {1, 7, "row77"}};
    for (const auto& c : cells) EXPECT_EQ(w->SetupCellTip(at(c.column, c.row)), c.tip) << c.column << "," << c.row;
    EXPECT_EQ(w->SetupCellTip(centre(w, 4, 4)), "") << "the board's squares have none";
    // One square to the right of the second column there is no cell any more.
    EXPECT_EQ(w->SetupCellTip(at(1, 7) + QPoint(s, 0)), "");
    // The window shows the tip when asked.
    QHelpEvent help(QEvent::ToolTip, at(1, 7), w->mapToGlobal(at(1, 7)));
    // sendEvent returns after the window has handled the event, so the tip can be read at once. Qt
    // shows one tooltip for the whole application, so it is hidden again afterwards.
    QCoreApplication::sendEvent(w, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("row77"));
    QToolTip::hideText();
}

} // namespace

TEST_F(BoardWindow, SlideIsSeenStepByStepOverTheFinalBoardAndEndsOnIt) {
    struct Case {
        const char* name;
        int ff, fr, tf, tr, speed;
    };
    // A plain move, a capture (the taken piece stays seen until the slider lands), a long slow one.
    const Case cases[] = {{"Ng1-f3", 6, 0, 5, 2, 5}, {"Qd1xd7", 3, 0, 3, 6, 9}, {"Ra1-a6", 0, 0, 0, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setStartPosition();
        host.at(0, 1) = 0; // the a-file open for the rook
        host.design.animation = true;
        CEchiquierWindow* w = open();
        w->SetMoveSpeed(c.speed);
        // Both windows share the one host, so the flag is switched around each step: on for the
        // window that slides, off for the one that shows the result without a slide.
        host.design.animation = false;
        CEchiquierWindow* still = open();
        const QImage before = seen(w);
        host.design.animation = true;
        engineMove(w, c.ff, c.fr, c.tf, c.tr);
        EXPECT_TRUE(w->IsSliding());
        EXPECT_EQ(w->Surface(), fresh(w)) << "the board is final at once";
        int landed = 0;
        // whenSlid accepts the callback while a slide is running and answers false when none is,
        // so a caller has to do its work itself in that case.
        EXPECT_TRUE(w->whenSlid([&landed] { ++landed; }));
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        ASSERT_TRUE(w->IsSliding());
        EXPECT_EQ(landed, 0);
        const QImage middle = seen(w);
        const QRect target(centre(w, c.tf, c.tr) - QPoint(30, 30), QSize(60, 60));
        EXPECT_EQ(middle.copy(target), before.copy(target)) << "the target as it was until the piece arrives";
        // Differing from the first and from the last picture proves that the grab shows the piece
        // on its way.
        EXPECT_NE(middle, before);
        EXPECT_NE(middle, w->Surface());
        runSlides(w);
        EXPECT_EQ(landed, 1) << "run once, when the piece lands";
        EXPECT_FALSE(w->whenSlid([] {})) << "nothing slides any more";
        // The same move made with the animation off.
        host.design.animation = false;
        host.setStartPosition();
        host.at(0, 1) = 0;
        engineMove(still, c.ff, c.fr, c.tf, c.tr);
        EXPECT_FALSE(still->IsSliding());
        EXPECT_EQ(seen(w), seen(still));
        EXPECT_EQ(seen(w), w->Surface());
    }
}

TEST_F(BoardWindow, WhatComesDuringASlideWinsAndLeavesTheBoardAsItIs) {
    struct Case {
        const char* name;
        std::function<void(CEchiquierWindow*)> act;
        bool endsAtOnce;
    };
    // Further moves start slides of their own, so they alone are not expected to stop the sliding
    // at once. The click falls outside the board to play nothing, and the coordinates are toggled
    // twice because fresh() draws in the starting layout.
    const Case cases[] = {
        {"the next moves", [this](CEchiquierWindow* w) { engineMove(w, 3, 6, 3, 4), engineMove(w, 6, 0, 5, 2); }, false},
        {"a new game", [this](CEchiquierWindow* w) { host.setStartPosition(), w->redrawAll(); }, true},
        {"a pick ended by a reset", [](CEchiquierWindow* w) { w->FinishDrag(); }, true},
        {"a click", [](CEchiquierWindow* w) { w->OnLButtonDown({-5, -5}), w->OnLButtonUp({-5, -5}); }, true},
        {"the board turned", [](CEchiquierWindow* w) { w->FlipBoard(); }, true},
        {"the other sets", [](CEchiquierWindow* w) { w->UseMediumSets(); }, true},
        {"a resize", [](CEchiquierWindow* w) { w->ToggleCoordinates(), w->ToggleCoordinates(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setStartPosition();
        CEchiquierWindow* w = open();
        w->SetMoveSpeed(3);
        engineMove(w, 4, 1, 4, 3);
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        ASSERT_TRUE(w->IsSliding());
        c.act(w);
        if (c.endsAtOnce) EXPECT_FALSE(w->IsSliding());
        runSlides(w);
        EXPECT_EQ(seen(w), w->Surface()) << "no slide left drawn";
        EXPECT_EQ(w->Surface(), fresh(w));
    }
}

TEST_F(BoardWindow, DrawingBetweenStepsStaysUnderTheSlidingPiece) {
    host.clearBoard();
    host.at(4, 0) = 6, host.at(4, 7) = 22, host.at(0, 0) = 4; // Ke1, Ke8, Ra1
    CEchiquierWindow* w = open();
    w->SetMoveSpeed(3);
    engineMove(w, 0, 0, 0, 7);
    for (int turn = 0; turn < 40; ++turn) QCoreApplication::processEvents();
    ASSERT_TRUE(w->IsSliding());
    // Pieces set on the squares the rook is crossing, and the move's marks.
    for (int rank = 1; rank < 7; ++rank) {
        host.at(0, rank) = 2;
        w->DrawPiece(2, 0, rank);
    }
    host.design.indicatorMove = true;
    host.lastFrom = 21, host.lastTo = 21 + 70;
    w->ShowLastMove();
    EXPECT_NE(seen(w), w->Surface()) << "still sliding";
    runSlides(w);
    EXPECT_EQ(seen(w), w->Surface());
    EXPECT_EQ(w->Surface(), fresh(w));
}

TEST_F(BoardWindow, ClosingOrDestroyingTheWindowDuringASlideEndsIt) {
    CEchiquierWindow* w = open();
    w->SetMoveSpeed(2);
    w->show();
    engineMove(w, 6, 0, 5, 2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->IsSliding());
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->IsSliding());
    // A window destroyed in the middle of a click-click slide: no step and
    // no landing sound come after it.
    host.setStartPosition();
    CEchiquierWindow* v = open();
    v->show();
    v->SetMoveSpeed(2);
    for (QPoint at : {centre(v, 4, 1), centre(v, 4, 3)}) {
        v->OnLButtonDown(at);
        v->OnLButtonUp(at);
    }
    ASSERT_TRUE(v->IsSliding());
    // The clicks themselves may have sounded, so the list is emptied to leave just what comes
    // after the destruction.
    host.sounds.clear();
    // The window opened last is destroyed here, and v must not be used from now on. The 200 turns
    // that follow give any step left behind the time to run.
    windows.pop_back();
    for (int turn = 0; turn < 200; ++turn) QCoreApplication::processEvents();
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(BoardWindow, AHintSlidesThereAndBackWithoutThePieceWaitingOnItsTarget) {
    CEchiquierWindow* w = open();
    w->SetMoveSpeed(2);
    const QImage clean = seen(w);
    w->ShowMoveHint(6, 0, 5, 2); // Ng1-f3 and back, one slide waiting for the other
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
    ASSERT_TRUE(w->IsSliding());
    // The slide back starts from f3 and waits for the first to end. If the waiting piece were
    // drawn at its start, a knight would stand on f3 too early.
    const QRect f3(centre(w, 5, 2) - QPoint(30, 30), QSize(60, 60));
    EXPECT_EQ(seen(w).copy(f3), clean.copy(f3)) << "the knight is not on f3 before it gets there";
    runSlides(w);
    EXPECT_EQ(seen(w), clean);
}
