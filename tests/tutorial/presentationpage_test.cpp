/*
 * Exercises the presentation page through the whole window: the pointer lights an object, a lit
 * object opens its page on a click, and icons at the bottom switch the settings. The fixture
 * supplies the window, the settings and a recording sound device, so a test acts by pointer or
 * timer and then reads the page number, the lit state, the label row or the sounds played. The
 * last test needs no window and checks only the arithmetic that places a label.
 */
#include "tests/tutorial/windowfixture.h"
#include "tutorial/hoverlabel.h"

namespace {

using Presentation = WindowTest;

// The values are the indices lit() takes, not label rows: Ane is 2 here, while its label is row 5.
enum { Birds, Prof, Ane, Tableau2, Boite2, Sacoche, Page2, Tableau1, Enfants };

TEST_F(Presentation, TheObjectInFrontTakesThePointerAndSpeaksOnce) {
    // The donkey stands inside the big blackboard's zone.
    move({528, 200});
    EXPECT_TRUE(window->presentation().lit(Ane));
    EXPECT_FALSE(window->presentation().lit(Tableau2));
    // Painting twice shows that a repaint does not repeat the sound of an object that stays lit.
    paint();
    paint();
    EXPECT_EQ(played("ane"), 1);
    EXPECT_EQ(window->presentation().label().row(), 5);
    // The teacher before both blackboards, the window before the class.
    move({420, 190});
    EXPECT_TRUE(window->presentation().lit(Prof));
    EXPECT_FALSE(window->presentation().lit(Tableau1));
    EXPECT_FALSE(window->presentation().lit(Tableau2));
    move({600, 110});
    EXPECT_TRUE(window->presentation().lit(Tableau2));
    // The page is 480 high, so this point lies below it and no object can hold the label.
    move({300, 600});
    EXPECT_FALSE(window->presentation().label().visible());
}

// The pupil's name stands on a card at the front of the pupils' table.
TEST_F(Presentation, ThePupilsNameIsShown) {
    // Paints afresh on each call, so a change of settings shows in the next sample. One pixel in
    // the card's colour stands for the whole card.
    auto card = [&] {
        const QImage shown = paint();
        return QColor(shown.pixel(window->origin() + QPoint(233, 367))) == QColor(252, 246, 228);
    };
    EXPECT_TRUE(window->presentation().pupilName().isEmpty()) << "a cancelled prompt names no one";
    EXPECT_FALSE(card());
    settings.nameConfirmed = true;
    settings.PlayerName = "Ala";
    EXPECT_EQ(window->presentation().pupilName(), QStringLiteral("Ala"));
    EXPECT_TRUE(card());
    // An empty name that was confirmed gives the guest's name, whereas an unconfirmed one gives no
    // name at all.
    settings.PlayerName.clear();
    EXPECT_EQ(window->presentation().pupilName(), QStringLiteral("Gość"));
}

TEST_F(Presentation, OnlyALitObjectOpensItsPage) {
    click({200, 330});
    EXPECT_EQ(window->Page, TMainWindow::kPresentation) << "the box was never lit";
    const std::pair<QPoint, int> objects[] = {{{200, 330}, 1}, {{100, 240}, 2}, {{470, 400}, 3},
                                              {{528, 230}, 5}, {{380, 200}, 6}, {{600, 120}, 7},
                                              {{230, 440}, 8}};
    for (const auto& [at, page] : objects) {
        SCOPED_TRACE(page);
        // Back to the presentation first, or the next hover and click would land on the page just
        // opened.
        window->Sommaire();
        paint();
        hoverAndClick(at);
        EXPECT_EQ(window->Page, page);
    }
    // One sound for each of the seven pages opened; the click on the unlit box at the start added
    // none.
    EXPECT_EQ(played("clic"), 7);
}

TEST_F(Presentation, TheTeacherAnswersInsideHisZoneOnly) {
    // The left border at x = 405 does not count as inside the zone. No hover comes before either
    // click, since the teacher needs no lighting.
    click({405, 200});
    EXPECT_EQ(window->Page, TMainWindow::kPresentation) << "on the zone's border";
    click({430, 200});
    EXPECT_EQ(window->Page, 9) << "inside it, lit or not";
}

TEST_F(Presentation, VideoAndSoundIcons) {
    settings.UseVideo = 0;
    click({20, 450});
    EXPECT_EQ(settings.UseVideo, 1);
    click({20, 450});
    EXPECT_EQ(settings.UseVideo, 0);
    // The sound icon switches effects and speech together.
    click({55, 450});
    EXPECT_FALSE(settings.UseSound);
    EXPECT_FALSE(settings.UseCommentaire);
    click({55, 450});
    EXPECT_TRUE(settings.UseSound);
    EXPECT_TRUE(settings.UseCommentaire);
    // Without a sound device effects stay off.
    device->working = false;
    // Effects are on at this point, so the first click turns them off as usual; the second would
    // turn them on again, but without a working device they stay off.
    click({55, 450});
    EXPECT_FALSE(settings.UseSound);
    click({55, 450});
    EXPECT_FALSE(settings.UseSound);
}

TEST_F(Presentation, TheBirdsLeaveTheTutorial) {
    // The window must be visible beforehand, otherwise the final check would pass without anything
    // having closed.
    window->show();
    hoverAndClick({100, 100});
    EXPECT_EQ(played("store"), 1);
    EXPECT_TRUE(device->last().waited) << "the blind comes down before the window closes";
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Presentation, TheRightButtonShowsEachLabelInTurn) {
    press({300, 300}, Qt::RightButton);
    ASSERT_TRUE(window->timerRunning(6));
    std::vector<int> rows;
    // Nine labels take nine steps, and the tenth shows the wrap back to row 1. Row 4 does not
    // occur in the cycle.
    for (int step = 0; step < 10; ++step) {
        window->expireTimer(6);
        rows.push_back(window->presentation().cycleLabel().row());
    }
    // boite2, enfants, page2, ane, tableau1, tableau2, sacoche, prof, birds, and again.
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(played("clicsoft"), 10);
    click({200, 330});
    EXPECT_EQ(window->Page, TMainWindow::kPresentation) << "presses wait for the cycle's end";
    // The cycle lasts only while the right button is held; letting go stops both the timer and the
    // cycle.
    release({300, 300}, Qt::RightButton);
    EXPECT_FALSE(window->timerRunning(6));
    EXPECT_FALSE(window->presentation().cycleRunning());
}

TEST(HoverLabels, StayInsideThePage) {
    struct Case {
        QPoint at;
        QSize size;
        QPoint placed;
    };
    // A label is centred on the pointer with its bottom edge there, then kept inside the 640 wide
    // page. At (300, 200) a 100x44 label goes to 300 - 50 = 250 and 200 - 44 = 156. At x = 630 a
    // width of 120 would start at 570 and end at 690, so it moves back to 640 - 120 = 520.
    // Negative results, such as 10 - 60 or 20 - 44, become 0.
    const Case cases[] = {
        {{300, 200}, {100, 44}, {250, 156}},
        {{630, 200}, {120, 44}, {520, 156}}, // near the right edge: shifted left
        {{10, 200}, {120, 44}, {0, 156}},
        {{300, 20}, {100, 44}, {250, 0}}, // near the top: kept below it
        {{300, 20}, {80, 22}, {260, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoverLabel::place(c.at, c.size), c.placed);
}

} // namespace
