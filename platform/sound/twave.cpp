/*
 * A load first drops the previous samples, so after a failure the size is 0, the data pointer is
 * null and the reader's error is kept.
 */
#include "platform/sound/twave.h"

TWave::TWave(const char* fileName) {
    loadOk_ = LoadWaveFile(fileName) ? 1 : 0;
}

bool TWave::LoadWaveFile(const char* fileName) {
    dataSize_ = 0;
    data_.clear();
    format_ = {};
    pm::Result<pm::WaveData> r = pm::readRiffWaveFile(fileName ? fileName : "");
    if (!r.ok()) {
        error_ = r.error();
        return false;
    }
    error_.clear();
    format_ = r->format;
    data_ = std::move(r->samples);
    dataSize_ = static_cast<uint32_t>(data_.size());
    return true;
}
