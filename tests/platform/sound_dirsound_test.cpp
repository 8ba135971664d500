/*
 * Plays short generated waves through TDirSound on a null output and mixes samples directly with
 * SoundMixer, so no sound device is needed. In the fixture, time moves only when a test advances
 * the fake clock, which makes the length of a wave exact to check. A wave goes from a file on disk
 * into a TWave, then into a numbered slot that is created, filled and played in that order. The
 * mixer tests skip those layers: they write raw bytes to a slot and compare the mixed 16-bit
 * stereo output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/tickclock.h"
#include "platform/sound/nullaudiooutput.h"
#include "platform/sound/soundmixer.h"
#include "platform/sound/tdirsound.h"
#include "platform/sound/twave.h"
#include "tests/platform/sound_wavebytes.h"

using namespace soundtest;

namespace {

// TDirSound takes this function as its way to open an output, and the output it returns is built
// on the mixer passed in.
std::unique_ptr<pm::AudioOutput> openNull(pm::SoundMixer& m) {
    return std::make_unique<pm::NullAudioOutput>(m);
}

// A wave file on disk, removed with the fixture.
struct WaveFile {
    std::filesystem::path path;
    WaveFile(const std::string& name, const std::vector<uint8_t>& bytes)
        : path(tempPath(name)) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a TWave opens the same path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    ~WaveFile() { std::filesystem::remove(path); }
};

// Members are built in the order written and destroyed in reverse. The clock thus exists before
// the sound object and outlives it, and the file is on disk before the wave is loaded from it.
class DirSoundTest : public ::testing::Test {
protected:
    pm::FakeTicks ticks;
    TDirSound sound{nullptr, &openNull};
    // 100 ms of 16-bit mono at 22050 Hz.
    WaveFile file{"pm_dirsound.wav", pcmWave(constantSamples(2205, 8000))};
    TWave wave{file.path.c_str()};
};

} // namespace

TEST_F(DirSoundTest, PlaysForTheWavesLengthOnTheNullDevice) {
    ASSERT_TRUE(sound.DirectSoundOK());
    unsigned slot = sound.CreateSoundBuffer(&wave);
    ASSERT_EQ(slot, 1u);
    ASSERT_TRUE(sound.CopyWaveToBuffer(&wave, slot));
    // The value -1 is no slot number: it asks about the sound object as a whole, which is silent
    // until something is played.
    EXPECT_EQ(sound.State(static_cast<unsigned>(-1)), 0);
    ASSERT_TRUE(sound.PlaySoundA(slot, 0, false));
    ticks.advance(60);
    EXPECT_EQ(sound.State(slot), 1);
    EXPECT_EQ(sound.State(static_cast<unsigned>(-1)), 1);
    // 120 ms have now passed, more than the 100 ms the wave lasts.
    ticks.advance(60);
    EXPECT_EQ(sound.State(slot), 0);
    // Half the frequency doubles the length.
    sound.SetFrequence(slot, 11025);
    // The slot is played again without a new copy, so its samples must survive the end of the
    // first play. At 11025 Hz the 2205 frames last 200 ms: still sounding at 150, over at 250.
    sound.PlaySoundA(slot, 0, false);
    ticks.advance(150);
    EXPECT_EQ(sound.State(slot), 1);
    ticks.advance(100);
    EXPECT_EQ(sound.State(slot), 0);
}

TEST_F(DirSoundTest, LoopsUntilStoppedAndFreesSlots) {
    unsigned slot = sound.CreateSoundBuffer(&wave);
    sound.CopyWaveToBuffer(&wave, slot);
    sound.PlaySoundA(slot, DSBPLAY_LOOPING, true); // a loop is never waited for
    // Ten times the length of the wave, so a single pass would have ended long ago.
    ticks.advance(1000);
    EXPECT_EQ(sound.State(slot), 1);
    EXPECT_TRUE(sound.StopSound(slot));
    EXPECT_EQ(sound.State(slot), 0);
    sound.DeleteSoundBuffer(slot);
    // A deleted slot is handed out again under its old number.
    EXPECT_EQ(sound.CreateSoundBuffer(&wave), slot);
}

TEST_F(DirSoundTest, SlotsRunOutAtNinetyNineAndBadSlotsAreRefused) {
    for (unsigned i = 1; i <= 99; ++i)
        ASSERT_EQ(sound.CreateSoundBuffer(&wave), i);
    // Slot numbers start at 1, which leaves 0 free to mean that no buffer was made.
    EXPECT_EQ(sound.CreateSoundBuffer(&wave), 0u);
    // A hole in the middle of a full table must be found again, not just a slot at its end.
    sound.DeleteSoundBuffer(42);
    EXPECT_EQ(sound.CreateSoundBuffer(&wave), 42u);
    // The values lie just below the range, just above it and far outside it; -1 has a meaning for
    // State but is no slot to copy, play or stop.
    for (unsigned bad : {0u, 100u, 1000u, static_cast<unsigned>(-1)}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(sound.CopyWaveToBuffer(&wave, bad));
        EXPECT_FALSE(sound.PlaySoundA(bad, 0, false));
        EXPECT_FALSE(sound.StopSound(bad));
    }
    sound.ReleaseAll();
    EXPECT_FALSE(sound.DirectSoundOK());
    EXPECT_EQ(sound.CreateSoundBuffer(&wave), 0u);
}

TEST_F(DirSoundTest, UnplayableOrFailedWavesGetNoBuffer) {
    TWave missing("/nonexistent/pm.wav");
    WaveFile adpcm("pm_adpcm.wav", [] {
        auto b = pcmWave(constantSamples(10, 0));
        b[20] = 2; // format tag 2 is compressed
        return b;
    }());
    TWave compressed(adpcm.path.c_str());
    // The file itself loads, so the refusal below comes from CreateSoundBuffer and not from a
    // failed read.
    ASSERT_TRUE(compressed.WaveOK());
    EXPECT_EQ(sound.CreateSoundBuffer(&missing), 0u);
    EXPECT_EQ(sound.CreateSoundBuffer(&compressed), 0u);
    EXPECT_EQ(sound.CreateSoundBuffer(nullptr), 0u);

    // With no function to open an output, the object still answers calls but reports that it is
    // not ready.
    TDirSound none(nullptr, nullptr);
    EXPECT_FALSE(none.DirectSoundOK());
    EXPECT_EQ(none.CreateSoundBuffer(&wave), 0u);
    EXPECT_EQ(none.State(static_cast<unsigned>(-1)), 0);
}

TEST(SoundMixer, VolumePanAndSumming) {
    pm::WaveFormat f{1, 1, 44100, 88200, 2, 16, 0};
    auto samples = constantSamples(64, 16384); // half scale
    // Volume and pan are in hundredths of a decibel. A volume of -600 scales by 10^(-6/20), about
    // 0.501, so 16384 becomes 8211. A pan of 2000 leaves the right side alone and scales the left
    // by 0.1, giving 1638. At -10000 the result is silence.
    struct Case {
        long volume, pan;
        int left, right;
    } cases[] = {
        {0, 0, 16384, 16384},   {-600, 0, 8211, 8211}, // -6 dB
        {0, -10000, 16384, 0},                         // full left
        {0, 2000, 1638, 16384},                        // left side 20 dB down
        {-10000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume * 100000 + c.pan);
        pm::SoundMixer mixer;
        ASSERT_TRUE(mixer.create(3, f, uint32_t(samples.size())));
        mixer.write(3, samples.data(), uint32_t(samples.size()));
        mixer.setVolume(3, c.volume);
        mixer.setPan(3, c.pan);
        mixer.play(3, false);
        std::vector<int16_t> out(16 * 2, 0);
        mixer.mix(out.data(), 16);
        // Output is interleaved, left first, so 10 and 11 are the two sides of frame 5.
        EXPECT_NEAR(out[10], c.left, 2);
        EXPECT_NEAR(out[11], c.right, 2);
    }
    // Two voices add and clip at full scale.
    pm::SoundMixer mixer;
    for (int slot : {1, 2}) {
        mixer.create(slot, f, uint32_t(samples.size()));
        mixer.write(slot, samples.data(), uint32_t(samples.size()));
        mixer.play(slot, false);
    }
    mixer.create(4, f, uint32_t(samples.size()));
    mixer.write(4, samples.data(), uint32_t(samples.size()));
    mixer.play(4, false);
    std::vector<int16_t> out(8 * 2, 0);
    mixer.mix(out.data(), 8);
    // Three voices of 16384 would add up to 49152. The sum must stop at the 16-bit maximum, since
    // plain wrapping would give -16384.
    EXPECT_EQ(out[4], 32767);
}

TEST(SoundMixer, ReadsEightBitStereoAndRefusesOddFormats) {
    pm::WaveFormat f{1, 2, 22050, 44100, 2, 8, 0};
    // Eight-bit wave samples are unsigned with their middle at 128, so 255 is nearly full scale up
    // and 0 is full scale down. Left and right get opposite extremes, which would show swapped
    // channels.
    std::vector<uint8_t> samples = {255, 0, 255, 0, 255, 0, 255, 0};
    pm::SoundMixer mixer;
    ASSERT_TRUE(mixer.create(1, f, 8));
    mixer.write(1, samples.data(), 8);
    mixer.play(1, false);
    std::vector<int16_t> out(2 * 2, 0);
    mixer.mix(out.data(), 2);
    EXPECT_GT(out[0], 32000);
    EXPECT_LT(out[1], -32000);
    // In turn: three channels, 24-bit samples, a rate of 50 Hz, and a block alignment of 4 where
    // 16-bit mono needs 2.
    for (pm::WaveFormat bad :
         {pm::WaveFormat{1, 3, 22050, 0, 6, 16, 0}, pm::WaveFormat{1, 1, 22050, 0, 3, 24, 0},
          pm::WaveFormat{1, 1, 50, 0, 2, 16, 0}, pm::WaveFormat{1, 1, 22050, 0, 4, 16, 0}})
        EXPECT_FALSE(mixer.create(2, bad, 8));
}
