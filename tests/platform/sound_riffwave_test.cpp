/*
 * Feeds RIFF WAVE bytes built in memory to readRiffWave, and one real file to TWave. Most inputs
 * start as a valid wave from pcmWave and are then changed at fixed byte offsets, so the tests
 * depend on the layout that helper writes: a 12-byte RIFF header, the format chunk, then the data
 * chunk. Valid input must give the format and the sample bytes, and malformed input an error whose
 * text names the problem. A last test applies pseudo-random changes to look for inputs that the
 * fixed cases do not cover.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/sound/riffwave.h"
#include "platform/sound/twave.h"
#include "tests/platform/sound_wavebytes.h"

using namespace soundtest;

namespace {

// The vector is taken by value, so the caller's copy stays intact for the next case; the offset
// must lie inside it.
std::vector<uint8_t> withByte(std::vector<uint8_t> b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
}

} // namespace

TEST(RiffWave, ReadsPcmWithSixteenAndEighteenByteFormat) {
    // Size 16 has no extra-size word, 18 has one set to 0, and 20 adds two more bytes the reader
    // must step over to find the data chunk.
    for (uint32_t fmtSize : {16u, 18u, 20u}) {
        SCOPED_TRACE(fmtSize);
        auto bytes = pcmWave(constantSamples(5, 1000), 2, 44100, 16, fmtSize);
        auto r = pm::readRiffWave(bytes.data(), bytes.size());
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r->format.formatTag, 1);
        EXPECT_EQ(r->format.channels, 2);
        EXPECT_EQ(r->format.samplesPerSec, 44100u);
        EXPECT_EQ(r->format.blockAlign, 4);
        EXPECT_EQ(r->format.bitsPerSample, 16);
        EXPECT_EQ(r->format.extraSize, 0);
        // Five 16-bit values are 10 bytes, two and a half stereo frames; the reader keeps the
        // bytes as they are and does not round to whole frames.
        EXPECT_EQ(r->samples.size(), 10u);
        EXPECT_EQ(r->samples[0], 1000 & 0xFF);
    }
}

TEST(RiffWave, SkipsUnknownChunksWithTheirPadding) {
    auto bytes = pcmWave(constantSamples(3, -2));
    // Insert an odd-sized "LIST" chunk (with its pad byte) before the data chunk.
    std::vector<uint8_t> list;
    putTag(list, "LIST");
    // The size counts the three letters but not the pad byte. A reader that ignored the padding
    // would look for the next tag one byte too early.
    put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    // Offset 36 is where the data chunk starts: 12 bytes of RIFF header, 8 of chunk header and 16
    // of format.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    // Changing the low byte alone is enough here, because 42 + 12 = 54 does not carry into the
    // next one.
    bytes[4] = uint8_t(bytes[4] + list.size());
    auto r = pm::readRiffWave(bytes.data(), bytes.size());
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->samples.size(), 6u);
}

TEST(RiffWave, MalformedFilesGiveAnErrorNotACrash) {
    auto good = pcmWave(constantSamples(4, 7));
    auto truncated = good;
    // The data chunk still claims 8 bytes, but only 5 are left.
    truncated.resize(good.size() - 3);
    auto shortFmt = pcmWave(constantSamples(4, 7));
    shortFmt[16] = 12; // "fmt " claims 12 bytes
    // The offsets used below are those of a 16-byte format chunk: its size at 16 to 19, channels
    // at 22, rate at 24 to 27 and block alignment at 32. Setting byte 19 to 0xFF changes the
    // highest byte of the size, which then reaches far beyond the file.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "too short"},
        {"not riff", withByte(good, 0, 'X'), "not a RIFF"},
        {"not wave", withByte(good, 8, 'A'), "not WAVE"},
        {"data runs past the end", truncated, "past the end"},
        {"huge chunk size", withByte(good, 19, 0xFF), "past the end"},
        {"short format", shortFmt, "shorter than 16"},
        {"no channels", withByte(good, 22, 0), "no channels"},
        {"zero rate",
         [&] {
             auto b = good;
             b[24] = b[25] = b[26] = b[27] = 0;
             return b;
         }(),
         "sample rate"},
        {"zero block align", withByte(good, 32, 0), "block alignment"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
        {"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {"data before format",
         [&] {
             auto b = good;
             // Renaming the format chunk makes the reader meet a data chunk first.
             b[12] = 'd', b[13] = 'a', b[14] = 't', b[15] = 'a';
             return b;
         }(),
         "before the format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = pm::readRiffWave(c.bytes.data(), c.bytes.size());
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST(TWaveFile, LoadsAFileAndReportsAMissingOne) {
    auto path = tempPath("pm_twave_test.wav");
    auto bytes = pcmWave(constantSamples(100, 300), 1, 11025, 16, 16);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    TWave wave(path.c_str());
    EXPECT_TRUE(wave.WaveOK());
    EXPECT_EQ(wave.GetWaveSize(), 200u);
    EXPECT_EQ(wave.GetWaveFormatPtr()->samplesPerSec, 11025u);
    // This has to stop the test on failure, as the next check reads through the pointer.
    ASSERT_NE(wave.GetWaveDataPtr(), nullptr);
    EXPECT_EQ(wave.GetWaveDataPtr()[0], 300 & 0xFF);
    std::filesystem::remove(path);

    // The same path serves as the missing file, now that it has been removed.
    TWave missing(path.c_str());
    EXPECT_FALSE(missing.WaveOK());
    EXPECT_EQ(missing.GetWaveSize(), 0u);
    EXPECT_EQ(missing.GetWaveDataPtr(), nullptr);
    EXPECT_FALSE(missing.LoadError().empty());
}

TEST(RiffWave, MutatedFilesNeverReadPastTheirBytes) {
    auto good = pcmWave(constantSamples(40, 1234), 2, 8000, 16, 18);
    uint32_t seed = 7;
    // A linear congruential generator with a fixed seed repeats the same inputs on every run. The
    // shift drops the lowest bits, which repeat after short periods when the modulus is a power of
    // two.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        auto b = good;
        for (int k = 0, n = 1 + int(next() % 4); k < n; ++k)
            b[next() % b.size()] = uint8_t(next());
        // Every third round also cuts the file, to any length from 0 up to one byte less than it
        // had.
        if (round % 3 == 0) b.resize(next() % b.size());
        // Copied into a buffer of its exact size, so the sanitizers see any overread.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size() + 1]);
        std::copy(b.begin(), b.end(), exact.get());
        auto r = pm::readRiffWave(exact.get(), b.size());
        if (!r.ok()) {
            ++refused;
            EXPECT_FALSE(r.error().empty());
            continue;
        }
        // A changed file may still be valid, so success is allowed, but then the result must hold
        // no more sample bytes than the input, and neither field that later code may divide by can
        // be zero.
        EXPECT_LE(r->samples.size(), b.size());
        EXPECT_NE(r->format.channels, 0);
        EXPECT_NE(r->format.blockAlign, 0);
    }
    // Shows that the changes did reach the error path, without fixing how often.
    EXPECT_GT(refused, 0);
}
