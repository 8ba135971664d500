/*
 * Checks that the tutorial's options and each pupil's progress survive a save and a load through a
 * profile file. Tests either save from one TutorialSettings and load into another, or write raw
 * values into the file to see how bad text is read. Each test has its own file in the temporary
 * folder, removed before and after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/profile/profilefile.h"
#include "tutorial/tutorialsettings.h"

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test's name make up the file name, so two tests of one run do not share
        // a file.
        file = (std::filesystem::temp_directory_path() /
                ("pmtut-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".env"))
                   .string();
        // A file left by a run that broke off would hide the defaults, so it goes first. Removing
        // a missing file is no error.
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }
    std::string file;
};

TEST_F(Settings, FirstStartGivesDefaults) {
    TutorialSettings s;
    s.ChargePreferences(file, 24, 7);
    EXPECT_EQ(s.diskDirectory, "c:\\pellomarw2");
    EXPECT_TRUE(s.UseSound);
    EXPECT_TRUE(s.UseCommentaire);
    EXPECT_EQ(s.UseVideo, 0);
    EXPECT_EQ(s.SpeechVolume, 56);
    EXPECT_EQ(s.FxVolume, 56);
    // With no stored speed the last argument, 7, becomes the step.
    EXPECT_EQ(s.VitesseSprite, 7);
    EXPECT_EQ(s.lastPlayer, "");
}

TEST_F(Settings, OptionsRoundTripAndVideoNeedsColours) {
    TutorialSettings s;
    s.ChargePreferences(file, 24, 7);
    s.UseSound = false;
    s.UseVideo = 2;
    s.SpeechVolume = 30;
    s.VitesseSprite = 3;
    s.fullScreen = true;
    s.SauvePreferences(file);

    TutorialSettings back;
    // The fallback speed is 9 here, so reading back 3 shows that the file's value wins over the
    // argument.
    back.ChargePreferences(file, 24, 9);
    EXPECT_FALSE(back.UseSound);
    EXPECT_EQ(back.UseVideo, 2);
    EXPECT_EQ(back.SpeechVolume, 30);
    EXPECT_EQ(back.VitesseSprite, 3);
    EXPECT_TRUE(back.fullScreen);
    // The file still holds video 2; only the second argument changed, from 24 to 8, and that alone
    // turns video off.
    back.ChargePreferences(file, 8, 9);
    EXPECT_EQ(back.UseVideo, 0);

    // Bad values read as 0, not as the first-start default: video 7 gives 0, and the volume "loud"
    // gives 0 where a missing key gives 56.
    pm::profile::writeString(file, "Design", "Video", "7");
    pm::profile::writeString(file, "Design", "FX Volume", "loud");
    back.ChargePreferences(file, 24, 9);
    EXPECT_EQ(back.UseVideo, 0);
    EXPECT_EQ(back.FxVolume, 0);
}

// Started with Shift held, the tutorial does not own the display mode: its
// close leaves Full screen as the file had it.
TEST_F(Settings, ShiftAtStartLeavesFullScreenAlone) {
    pm::profile::writeString(file, "Design", "Full screen", "1");
    TutorialSettings s;
    s.ChargePreferences(file, 24, 7);
    s.modeSwitching = false;
    s.fullScreen = false;
    s.SauvePreferences(file);
    EXPECT_EQ(pm::profile::getString(file, "Design", "Full screen", "absent"), "1");
    // The same object and values save again with only the flag changed, so the flag alone decides
    // whether the key is written.
    s.modeSwitching = true;
    s.SauvePreferences(file);
    EXPECT_EQ(pm::profile::getString(file, "Design", "Full screen", "absent"), "0");
}

// A step the slider cannot give is held to its ends: the animations
// multiply it, and a huge one would overflow.
TEST_F(Settings, MoveSpeedIsHeldToTheSlidersRange) {
    struct Case {
        const char* text;
        int step;
    } cases[] = {{"3", 3}, {"29", 29}, {"999999999", 29}, {"30", 29}, {"0", 1}, {"-5", 1}, {"fast", 1}};
    // 29 and 30 straddle the upper end. "fast" gives 1, not the fallback 7: text that is no number
    // is read as a number too low and then held to 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pm::profile::writeString(file, "Design", "Move speed", c.text);
        TutorialSettings s;
        s.ChargePreferences(file, 24, 7);
        EXPECT_EQ(s.VitesseSprite, c.step);
    }
}

TEST_F(Settings, EachPupilKeepsProgress) {
    TutorialSettings anna;
    anna.choosePupil(file, true, "Anna");
    // Index 34 is the fifth entry of the third group of 15, far enough in to show that a whole
    // record is kept, not just its start.
    anna.InfosLecons[15 * 2 + 4] = 1;
    anna.SauvePreferences(file);
    TutorialSettings moi;
    moi.choosePupil(file, true, "");
    moi.InfosLecons[0] = 1;
    moi.SauvePreferences(file);

    TutorialSettings again;
    again.ChargePreferences(file, 24, 7);
    // The unnamed pupil was saved last, yet Anna is still the remembered one.
    EXPECT_EQ(again.lastPlayer, "Anna");
    again.choosePupil(file, true, "Anna");
    EXPECT_EQ(again.InfosLecons[34], 1);
    // Entry 0 belongs to the other pupil, so a 1 here would mean that the records mix.
    EXPECT_EQ(again.InfosLecons[0], 0);
    // An empty name and "moi" lead to the same record.
    again.choosePupil(file, true, "moi");
    EXPECT_EQ(again.InfosLecons[0], 1);
    // With false as the second argument the progress loaded a moment ago is cleared.
    again.choosePupil(file, false, "");
    EXPECT_EQ(again.InfosLecons[0], 0);

    // A name cannot forge another key or section.
    EXPECT_EQ(pupilKey("a=b]\n[c"), "a_b___c");
    pm::profile::writeString(file, "Lecons", "Anna", "0102");
    again.choosePupil(file, true, "Anna");
    EXPECT_EQ(again.InfosLecons[34], 0) << "a damaged record reads as nothing done";
}

} // namespace
