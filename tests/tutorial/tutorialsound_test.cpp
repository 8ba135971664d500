/*
 * Checks how TutorialSound turns a channel and a sound name into calls on a sound device. The
 * fixture gives it a RecordingDevice and a lookup that knows four files, so the tests read the
 * recorded buffers instead of hearing anything. Settings are changed between calls on the same
 * object, which shows that they are read at each call. Buffers are numbered from 1 in load order,
 * and many checks rely on that count.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tutorial/recordingdevice.h"
#include "tutorial/tutorialsettings.h"
#include "tutorial/tutorialsound.h"

namespace {

class Channels : public ::testing::Test {
protected:
    Channels()
        : sound(
              &device, settings,
              [this](const std::string& name, std::string& found) {
                  // The name is noted before the check, so failed lookups show up in the list too,
                  // in the order they were tried.
                  searched.push_back(name);
                  if (!shipped.count(name)) return false;
                  found = "/data/" + name;
                  return true;
              },
              6) {}

    // Members are initialised in the order they are declared. sound comes last because it takes
    // the device, the settings and a lookup that uses shipped and searched.
    TutorialSettings settings;
    RecordingDevice device;
    std::set<std::string> shipped = {"wav\\boite2.wav", "wav\\clic.wav", "pl\\01a\\0123.wav",
                                     "uk\\01b\\0150.wav"};
    std::vector<std::string> searched;
    TutorialSound sound;
};

// For a four-digit name the folder comes from the number: 0123 is sought in 01a, 0150 in 01b and
// 0049 in 00a. Other names are sought in wav, with no second language to fall back on.
TEST_F(Channels, NamesFindTheirFiles) {
    struct Case {
        const char* name;
        const char* loaded; // empty: nothing plays
        std::vector<std::string> searched;
    };
    const Case cases[] = {
        {"boite2", "/data/wav\\boite2.wav", {"wav\\boite2.wav"}},
        {"0123", "/data/pl\\01a\\0123.wav", {"pl\\01a\\0123.wav"}},
        // Missing in Polish: the English recording.
        {"0150", "/data/uk\\01b\\0150.wav", {"pl\\01b\\0150.wav", "uk\\01b\\0150.wav"}},
        {"0049", "", {"pl\\00a\\0049.wav", "uk\\00a\\0049.wav"}},
        {"nosuch", "", {"wav\\nosuch.wav"}},
        // A name that could leave the sound folders is never looked up.
        {"../../x", "", {}},
        {"sub\\boite2", "", {}},
        {"a/b", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        searched.clear();
        const size_t before = device.buffers.size();
        // Names that begin with 0 go to channel 1, the speech channel, and the rest to channel 3.
        sound.JoueSon(c.name[0] == '0' ? 1 : 3, c.name, false);
        EXPECT_EQ(searched, c.searched);
        if (*c.loaded) {
            ASSERT_EQ(device.buffers.size(), before + 1);
            EXPECT_EQ(device.last().path, c.loaded);
            EXPECT_TRUE(device.last().played);
        } else {
            EXPECT_EQ(device.buffers.size(), before);
        }
    }
}

TEST_F(Channels, EachChannelHoldsOneSoundAndOnlyChannelZeroLoops) {
    sound.JoueSon(0, "boite2", true);
    EXPECT_TRUE(device.buffer(1).loop);
    EXPECT_FALSE(device.buffer(1).waited) << "a loop is never waited for";
    sound.JoueSon(3, "boite2", true);
    EXPECT_FALSE(device.buffer(2).loop);
    EXPECT_TRUE(device.buffer(2).waited);
    sound.JoueSon(3, "clic", false);
    EXPECT_TRUE(device.buffer(2).released) << "the new sound of channel 3 replaces the old";
    EXPECT_FALSE(device.buffer(1).released) << "channel 0 keeps its own";
    EXPECT_FALSE(device.buffer(3).waited);

    sound.stopLessonChannels();
    EXPECT_TRUE(device.buffer(1).stopped);
    EXPECT_TRUE(device.buffer(3).stopped);
    // This is the fourth load of the test, hence buffer 4 below.
    sound.JoueSon(10, "clic", false);
    sound.stopLessonChannels();
    EXPECT_FALSE(device.buffer(4).stopped) << "channel 10 is the pages' own";
}

TEST_F(Channels, SpeechAndEffectsHaveTheirOwnGates) {
    settings.UseCommentaire = false;
    sound.JoueSon(1, "0123", false);
    sound.JoueSon(2, "clic", false);
    // One buffer only: the speech was refused before it was loaded, and the effect passed.
    ASSERT_EQ(device.buffers.size(), 1u);
    EXPECT_EQ(device.last().path, "/data/wav\\clic.wav");

    settings.UseCommentaire = true;
    settings.UseSound = false;
    // All five effect channels are refused, so the speech that follows is just the second buffer.
    for (int c : {0, 2, 3, 9, 10})
        sound.JoueSon(c, "clic", false);
    sound.JoueSon(1, "0123", false);
    ASSERT_EQ(device.buffers.size(), 2u);
    EXPECT_EQ(device.last().path, "/data/pl\\01a\\0123.wav");

    settings.UseSound = true;
    device.working = false;
    sound.JoueSon(3, "clic", false);
    // A device that does not work is not even asked to load. The speech in buffer 2 was started
    // and the test never stopped it, but playing() has to answer false all the same.
    EXPECT_EQ(device.buffers.size(), 2u);
    EXPECT_FALSE(sound.playing(1));
}

TEST_F(Channels, VolumesFollowTheSettings) {
    struct Case {
        int setting;
        bool set;
        long volume;
    };
    // 56 is full volume; 0 leaves a new buffer at full volume too.
    for (const Case& c : {Case{56, true, 0}, Case{30, true, -520}, Case{1, true, -1100}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.setting);
        settings.FxVolume = c.setting;
        sound.JoueSon(4, "clic", false);
        EXPECT_EQ(device.last().volumeSet, c.set);
        EXPECT_EQ(device.last().volume, c.volume);
    }
    settings.SpeechVolume = 40;
    sound.JoueSon(1, "0123", false);
    EXPECT_EQ(device.last().volume, -320);

    // The sliders: speech to channel 1, effects to 0 and 2 to 9, not to 10.
    sound.JoueSon(10, "clic", false);
    // Six buffers by now: four of channel 4, then the speech, then channel 10. Hence pages - 1 is
    // the speech and pages - 2 the last sound of channel 4.
    const unsigned pages = static_cast<unsigned>(device.buffers.size());
    // Cleared so that only applyVolumes() could set it again.
    device.buffer(pages).volumeSet = false;
    settings.SpeechVolume = 0;
    settings.FxVolume = 10;
    sound.applyVolumes();
    // Unlike a new buffer, a playing one does follow setting 0: (0 - 56) * 20 = -1120.
    EXPECT_EQ(device.buffer(pages - 1).volume, -1120) << "channel 1 at the slider's left end";
    EXPECT_EQ(device.buffer(pages - 2).volume, -920) << "channel 4";
    EXPECT_FALSE(device.buffer(pages).volumeSet);
}

} // namespace
