#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/tutorial/crlf.h"
#include "tests/tutorial/windowfixture.h"
#include "tutorial/commentbase.h"
#include "tutorial/mascotclip.h"
#include "tutorial/pageart.h"

namespace {

class LessonPage : public WindowTest {
protected:
    static QPoint centre(int file, int rank) { return pageart::squareOrigin(file, rank) + QPoint(19, 19); }
    // The clip's frames for a while of its time.
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            window->clip().tick();
    }
};

TEST_F(LessonPage, TheReturnIconHasTwoZonesAndTheSummaryWinsBetweenThem) {
    start("(Click\n");
    click({540, 320});
    EXPECT_EQ(window->Page, TMainWindow::kPresentation);
    start("(Click\n");
    click({590, 320});
    EXPECT_EQ(window->Page, 1);
    EXPECT_EQ(played("clic"), 2);
}

// A lesson that cannot be played as written says so once, in Polish, and
// does not start: nothing of it is shown or waited for.
TEST_F(LessonPage, ALessonThatCannotBePlayedGivesOneMessageAndDoesNotStart) {
    struct Case {
        const char* name;
        std::string file; // empty: the body below, written to a file
        std::string body;
        bool comments;
        const char* says;
    };
    const std::string data = PM_TEST_DATA;
    const Case cases[] = {
        {"malformed", "", "\"Hello\"\n(Bogus 12\n(Click\n", true, "Ta lekcja zawiera błąd (znak 17)"},
        {"binary", data + "/binary.lec", "", true, "Ten plik nie jest lekcją kursu."},
        {"no commands", "", "just some words\n", true, "Ten plik nie jest lekcją kursu."},
        {"no comment file", "", "(Commentaire 0000\n(Click\n", false,
         "Brak pliku z komentarzami (pl/comment)"},
        {"missing", data + "/no-such-lesson.lec", "", true, "Lekcja jest niedostępna."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        if (c.comments)
            baseCommentaire().parse("[0]\nHello\n");
        else
            baseCommentaire().clear();
        if (c.file.empty()) {
            start(c.body);
        } else {
            window->enterMenu(1);
            window->startLesson(1, 0, 1, c.file);
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.rfind(c.says, 0), 0u) << boxes.shown[0].text;
        EXPECT_EQ(window->Page, TMainWindow::kLessonPlayer);
        EXPECT_FALSE(Lecon().loaded);
        EXPECT_TRUE(window->interpreter().LessonText.empty());
        EXPECT_TRUE(window->interpreter().pile().empty());
        click({30, 120});
        EXPECT_EQ(boxes.shown.size(), 1u) << "nothing of the lesson runs afterwards";
    }
    baseCommentaire().clear();
    // With its comment file the same lesson starts.
    baseCommentaire().parse("[0]\nHello\n");
    boxes.shown.clear();
    start("(Commentaire 0000\n(Click\n");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->interpreter().LessonText, "Hello\n");
    baseCommentaire().clear();
}

// The notebook's red cross and the ways back out of a lesson not yet ended
// ask first; no keeps the pupil where he was.
TEST_F(LessonPage, QuittingAndLeavingALessonHalfWayAskFirst) {
    start("(Click\n(FinDeLecon\n");
    click({600, 450}); // the notebook opens
    ASSERT_TRUE(window->notebook().open());
    boxes.answers = {pm::ui::BOX_ANSWER_NO};
    window->show();
    click({480, 400}); // the quit button of page 1
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Czy na pewno chcesz zakończyć kurs?");
    EXPECT_TRUE(window->isVisible());
    boxes.answers = {pm::ui::BOX_ANSWER_YES};
    click({480, 400});
    EXPECT_FALSE(window->isVisible()) << "yes closes the tutorial";

    for (const QPoint way : {QPoint(540, 320), QPoint(590, 320)}) {
        start("(Click\n(FinDeLecon\n");
        boxes.shown.clear();
        boxes.answers = {pm::ui::BOX_ANSWER_NO};
        click(way);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Lekcja jeszcze się nie skończyła. Czy chcesz ją przerwać?");
        EXPECT_EQ(window->Page, TMainWindow::kLessonPlayer);
        ASSERT_FALSE(window->interpreter().pile().empty()) << "the lesson goes on where it stood";
    }
    // A lesson that did not start is left without a question.
    start("(Bogus\n");
    boxes.shown.clear();
    click({590, 320});
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->Page, 1);
}

TEST_F(LessonPage, LabelsStayHiddenWhileTheNotebookIsOpen) {
    start("(Click\n");
    move({30, 120});
    EXPECT_TRUE(window->lessonLabel().visible()) << "the click icon says what it waits for";
    EXPECT_EQ(window->lessonLabel().row(), 236);
    move({540, 320});
    EXPECT_TRUE(window->lessonLabel().visible());
    EXPECT_EQ(window->lessonLabel().row(), 12);
    move({590, 320});
    EXPECT_EQ(window->lessonLabel().row(), 13);
    click({600, 450}); // the notebook opens
    ASSERT_TRUE(window->notebook().open());
    EXPECT_GE(played("page1") + played("page2"), 1);
    move({540, 320});
    EXPECT_FALSE(window->lessonLabel().visible());
    click({590, 320});
    EXPECT_EQ(window->Page, TMainWindow::kLessonPlayer) << "the notebook covers the return zones";
}

TEST_F(LessonPage, ADroppedPieceLandsOnItsSquareAndTheMoveIsAnswered) {
    start("{8/8/8/8/8/8/4P3/"
          "8}\n(BeginMove\nE2E4:\n\"good\"\n(Sort\nXXXX:\n\"again\"\n(UnMove\n(EndMove\n\"next\"\n");
    press(centre(4, 1));
    move(centre(4, 2));
    move(centre(4, 3));
    release(centre(4, 3));
    EXPECT_EQ(window->interpreter().board.piece({4, 3}), 1);
    EXPECT_EQ(window->interpreter().LessonText, "next");
    EXPECT_EQ(played("toc"), 1);
    // Dropped outside the board, a piece flies back and nothing moves.
    start("{8/8/8/8/8/8/4P3/8}\n(BeginMove\nXXXX:\n\"moved\"\n(EndMove\n");
    press(centre(4, 1));
    move({20, 300});
    release({20, 300});
    EXPECT_EQ(window->interpreter().board.piece({4, 1}), 1);
    EXPECT_FALSE(window->interpreter().MoveFromSquare.valid());
    EXPECT_EQ(window->interpreter().LessonText, "");
}

// Marks stay until the lesson clears them: a second wrong click keeps the
// first cross; a new board line takes crosses, circles and frames away.
TEST_F(LessonPage, MarksLastUntilTheNextBoard) {
    start("{8/8/8/8/8/8/8/8}\n(Encadre A1\n(DebutClick\nE4:\n\"good\"\n(Sort\nXX:\n(Croix "
          "XX\n(FinClick\n(Rond H8\n"
          "(Click\n{8/8/8/8/8/8/8/8}\n(Click\n");
    const QRect a1(pageart::squareOrigin(0, 0), QSize(39, 39));
    EXPECT_EQ(QColor(paint().pixel(window->origin() + a1.topLeft() + QPoint(3, 19))), QColor(255, 0, 0));
    click(centre(3, 3));
    click(centre(2, 2));
    EXPECT_TRUE(window->interpreter().board.cross({3, 3}));
    EXPECT_TRUE(window->interpreter().board.cross({2, 2}));
    click(centre(4, 3));
    EXPECT_TRUE(window->interpreter().board.circle({7, 7}));
    EXPECT_TRUE(window->interpreter().board.cross({3, 3}))
        << "the exercise's marks stay while its board does";
    click(centre(0, 7));
    EXPECT_FALSE(window->interpreter().board.cross({3, 3}));
    EXPECT_FALSE(window->interpreter().board.circle({7, 7}));
    EXPECT_NE(QColor(paint().pixel(window->origin() + a1.topLeft() + QPoint(3, 19))), QColor(255, 0, 0));
}

// A mark on a piece shows round it, never over it; the marks and the frame
// of a piece go when the piece leaves, those of an empty square stay.
TEST_F(LessonPage, MarksGoWithTheirPiecesAndNeverHideThem) {
    start("{8/8/8/8/8/8/4K3/8}\n(Croix E2\n(Encadre E2\n(Rond D4\n(Encadre H8\n"
          "(BeginMove\nXXXX:\n\"moved\"\n(Sort\n(EndMove\n(Click\n");
    const QPoint e2 = window->origin() + pageart::squareOrigin(4, 1);
    const QPoint h8 = window->origin() + pageart::squareOrigin(7, 7);
    const QColor red(255, 0, 0), cross(220, 30, 30);
    QImage shown = paint();
    EXPECT_NE(QColor(shown.pixel(e2 + QPoint(19, 19))), cross) << "the king stands over its cross";
    EXPECT_EQ(QColor(shown.pixel(e2 + QPoint(5, 5))), cross) << "which shows round it";
    EXPECT_EQ(QColor(shown.pixel(e2 + QPoint(3, 19))), red);
    press(centre(4, 1));
    move(centre(4, 3));
    release(centre(4, 3));
    ASSERT_EQ(window->interpreter().LessonText, "moved");
    EXPECT_FALSE(window->interpreter().board.cross({4, 1}));
    EXPECT_TRUE(window->interpreter().board.circle({3, 3}));
    shown = paint();
    EXPECT_NE(QColor(shown.pixel(e2 + QPoint(3, 19))), red) << "the king's frame went with it";
    EXPECT_NE(QColor(shown.pixel(e2 + QPoint(5, 5))), cross);
    EXPECT_EQ(QColor(shown.pixel(h8 + QPoint(3, 19))), red) << "an empty square's frame stays";
}

// On a screen of 1280x1024 the page is drawn twice as large, between two
// black bars, and the pointer is read back at the same scale.
TEST_F(LessonPage, TheWholeScreenShowsThePageScaledToFillIt) {
    window->resize(1280, 1024);
    EXPECT_EQ(window->pageScale(), 2.0);
    EXPECT_EQ(window->origin(), QPoint(0, 32));
    settings.UseVideo = 1;
    start("{8/8/8/8/8/8/8/8}\n(Corvane Content\n(DebutClick\nE4:\n\"good\"\n(Sort\nXX:\n\"no\"\n(FinClick\n");
    const QImage shown = paint();
    EXPECT_EQ(QColor(shown.pixel(640, 10)), QColor(Qt::black));
    EXPECT_NE(QColor(shown.pixel(640, 40)), QColor(Qt::black));
    EXPECT_NE(QColor(shown.pixel(1270, 985)), QColor(Qt::black)) << "the page reaches the screen's edges";
    EXPECT_EQ(window->clip().geometry(), QRect(966, 70, 274, 274));
    click(centre(4, 3));
    EXPECT_EQ(window->interpreter().LessonText, "good");
}

TEST_F(LessonPage, TheMascotPlaysMoodsAndThenStandsBy) {
    settings.UseVideo = 2;
    device->endsAtOnce = true;
    start("(Corvane Content\n(Click\n");
    EXPECT_TRUE(window->timerRunning(5)) << "the standby timer starts with the lesson";
    ASSERT_TRUE(window->clip().fMovieOpen());
    EXPECT_TRUE(window->clip().fPlaying());
    EXPECT_FALSE(window->clip().StandbyVideo());
    frames(60);
    ASSERT_FALSE(window->clip().fPlaying()) << "a mood clip plays once";
    EXPECT_TRUE(window->timerRunning(5));
    window->expireTimer(5);
    EXPECT_TRUE(window->clip().StandbyVideo());
    EXPECT_TRUE(window->clip().fPlaying());
    // The standby clip loops until a mood replaces it.
    frames(120);
    EXPECT_TRUE(window->clip().fPlaying());
    // Video off: no clip at all.
    settings.UseVideo = 0;
    start("(Corvane Triste\n(Click\n");
    EXPECT_FALSE(window->clip().fMovieOpen());
}

TEST_F(LessonPage, SpeechHoldsTheStandbyBack) {
    settings.UseVideo = 1;
    baseCommentaire().parse("[0]\nHello\n");
    start("(Commentaire 0000\n(Click\n");
    window->startTimer(5, 1000);
    window->expireTimer(5);
    EXPECT_FALSE(window->clip().fMovieOpen()) << "the mascot waits while he speaks";
    device->endsAtOnce = true;
    window->expireTimer(5);
    EXPECT_TRUE(window->clip().StandbyVideo());
    baseCommentaire().clear();
}

TEST_F(LessonPage, TheCreditsRollOnceALesson) {
    start("(Click\n");
    click({600, 450});
    click({614, 400}); // the third tab
    ASSERT_EQ(window->notebook().page(), 3);
    EXPECT_TRUE(window->creditsRolling());
    EXPECT_EQ(window->creditsStep(), 0);
    for (int i = 0; i < 30; ++i)
        window->expireTimer(TMainWindow::kCreditsTimer);
    click({614, 300});
    click({614, 400});
    EXPECT_EQ(window->creditsStep(), 30) << "opened again, the credits go on from where they stood";
    for (int i = 0; i < 800; ++i)
        window->expireTimer(TMainWindow::kCreditsTimer);
    EXPECT_FALSE(window->creditsRolling());
    EXPECT_EQ(window->creditsStep(), 755);
}

// The mark of a finished lesson reaches the settings file when the lesson
// ends, not only when the tutorial closes.
TEST_F(LessonPage, AFinishedLessonIsWrittenToThePupilsRecordAtOnce) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("pmtut-kept-" + std::to_string(getpid()) + ".env")).string();
    auto table = pm::TextTable::load(std::string(PM_SHARE_DIR) + "/texts-tutorial.tsv", 400);
    ASSERT_TRUE(table.ok());
    TutorialSettings pupil;
    pupil.PlayerName = "Ala";
    pupil.nameConfirmed = true;
    TMainWindow ala(*table, pupil, file, TutorialStart{}, std::make_unique<RecordingDevice>());
    const std::filesystem::path lesson =
        std::filesystem::temp_directory_path() / ("pm_tutorial_kept_" + std::to_string(getpid()) + ".lec");
    std::ofstream(lesson, std::ios::binary) << crlf("Lesson\n(FinDeLecon\n");
    ala.enterMenu(3);
    ala.startLesson(3, 2, 4, lesson.string());
    std::filesystem::remove(lesson);

    TutorialSettings read;
    read.ReadInfoLecons(file, "Ala");
    std::filesystem::remove(file);
    EXPECT_EQ(read.InfosLecons[2 * 15 + 4], 1);
    EXPECT_EQ(std::count(read.InfosLecons.begin(), read.InfosLecons.end(), 1), 1);
}

} // namespace
