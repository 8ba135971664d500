/*
 * Drives LessonNotebook directly with page coordinates, without a window, and reads the effect
 * from page(), labelAt() and the TutorialSettings handed in. The settings live outside the
 * notebook, so a press can change them and labelAt() answers from their current state. Buttons and
 * sliders are tried as press, drag and release sequences, where release() hands back an Action.
 */
#include <gtest/gtest.h>

#include "tutorial/lessonnotebook.h"

namespace {

TEST(LessonNotebook, PagesOptionsAndSliders) {
    LessonNotebook nb;
    TutorialSettings s;
    nb.press({600, 450}, s, true);
    EXPECT_EQ(nb.page(), 1) << "a press on the closed notebook opens page 1";

    nb.press({500, 255}, s, true); // speech icon
    EXPECT_FALSE(s.UseCommentaire);
    // With false as the third argument the video icon leaves UseVideo at 0; the same press with
    // true moves it to 1.
    nb.press({500, 205}, s, false); // video icon on a palette screen
    EXPECT_EQ(s.UseVideo, 0);
    nb.press({500, 205}, s, true);
    EXPECT_EQ(s.UseVideo, 1);

    nb.press({610, 300}, s, true); // tab 2
    ASSERT_EQ(nb.page(), 2);
    nb.press({500, 200}, s, true);
    EXPECT_EQ(s.VitesseSprite, 1) << "speed track pressed at its left end";
    nb.release({500, 200});
    nb.press({521, 200}, s, true);
    EXPECT_EQ(s.VitesseSprite, 11) << "a press takes the pointer's place as it is";
    // The press at 521 has not been released yet, so this drag still holds the speed slider.
    nb.drag({639, 200}, s);
    EXPECT_EQ(s.VitesseSprite, 29);
    nb.release({639, 200});
    // The volume comes from the pointer's offset less 8: at 530 it is 530 - 500 - 8 = 22.
    nb.press({530, 230}, s, true);
    EXPECT_EQ(s.SpeechVolume, 530 - 8 - 500);

    // Turning back a page stays inside the notebook: release() answers None although the page
    // changes.
    nb.press({560, 380}, s, true); // back button of page 2
    EXPECT_EQ(nb.release({560, 380}), LessonNotebook::Action::None);
    EXPECT_EQ(nb.page(), 1);
    nb.press({480, 400}, s, true); // quit button of page 1
    EXPECT_EQ(nb.release({300, 300}), LessonNotebook::Action::None) << "released elsewhere";
    nb.press({480, 400}, s, true);
    EXPECT_EQ(nb.release({480, 400}), LessonNotebook::Action::Quit);
}

// A tab of the closed notebook opens the notebook on its own page; every
// tab, button, option and slider has a label, the options by their state.
TEST(LessonNotebook, ClosedTabsAndLabels) {
    LessonNotebook nb;
    TutorialSettings s;
    EXPECT_EQ(nb.labelAt({614, 400}, s), 219) << "the tabs stand out of the closed notebook";
    // This point is the video icon of page 1, which has no label while the notebook is closed.
    EXPECT_EQ(nb.labelAt({500, 205}, s), -1);
    nb.press({614, 400}, s, true);
    EXPECT_EQ(nb.page(), 3);
    nb.close();
    nb.press({614, 300}, s, true);
    EXPECT_EQ(nb.page(), 2);
    EXPECT_EQ(nb.labelAt({530, 200}, s), 229);
    EXPECT_EQ(nb.labelAt({560, 380}, s), 221);
    nb.close();
    nb.press({614, 200}, s, true);
    ASSERT_EQ(nb.page(), 1);
    struct Case {
        int video;
        bool speech, sound;
        int videoLabel, speechLabel, soundLabel;
    } cases[] = {
        {0, true, true, 222, 225, 227}, {1, false, true, 223, 226, 227}, {2, true, false, 224, 225, 228}};
    // Page 1 has to be open here. The rows cover three video states and both values of each
    // switch.
    for (const Case& c : cases) {
        s.UseVideo = c.video;
        s.UseCommentaire = c.speech;
        s.UseSound = c.sound;
        EXPECT_EQ(nb.labelAt({500, 205}, s), c.videoLabel);
        EXPECT_EQ(nb.labelAt({500, 255}, s), c.speechLabel);
        EXPECT_EQ(nb.labelAt({500, 305}, s), c.soundLabel);
    }
    EXPECT_EQ(nb.labelAt({480, 400}, s), 220);
    EXPECT_EQ(nb.labelAt({300, 300}, s), -1);
}

} // namespace
