// How a child's clicks reach the lesson: a click on a piece is no move, a
// click on a piece and then on its target is one, a king dropped on its own
// rook castles, and the second half of a double-click never acts on the
// page or the wait that its first half brought.
#include "tests/tutorial/windowfixture.h"
#include "tutorial/commentbase.h"
#include "tutorial/pageart.h"

namespace {

class PupilClicks : public WindowTest {
protected:
    static QPoint at(const char* square) {
        return pageart::squareOrigin(square[0] - 'a', square[1] - '1') + QPoint(19, 19);
    }
    int piece(const char* square) const {
        return window->interpreter().board.piece({square[0] - 'a', square[1] - '1'});
    }
    const std::string& text() const { return window->interpreter().LessonText; }

    // A pawn to move from e2 to e4; any other move is answered and taken back.
    const std::string pawnExercise =
        "{8/8/8/8/8/8/4P3/8}\n(BeginMove\nE2E4:\n\"good\"\n(Sort\nXXXX:\n\"again\"\n"
        "(UnMove\n(EndMove\n\"next\"\n";
};

TEST_F(PupilClicks, AClickOnAPieceIsNoMoveAndItsTargetClickedNextMovesIt) {
    start(pawnExercise);
    click(at("e2"));
    EXPECT_EQ(text(), "") << "a press and release on one square is not judged";
    EXPECT_EQ(piece("e2"), 1);
    click(at("e4"));
    EXPECT_EQ(piece("e4"), 1);
    EXPECT_EQ(piece("e2"), 0);
    EXPECT_EQ(text(), "next");
    EXPECT_EQ(played("toc"), 1);

    // A second click on the picked piece puts it down again.
    start(pawnExercise);
    click(at("e2"));
    click(at("e2"));
    click(at("e4"));
    EXPECT_EQ(piece("e2"), 1);
    EXPECT_EQ(text(), "");
    // Picked, then moved by a drag all the same.
    click(at("e2"));
    press(at("e2"));
    move(at("e3"));
    release(at("e4"));
    EXPECT_EQ(text(), "next");
}

TEST_F(PupilClicks, AWrongTargetIsAnsweredAsAWrongMove) {
    start(pawnExercise);
    click(at("e2"));
    click(at("d5"));
    EXPECT_EQ(text(), "again");
    EXPECT_EQ(piece("e2"), 1) << "the wrong move is taken back";
    EXPECT_EQ(piece("d5"), 0);
}

// "Kliknij, aby przejść dalej" often lands on a piece: that click ends the
// wait and neither picks the piece nor counts in the exercise that follows.
TEST_F(PupilClicks, TheClickThatEndsAWaitIsNotTheExercisesMove) {
    start("\"look\"\n(Click\n" + pawnExercise);
    click(at("e2"));
    EXPECT_EQ(text(), "look");
    click(at("e4"));
    EXPECT_EQ(piece("e2"), 1) << "the press that ended the wait picked nothing";
    EXPECT_EQ(text(), "look");
    click(at("e2"));
    click(at("e4"));
    EXPECT_EQ(text(), "next");
}

TEST_F(PupilClicks, AKingDroppedOnItsOwnRookCastles) {
    const std::string castling =
        "{r3k2r/8/8/8/8/8/8/R3K2R}\n(BeginMove\nE1G1:\n(DeplacePiece H1F1\n\"short\"\n"
        "(Sort\nE1C1:\n(DeplacePiece A1D1\n\"long\"\n(Sort\nXXXX:\n\"no\"\n(UnMove\n"
        "(EndMove\n";
    start(castling);
    press(at("e1"));
    move(at("g1"));
    release(at("h1"));
    EXPECT_EQ(text(), "short");
    EXPECT_EQ(piece("g1"), 6);
    EXPECT_EQ(piece("f1"), 4);
    EXPECT_EQ(piece("h1"), 0);
    start(castling);
    click(at("e1"));
    click(at("a1"));
    EXPECT_EQ(text(), "long");
    EXPECT_EQ(piece("c1"), 6);
    EXPECT_EQ(piece("d1"), 4);
    // Any other piece clicked after one of its side is picked in its place.
    start(castling);
    click(at("a1"));
    click(at("e1"));
    click(at("e2"));
    EXPECT_EQ(text(), "no");
    EXPECT_EQ(piece("e1"), 6);
    EXPECT_EQ(piece("a1"), 4);
}

TEST_F(PupilClicks, ADoubleClickOpensOnlyThePageItsFirstClickOpened) {
    // The box on the classroom's table opens page 1, whose fifth button
    // lies under the same point.
    const QPoint box(210, 331);
    move(box);
    paint();
    doubleClick(box);
    EXPECT_EQ(window->Page, 1);
    EXPECT_FALSE(window->menu().buttonPressed(4));
    // A click a moment later is the pupil's own.
    click(box);
    EXPECT_EQ(window->Page, TMainWindow::kLessonPlayer);
}

TEST_F(PupilClicks, ADoubleClickOnALessonsButtonKeepsItsFirstWait) {
    pm::dataRoots().install = PM_SHARE_DIR;
    ChargeBaseCommentaire(pm::LANG_POLISH);
    window->enterMenu(3);
    const QPoint whoStarts(200, 266); // page 3's first button, over the lesson's board
    doubleClick(whoStarts);
    ASSERT_EQ(window->Page, TMainWindow::kLessonPlayer);
    EXPECT_EQ(window->LessonName, "lec3a.lec");
    ASSERT_FALSE(window->interpreter().pile().empty());
    EXPECT_EQ(window->interpreter().pile().back().type, 8) << "the lesson still waits for its first click";
    EXPECT_EQ(window->interpreter().answers(), 0);
    baseCommentaire().clear();
}

TEST_F(PupilClicks, ADoubleClickEndsOneWaitOnly) {
    start("\"one\"\n(Click\n\"two\"\n(Click\n\"three\"\n(Click\n");
    doubleClick(at("d4"));
    EXPECT_EQ(text(), "two");
    click(at("d4"));
    EXPECT_EQ(text(), "three");
}

} // namespace
