#pragma once
// A RIFF WAVE file loaded into memory once, at construction.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/riffwave.h"

class TWave {
public:
    explicit TWave(const char* fileName);
    ~TWave() = default;
    TWave(const TWave&) = delete;
    TWave& operator=(const TWave&) = delete;

    bool LoadWaveFile(const char* fileName);
    uint32_t GetWaveSize() const { return dataSize_; }
    const pm::WaveFormat* GetWaveFormatPtr() const { return &format_; }
    const uint8_t* GetWaveDataPtr() const { return data_.empty() ? nullptr : data_.data(); }
    int WaveOK() const { return loadOk_; }
    // Why the load failed; empty after a good load.
    const std::string& LoadError() const { return error_; }

private:
    uint32_t dataSize_ = 0;
    int loadOk_ = 0;
    std::vector<uint8_t> data_;
    pm::WaveFormat format_;
    std::string error_;
};
