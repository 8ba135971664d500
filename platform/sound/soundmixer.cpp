/*
 * Resamples and sums the playing slots into the caller's stereo buffer. A slot is created silent,
 * filled by write and started by play; mix then advances its position and clears its playing flag
 * once the data runs out, which is how callers learn that a sound has ended. The public calls that
 * touch slots take the mutex themselves, while updateGains and sample expect it to be held.
 */
#include "platform/sound/soundmixer.h"

#include <algorithm>
#include <cmath>

namespace pm {

namespace {
bool inRange(int slot) {
    return slot >= 0 && slot < SoundMixer::kSlots;
}
} // namespace

// The block alignment must agree with the other fields, as sample() steps through the data by it:
// 2 channels of 16 bits need 4.
bool SoundMixer::canPlay(const WaveFormat& f) {
    return f.formatTag == kWaveFormatPcm && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec >= kMinFrequency &&
           f.samplesPerSec <= kMaxFrequency;
}

bool SoundMixer::create(int slot, const WaveFormat& format, uint32_t bytes) {
    if (!inRange(slot) || !canPlay(format)) return false;
    std::lock_guard lock(mutex_);
    Voice v;
    v.used = true;
    v.format = format;
    // Silence is 0x80 for 8-bit data and 0 for 16-bit data.
    v.data.assign(bytes, format.bitsPerSample == 8 ? uint8_t(0x80) : uint8_t(0));
    v.frequency = format.samplesPerSec;
    // Replacing the whole voice also resets the volume, pan and position left by an earlier buffer
    // in the slot.
    voices_[static_cast<size_t>(slot)] = std::move(v);
    return true;
}

bool SoundMixer::write(int slot, const uint8_t* data, uint32_t bytes) {
    if (!inRange(slot)) return false;
    std::lock_guard lock(mutex_);
    Voice& v = voices_[static_cast<size_t>(slot)];
    if (!v.used) return false;
    // Copies to the start of the buffer; surplus bytes are dropped, and a short write leaves the
    // rest as it was.
    std::copy_n(data, std::min<size_t>(bytes, v.data.size()), v.data.begin());
    return true;
}

void SoundMixer::remove(int slot) {
    if (!inRange(slot)) return;
    std::lock_guard lock(mutex_);
    voices_[static_cast<size_t>(slot)] = Voice{};
}

void SoundMixer::play(int slot, bool loop) {
    if (!inRange(slot)) return;
    std::lock_guard lock(mutex_);
    Voice& v = voices_[static_cast<size_t>(slot)];
    if (!v.used) return;
    v.position = 0;
    v.loop = loop;
    // Data shorter than one frame does not start, so mix can count on at least one frame when it
    // wraps a loop.
    v.playing = v.data.size() >= v.format.blockAlign;
}

void SoundMixer::stop(int slot) {
    if (!inRange(slot)) return;
    std::lock_guard lock(mutex_);
    voices_[static_cast<size_t>(slot)].playing = false;
}

void SoundMixer::updateGains(Voice& v) {
    // DirectSound's scale: hundredths of a decibel of attenuation; the pan
    // attenuates the right side when negative and the left when positive.
    auto gain = [](long att) {
        // -2000 (20 dB down) gives 10^-1 = 0.1; the floor of -10000 gives 0.00001, not full
        // silence.
        return static_cast<float>(std::pow(10.0, std::clamp(att, -10000L, 0L) / 2000.0));
    };
    float g = gain(v.volume);
    // A pan of 1000 leaves the right side at g and brings the left to about 0.32 g.
    v.left = g * gain(v.pan > 0 ? -v.pan : 0);
    v.right = g * gain(v.pan < 0 ? v.pan : 0);
}

void SoundMixer::setVolume(int slot, long hundredthsDb) {
    if (!inRange(slot)) return;
    std::lock_guard lock(mutex_);
    Voice& v = voices_[static_cast<size_t>(slot)];
    v.volume = std::clamp(hundredthsDb, -10000L, 0L);
    updateGains(v);
}

void SoundMixer::setPan(int slot, long hundredthsDb) {
    if (!inRange(slot)) return;
    std::lock_guard lock(mutex_);
    Voice& v = voices_[static_cast<size_t>(slot)];
    v.pan = std::clamp(hundredthsDb, -10000L, 10000L);
    updateGains(v);
}

bool SoundMixer::setFrequency(int slot, uint32_t hertz) {
    if (!inRange(slot)) return false;
    std::lock_guard lock(mutex_);
    Voice& v = voices_[static_cast<size_t>(slot)];
    if (!v.used) return false;
    if (hertz == 0) hertz = v.format.samplesPerSec;
    if (hertz < kMinFrequency || hertz > kMaxFrequency) return false;
    v.frequency = hertz;
    return true;
}

bool SoundMixer::playing(int slot) const {
    if (!inRange(slot)) return false;
    std::lock_guard lock(mutex_);
    return voices_[static_cast<size_t>(slot)].playing;
}

bool SoundMixer::anyPlaying() const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; });
}

uint32_t SoundMixer::durationMs(int slot) const {
    if (!inRange(slot)) return 0;
    std::lock_guard lock(mutex_);
    const Voice& v = voices_[static_cast<size_t>(slot)];
    if (!v.used || v.frequency == 0) return 0;
    // A trailing partial frame is not counted. 22050 frames at 44100 Hz give 500 ms.
    uint64_t frames = v.data.size() / v.format.blockAlign;
    return static_cast<uint32_t>(frames * 1000 / v.frequency);
}

float SoundMixer::sample(const Voice& v, size_t frame, int channel) {
    const uint8_t* p = v.data.data() + frame * v.format.blockAlign;
    // Mono data ignores the channel, so both sides get the same value.
    if (v.format.channels == 2) p += channel * (v.format.bitsPerSample / 8);
    if (v.format.bitsPerSample == 8) return (int(p[0]) - 128) / 128.0f;
    return static_cast<int16_t>(p[0] | p[1] << 8) / 32768.0f;
}

void SoundMixer::mix(int16_t* out, size_t frames) {
    std::vector<float> acc(frames * 2, 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (!v.playing) continue;
            size_t count = v.data.size() / v.format.blockAlign;
            // Source frames per output frame: 22050 Hz gives 0.5, so every second output falls
            // halfway between two source frames.
            double step = double(v.frequency) / kOutputRate;
            for (size_t i = 0; i < frames; ++i) {
                if (v.position >= double(count)) {
                    if (!v.loop) {
                        // The flag drops only when a frame past the end is asked for, so a sound
                        // that ends exactly with a block still counts as playing until the next
                        // mix.
                        v.playing = false;
                        break;
                    }
                    // The remainder keeps the fraction, so the loop stays in time, and it covers a
                    // step longer than the whole sound.
                    v.position = std::fmod(v.position, double(count));
                }
                // Linear interpolation between neighbouring source frames.
                size_t a = static_cast<size_t>(v.position);
                // The last frame blends into the first when looping; otherwise it is held.
                size_t b = a + 1 < count ? a + 1 : (v.loop ? 0 : a);
                float t = static_cast<float>(v.position - double(a));
                for (int c = 0; c < 2; ++c) {
                    float s = sample(v, a, c) * (1 - t) + sample(v, b, c) * t;
                    acc[2 * i + c] += s * (c == 0 ? v.left : v.right);
                }
                v.position += step;
            }
        }
    }
    // What the buffer already holds is added too, so callers clear it first. Clamping keeps loud
    // sums from wrapping: 0.8 + 0.7 is cut to 1.0 and gives 32767.
    for (size_t i = 0; i < frames * 2; ++i) {
        float s = std::clamp(acc[i] + out[i] / 32768.0f, -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
}

} // namespace pm
