#pragma once
// Builds RIFF WAVE files in memory for the sound tests.
#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace soundtest {

// A temporary path of this process alone: ctest runs tests side by side.
inline std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putTag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(t[i]));
}

// A PCM wave; fmtSize 16 or 18 says whether the extra-size word is present.
inline std::vector<uint8_t> pcmWave(const std::vector<uint8_t>& samples, uint16_t channels = 1,
                                    uint32_t rate = 22050, uint16_t bits = 16, uint32_t fmtSize = 16) {
    std::vector<uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, fmtSize);
    uint16_t align = uint16_t(channels * bits / 8);
    put16(b, 1);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    if (fmtSize >= 18) put16(b, 0);
    for (uint32_t i = 18; i < fmtSize; ++i)
        b.push_back(0);
    putTag(b, "data");
    put32(b, uint32_t(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    if (samples.size() & 1) b.push_back(0);
    uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + i] = uint8_t(riff >> (8 * i));
    return b;
}

// `frames` 16-bit mono frames of a constant value.
inline std::vector<uint8_t> constantSamples(size_t frames, int16_t value) {
    std::vector<uint8_t> s;
    for (size_t i = 0; i < frames; ++i)
        put16(s, uint16_t(value));
    return s;
}

} // namespace soundtest
