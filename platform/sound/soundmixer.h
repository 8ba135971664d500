#pragma once
// Our mixer of the sound buffers: each slot holds PCM data (8 or 16 bits, one
// or two channels) with its own volume, pan and playback frequency, summed
// into 16-bit stereo at a fixed output rate. The output device pulls from it
// on its own thread, so every call locks.
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sound/riffwave.h"

namespace pm {

class SoundMixer {
public:
    static constexpr int kSlots = 101;
    static constexpr uint32_t kOutputRate = 44100;
    static constexpr uint32_t kMinFrequency = 100;
    static constexpr uint32_t kMaxFrequency = 200000;

    // True when the mixer can play data of this format.
    static bool canPlay(const WaveFormat& format);

    // Makes a silent buffer of the given size; false for a format it cannot play.
    bool create(int slot, const WaveFormat& format, uint32_t bytes);
    bool write(int slot, const uint8_t* data, uint32_t bytes);
    void remove(int slot);
    void play(int slot, bool loop);
    void stop(int slot);
    void setVolume(int slot, long hundredthsDb);
    void setPan(int slot, long hundredthsDb);
    // 0 restores the buffer's own rate; false outside 100 to 200000 Hz.
    bool setFrequency(int slot, uint32_t hertz);
    bool playing(int slot) const;
    bool anyPlaying() const;
    // Milliseconds the slot takes to play once at its current frequency.
    uint32_t durationMs(int slot) const;

    // Adds the playing slots into `frames` interleaved stereo frames.
    void mix(int16_t* out, size_t frames);

private:
    struct Voice {
        bool used = false;
        bool playing = false;
        bool loop = false;
        WaveFormat format;
        std::vector<uint8_t> data;
        double position = 0; // in source frames
        uint32_t frequency = 0;
        float left = 1, right = 1;
        long volume = 0, pan = 0;
    };
    static void updateGains(Voice& v);
    static float sample(const Voice& v, size_t frame, int channel);

    mutable std::mutex mutex_;
    std::array<Voice, kSlots> voices_;
};

} // namespace pm
