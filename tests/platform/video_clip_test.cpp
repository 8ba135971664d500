/*
 * Writes small clips to temporary files, opens them with the decoder under test and compares size,
 * pace and pixels with what was written. The clips come from FFmpeg's encoder through the helper
 * header or from the program's own AVI writer, and some tests then alter the bytes before opening
 * them. Colours are compared with a tolerance because the coding loses detail. The last test reads
 * the closing clips from the share directory instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/video/videoclip.h"
#include "tests/platform/video_clipwriter.h"
#include "tools/clips/aviwriter.h"

namespace fs = std::filesystem;
using videotest::Rgb;

namespace {

// Neighbouring frames differ strongly, green for even and red for odd, so a skipped or repeated
// frame shows as a wrong colour.
Rgb frameColour(int i) {
    return i % 2 ? Rgb{230, 40, 40} : Rgb{40, 200, 60};
}

// The tolerance of 24 per channel absorbs the loss from the conversion to YUV and back and from
// the compression.
void expectNear(QRgb pixel, Rgb c) {
    EXPECT_NEAR(qRed(pixel), c.r, 24);
    EXPECT_NEAR(qGreen(pixel), c.g, 24);
    EXPECT_NEAR(qBlue(pixel), c.b, 24);
}

// Removes its file on leaving the scope, also when a failed ASSERT returns early. Declare it
// before the clip that reads the file: locals are destroyed in reverse order, so the clip goes
// first.
struct TempFile {
    fs::path path;
    explicit TempFile(const std::string& name) : path(videotest::tempPath(name)) {}
    ~TempFile() { fs::remove(path); }
};

} // namespace

TEST(VideoClip, DecodesEveryFrameInOrderAndTheRightWayUp) {
    TempFile file("pm_clip_test.avi");
    ASSERT_TRUE(videotest::writeClip(file.path.string(), 48, 32, 5, frameColour, Rgb{30, 30, 220}));
    auto clip = pm::VideoClip::open(file.path.string());
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ((*clip)->width(), 48);
    EXPECT_EQ((*clip)->height(), 32);
    EXPECT_EQ((*clip)->frameIntervalMs(), 100);
    QImage image;
    double seconds = -1;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE((*clip)->nextFrame(image, seconds));
        EXPECT_NEAR(seconds, i * 0.1, 1e-6);
        // Row 4 lies in the top half and row 28 in the bottom half of the 32 rows, so a picture
        // decoded upside down fails both checks.
        expectNear(image.pixel(24, 4), frameColour(i));
        expectNear(image.pixel(24, 28), Rgb{30, 30, 220});
    }
    // Asked twice, because the end must be a lasting state and not a single false answer.
    EXPECT_FALSE((*clip)->nextFrame(image, seconds));
    EXPECT_FALSE((*clip)->nextFrame(image, seconds));
}

TEST(VideoClip, MalformedFilesGiveAnError) {
    TempFile good("pm_clip_good.avi");
    ASSERT_TRUE(videotest::writeClip(good.path.string(), 32, 32, 3, frameColour, Rgb{0, 0, 0}));
    std::ifstream in(good.path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The wave header is built with its length of 16 given, since its zero bytes would otherwise
    // end the string after five characters.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a clip at all"},
        {"header only", bytes.substr(0, 12)},
        {"wave file", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile bad("pm_clip_bad.avi");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the clip is opened.
        std::ofstream(bad.path, std::ios::binary) << c.bytes;
        auto clip = pm::VideoClip::open(bad.path.string());
        EXPECT_FALSE(clip.ok());
        EXPECT_FALSE(clip.error().empty());
    }
    EXPECT_FALSE(pm::VideoClip::open("/nonexistent/clip.avi").ok());

    // A clip cut short and one with damaged frames open or fail cleanly, and
    // decoding ends without a crash.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 7}) {
        SCOPED_TRACE(cut);
        TempFile bad("pm_clip_cut.avi");
        std::string damaged = bytes.substr(0, cut);
        // The first 400 bytes stay as written; from there one byte in 97 is changed, at 400, 497,
        // 594 and so on.
        for (size_t i = 400; i < damaged.size(); i += 97)
            damaged[i] = char(damaged[i] ^ 0x5A);
        std::ofstream(bad.path, std::ios::binary) << damaged;
        auto clip = pm::VideoClip::open(bad.path.string());
        // Refusing the damaged file is an accepted result; the checks below are for a file that
        // opens.
        if (!clip.ok()) continue;
        QImage image;
        double seconds = 0;
        int frames = 0;
        // The clip was written with 3 frames, so reaching the limit of 100 means that decoding
        // does not come to an end.
        while ((*clip)->nextFrame(image, seconds) && frames < 100)
            ++frames;
        EXPECT_LT(frames, 100);
    }
}

// Widths that are not a multiple of 16 once corrupted the heap: the scaler
// wrote whole vectors past the end of each row. Every pixel of the last row
// and column must come out, and nothing after it may be touched.
TEST(VideoClip, DecodesClipsOfAnyWidthIntoTheirOwnFrame) {
    // Of these widths just 144 is a multiple of 16; 138, for example, leaves 10 pixels over after
    // eight groups of 16.
    struct Size {
        int width, height;
    } sizes[] = {{138, 90}, {130, 17}, {18, 10}, {144, 32}, {250, 7}};
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        TempFile file("pm_clip_width.avi");
        // A left half of red and a right half of blue, so that a shifted or
        // short row shows in the corners.
        QImage picture(size.width, size.height, QImage::Format_RGB32);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                picture.setPixel(x, y, x < size.width / 2 ? qRgb(220, 30, 30) : qRgb(30, 30, 220));
        {
            // The inner scope destroys the writer before the clip is opened for reading.
            AviWriter writer;
            ASSERT_TRUE(writer.open(file.path.string(), size.width, size.height, 10));
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(writer.add(picture));
            ASSERT_TRUE(writer.finish());
        }
        auto clip = pm::VideoClip::open(file.path.string());
        ASSERT_TRUE(clip.ok()) << clip.error();
        QImage image;
        double seconds = 0;
        int frames = 0;
        while ((*clip)->nextFrame(image, seconds)) {
            ++frames;
            ASSERT_EQ(image.size(), QSize(size.width, size.height));
            const int last = size.height - 1, right = size.width - 1;
            expectNear(image.pixel(0, 0), Rgb{220, 30, 30});
            expectNear(image.pixel(0, last), Rgb{220, 30, 30});
            expectNear(image.pixel(right, 0), Rgb{30, 30, 220});
            expectNear(image.pixel(right, last), Rgb{30, 30, 220});
        }
        // Without this count a clip that yields no frame would pass, as the pixel checks sit
        // inside the loop.
        EXPECT_EQ(frames, 3);
    }
}

// The stream header's rate and scale give the pace: an absurd one is held
// to 5 ms to 2 s between frames instead of overflowing.
TEST(VideoClip, FrameIntervalStaysInRangeWhateverTheHeaderSays) {
    TempFile good("pm_clip_rate.avi");
    ASSERT_TRUE(videotest::writeClip(good.path.string(), 32, 32, 3, frameColour, Rgb{0, 0, 0}));
    std::ifstream in(good.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // In an AVI file the tag and the chunk size take 8 bytes and the fields before the scale
    // another 20. The scale is therefore at offset 28 from the tag and the rate at 32, both stored
    // low byte first.
    const size_t strh = bytes.find("strh");
    ASSERT_NE(strh, std::string::npos);
    // A frame lasts scale / rate seconds: 1 / 10 gives 100 ms, within the limits, while the other
    // two pairs land on the upper and the lower limit.
    struct Case {
        uint32_t scale, rate;
        int expected;
    } cases[] = {{0x7FFFFFFF, 1, 2000}, {1, 0x7FFFFFFF, 5}, {1, 10, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + "/" + std::to_string(c.rate));
        std::string paced = bytes;
        for (int i = 0; i < 4; ++i) {
            paced[strh + 28 + i] = char(c.scale >> (8 * i));
            paced[strh + 32 + i] = char(c.rate >> (8 * i));
        }
        TempFile file("pm_clip_paced.avi");
        std::ofstream(file.path, std::ios::binary) << paced;
        auto clip = pm::VideoClip::open(file.path.string());
        ASSERT_TRUE(clip.ok()) << clip.error();
        EXPECT_EQ((*clip)->frameIntervalMs(), c.expected);
    }
}

TEST(VideoClip, TheClosingClipsFitTheirWindowAndPlayForSeconds) {
    for (const char* name : {"whitewin.avi", "blackwin.avi"}) {
        SCOPED_TRACE(name);
        auto clip = pm::VideoClip::open(std::string(PM_SHARE_DIR) + "/" + name);
        ASSERT_TRUE(clip.ok()) << clip.error();
        EXPECT_LE((*clip)->width(), 330);
        EXPECT_LE((*clip)->height(), 260);
        QImage image;
        double seconds = 0;
        int frames = 0;
        while ((*clip)->nextFrame(image, seconds))
            ++frames;
        // Frames times interval is the playing time in milliseconds: at 100 ms a frame, 20 frames
        // would just reach it.
        EXPECT_GE(frames * (*clip)->frameIntervalMs(), 2000);
        // The last frames fade out to black; the middle ones are lit.
        EXPECT_LT(qGray(image.pixel(image.width() / 2, image.height() / 2)), 40);
    }
}
