#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"
#include "platform/sound/nullaudiooutput.h"
#include "platform/sound/soundeffects.h"
#include "platform/sound/tdirsound.h"
#include "platform/sound/twave.h"
#include "tests/platform/sound_wavebytes.h"

using namespace soundtest;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<pm::AudioOutput> openNull(pm::SoundMixer& m) {
    return std::make_unique<pm::NullAudioOutput>(m);
}

void writeWave(const fs::path& path, size_t frames) {
    auto bytes = pcmWave(constantSamples(frames, 5000));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// An install folder with 100 ms waves for capture, check and the closing effect.
class SoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = tempPath("pm_effects_root");
        fs::create_directories(root / "WAV");
        writeWave(root / "WAV" / "capture.wav", 2205); // 100 ms
        writeWave(root / "WAV" / "echec.wav", 6615);   // 300 ms
        writeWave(root / "WAV" / "fin.wav", 2205);
        saved = pm::dataRoots();
        pm::dataRoots() = {};
        pm::dataRoots().install = root.string();
        InstallSoundEffects(1);
    }
    void TearDown() override {
        FreeSoundEffects();
        pm::dataRoots() = saved;
        fs::remove_all(root);
    }
    void InstallSoundEffects(int initialSetting) {
        setting = initialSetting;
        pm::InstallSoundEffects(
            std::make_unique<TDirSound>(nullptr, &openNull), [this] { return setting; },
            [this] { beeps.push_back(pm::tickCount()); });
    }
    TDirSound& sound() { return *pm::soundObject(); }
    int playing() { return sound().State(static_cast<unsigned>(-1)); }

    fs::path root;
    pm::DataRoots saved;
    pm::FakeTicks ticks;
    int setting = 2;
    std::vector<uint32_t> beeps;
};

} // namespace

TEST_F(SoundEffectsTest, BeepCountsFollowTheTable) {
    // The busy wait between beeps needs a clock that moves when read.
    uint32_t now = 0;
    pm::setTickSource([&now] { return now++; });
    struct Case {
        int id, beeps;
    } cases[] = {{1, 1}, {10, 2}, {11, 4}, {14, 0}, {15, 0}, {16, 0}, {100, 0}, {7, 1}, {55, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        beeps.clear();
        PlaySoundEffect(c.id);
        ASSERT_EQ(int(beeps.size()), c.beeps);
        for (size_t i = 1; i < beeps.size(); ++i)
            EXPECT_GE(beeps[i] - beeps[i - 1], 500u);
    }
    EXPECT_EQ(playing(), 0); // beeps never play a wave
    pm::setTickSource({});
}

TEST_F(SoundEffectsTest, WavesPlayOnceAndOverlapAcrossEffects) {
    setting = 2;
    PlaySoundEffect(1);
    EXPECT_EQ(playing(), 1);
    EXPECT_TRUE(beeps.empty());
    // Asked again while sounding: ignored, so it still ends 100 ms after the first start.
    ticks.advance(60);
    PlaySoundEffect(1);
    PlaySoundEffect(10);
    ticks.advance(60);
    EXPECT_EQ(sound().State(1), 0);
    EXPECT_EQ(sound().State(2), 1); // the check began later and overlapped
    ticks.advance(300);
    EXPECT_EQ(playing(), 0);
    // A named wave shares index 1 with the capture effect: the 300 ms wave is
    // refused while the capture sounds.
    PlaySoundEffect(1);
    PlayWaveFile(1, (root / "WAV" / "echec.wav").c_str(), 0);
    ticks.advance(120);
    EXPECT_EQ(playing(), 0);
    // Once the capture is over, the named wave plays.
    PlayWaveFile(1, (root / "WAV" / "echec.wav").c_str(), 0);
    ticks.advance(120);
    EXPECT_EQ(playing(), 1);
}

TEST_F(SoundEffectsTest, SilentWithoutFilesSettingOrTableEntry) {
    setting = 2;
    for (int id : {2, 7, 14, 100, -3})
        PlaySoundEffect(id); // no such files, or no entry
    EXPECT_EQ(playing(), 0);
    setting = 0;
    PlaySoundEffect(1);
    EXPECT_EQ(playing(), 0);
    EXPECT_TRUE(beeps.empty());
    setting = 2;
    pm::dataRoots().install = (root / "nothing").string();
    PlaySoundEffect(1);
    EXPECT_EQ(playing(), 0);
    FreeSoundEffects();
    EXPECT_EQ(pm::soundObject(), nullptr);
    pm::dataRoots().install = root.string();
    PlaySoundEffect(1); // after the free: nothing, no crash
}

TEST_F(SoundEffectsTest, LoopingIndexRepeatsUntilStopped) {
    setting = 2;
    LoadAndPlayWave(0, (root / "WAV" / "fin.wav").c_str(), 1);
    ticks.advance(1000);
    EXPECT_EQ(playing(), 1);
    for (unsigned s = 1; s <= 99; ++s)
        sound().StopSound(s);
    EXPECT_EQ(playing(), 0);
}

TEST(SoundEffectsDefaults, EveryNamedEffectHasAGeneratedWave) {
    int count = 0;
    const pm::SoundEffectName* table = pm::soundEffectTable(count);
    for (int i = 0; i < count; ++i) {
        if (!*table[i].stem) continue;
        SCOPED_TRACE(table[i].stem);
        TWave wave((std::string(PM_SHARE_DIR) + "/wav/" + table[i].stem + ".wav").c_str());
        ASSERT_TRUE(wave.WaveOK()) << wave.LoadError();
        const pm::WaveFormat& f = *wave.GetWaveFormatPtr();
        EXPECT_TRUE(pm::SoundMixer::canPlay(f));
        double seconds = double(wave.GetWaveSize()) / f.blockAlign / f.samplesPerSec;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 2.5);
        // Audible, and never hard against full scale.
        int peak = 0;
        for (uint32_t b = 0; b + 1 < wave.GetWaveSize(); b += 2)
            peak = std::max(
                peak, std::abs(int(int16_t(wave.GetWaveDataPtr()[b] | wave.GetWaveDataPtr()[b + 1] << 8))));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32000);
    }
}
