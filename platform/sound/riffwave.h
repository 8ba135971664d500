#pragma once
// The reader of RIFF WAVE files: the format block and the sample data, read
// field by field with every chunk size checked against the bytes present.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace pm {

// The 18-byte format block of a wave (format tag to extra size).
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

inline constexpr uint16_t kWaveFormatPcm = 1;

struct WaveData {
    WaveFormat format;
    std::vector<uint8_t> samples;
};

// Parses a whole file held in memory.
Result<WaveData> readRiffWave(const uint8_t* bytes, size_t size);

// Reads and parses a file; files above 256 MiB are refused.
Result<WaveData> readRiffWaveFile(const std::string& path);

} // namespace pm
