// libFuzzer entry: the bytes as an AVI clip, opened and decoded frame by
// frame through FFmpeg into pictures of the clip's size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/video/videoclip.h"
#include "tests/support/fuzzentry.h"
#include "tools/clips/aviwriter.h"

namespace {

// Builds a valid AVI of the given size and returns its bytes, passing through a scratch file that
// is deleted afterwards. If any step of writing fails, the result is an empty string.
std::string clip(int width, int height, int frames) {
    const std::string path = pm::fuzz::scratchPath("seed.avi");
    AviWriter writer;
    if (!writer.open(path, width, height, 10)) return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < frames; ++i) {
        // The colour changes with i, so frames differ: frame 0 is (0, 200, 90) and frame 2 is (80,
        // 140, 90).
        image.fill(qRgb(40 * i, 200 - 30 * i, 90));
        for (int x = 0; x < width; x += 3) image.setPixel(x, height / 2, qRgb(250, 250, 250));
        if (!writer.add(image)) return {};
    }
    if (!writer.finish()) return {};
    std::string bytes = pm::fuzz::fileBytes(path);
    std::remove(path.c_str());
    return bytes;
}

pm::fuzz::Seeds seeds() {
    // Widths that are and are not multiples of 16.
    return {{"small.avi", clip(16, 12, 3)}, {"odd-width.avi", clip(138, 6, 2)}, {"narrow.avi", clip(10, 18, 2)}};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One path serves all inputs; each run writes its own bytes there before opening the clip.
    static const std::string path = pm::fuzz::scratchPath("clip.avi");
    pm::fuzz::writeFile(path, data, size);
    auto opened = pm::VideoClip::open(path);
    // Refusing the bytes is a valid outcome. Only a clip that opens has to keep the rules below,
    // and abort makes the fuzzer report a breach.
    if (!opened) return 0;
    pm::VideoClip& clip = **opened;
    if (clip.width() <= 0 || clip.height() <= 0 || clip.frameIntervalMs() < 5) std::abort();
    QImage image;
    double seconds = 0;
    // Stops after 40 frames, so that a long clip can't hold up the run.
    for (int frames = 0; frames < 40 && clip.nextFrame(image, seconds); ++frames)
        if (image.isNull() || image.width() > pm::VideoClip::kMaxSide || image.height() > pm::VideoClip::kMaxSide)
            std::abort();
    return 0;
}
