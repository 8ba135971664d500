// pmbench sound: how many times faster than real time the mixer sums a number
// of playing slots, and how fast the wave reader parses a file.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/benchcommands.h"
#include "platform/sound/riffwave.h"
#include "platform/sound/soundmixer.h"

namespace pmbench {

int runSound(const std::vector<std::string>& args) {
    int voices = args.empty() ? 20 : std::max(1, std::min(99, std::atoi(args[0].c_str())));
    using clock = std::chrono::steady_clock;

    // Mixing: every slot a looping second of 16-bit mono at 22050 Hz, a few at other rates.
    pm::SoundMixer mixer;
    pm::WaveFormat f{1, 1, 22050, 44100, 2, 16, 0};
    std::vector<uint8_t> data(44100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 37);
    for (int s = 1; s <= voices; ++s) {
        mixer.create(s, f, uint32_t(data.size()));
        mixer.write(s, data.data(), uint32_t(data.size()));
        mixer.setFrequency(s, 11025u + uint32_t(s) * 997u);
        mixer.setPan(s, (s % 5 - 2) * 1000);
        mixer.play(s, true);
    }
    const size_t seconds = 20, chunk = 1024;
    std::vector<int16_t> out(chunk * 2);
    auto t0 = clock::now();
    for (size_t done = 0; done < seconds * pm::SoundMixer::kOutputRate; done += chunk)
        mixer.mix(out.data(), chunk);
    double mixSeconds = std::chrono::duration<double>(clock::now() - t0).count();
    report("sound_voices", voices);
    report("sound_mix_realtime_factor", double(seconds) / mixSeconds);

    // Reading: a 10-second stereo wave held in memory.
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E',  'f',  'm',  't',
                                 ' ', 16,  0,   0,   0,  1, 0,   2,   0,   0x44, 0xAC, 0,    0,    0x10, 0xB1,
                                 2,   0,   4,   0,   16, 0, 'd', 'a', 't', 'a',  0x40, 0xE5, 0x1A, 0};
    file.resize(file.size() + 0x1AE540, 0);
    uint32_t riff = uint32_t(file.size() - 8);
    for (int i = 0; i < 4; ++i)
        file[4 + size_t(i)] = uint8_t(riff >> (8 * i));
    t0 = clock::now();
    const int reads = 50;
    for (int i = 0; i < reads; ++i)
        if (!pm::readRiffWave(file.data(), file.size()).ok()) return 1;
    double readSeconds = std::chrono::duration<double>(clock::now() - t0).count();
    report("sound_wave_read_mb_per_s", reads * double(file.size()) / 1e6 / readSeconds);
    return 0;
}

} // namespace pmbench
