// libFuzzer entry: the bytes as a RIFF WAVE file. A wave the mixer can play
// is loaded into a slot and mixed at a volume, pan and frequency taken from
// the input, looping or not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound/riffwave.h"
#include "platform/sound/soundmixer.h"
#include "tests/platform/sound_wavebytes.h"
#include "tests/support/fuzzentry.h"
#include "tools/sounds/synth.h"

namespace {

std::string text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

pm::fuzz::Seeds seeds() {
    // A struck tone of the effects' synthesiser, a few milliseconds long.
    sounds::Take take(0.004);
    take.strike(0, 880, 0.8, 0.002, {1, 2.7}, {1, 0.3});
    const std::string path = pm::fuzz::scratchPath("seed.wav");
    take.write(path);
    std::string tone = pm::fuzz::fileBytes(path);
    std::remove(path.c_str());

    std::vector<uint8_t> stereo8;
    for (int i = 0; i < 24; ++i) stereo8.push_back(uint8_t(128 + (i % 2 ? 40 : -40)));
    std::vector<uint8_t> listed = soundtest::pcmWave(soundtest::constantSamples(5, 1200), 1, 11025, 16, 18);
    // An odd-sized chunk before the data, padded to an even size.
    const std::string list = std::string("LIST\x03\0\0\0abc\0", 12);
    listed.insert(listed.begin() + 12 + 8 + 18, list.begin(), list.end());
    return {
        {"tone.wav", tone},
        {"stereo8.wav", text(soundtest::pcmWave(stereo8, 2, 22050, 8))},
        {"list-chunk.wav", text(listed)},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto wave = pm::readRiffWave(data, size);
    if (!wave || !pm::SoundMixer::canPlay(wave->format)) return 0;
    static pm::SoundMixer mixer;
    const uint32_t bytes = uint32_t(wave->samples.size());
    if (!mixer.create(7, wave->format, bytes) || !mixer.write(7, wave->samples.data(), bytes)) std::abort();
    const uint8_t knob = size ? data[size - 1] : 0;
    mixer.setVolume(7, -40L * knob);
    mixer.setPan(7, (knob - 128L) * 80);
    mixer.setFrequency(7, knob % 3 == 0 ? 0 : 100 + uint32_t(knob) * 780);
    mixer.play(7, knob % 2 == 1);
    std::vector<int16_t> out(2 * 1024, 0);
    for (int i = 0; i < 3; ++i) mixer.mix(out.data(), 1024);
    mixer.durationMs(7);
    mixer.remove(7);
    return 0;
}
