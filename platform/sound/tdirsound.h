#pragma once
// The program's set of sound buffers in numbered slots 1 to 99, each with its
// own volume, pan and frequency, played through our mixer.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/sound/audiooutput.h"
#include "platform/sound/soundmixer.h"

class TWave;

// Play flag: repeat until stopped.
inline constexpr unsigned long DSBPLAY_LOOPING = 1;

class TDirSound {
public:
    // Plays through the default sound card, or the null device when there is
    // none. The device opens with the first buffer: a program that plays no
    // sound yet does not wait for the sound system.
    explicit TDirSound(void* owner);
    // Plays through the output the function opens; none makes every operation fail.
    TDirSound(void* owner, std::unique_ptr<pm::AudioOutput> (*open)(pm::SoundMixer&));
    ~TDirSound();
    TDirSound(const TDirSound&) = delete;
    TDirSound& operator=(const TDirSound&) = delete;

    bool DirectSoundOK() const { return output_ != nullptr || open_ != nullptr; }
    unsigned CreateSoundBuffer(const TWave* wave);
    bool CopyWaveToBuffer(const TWave* wave, unsigned slot);
    bool PlaySoundA(unsigned slot, unsigned long flags, bool wait);
    // The same call under the name the tutorial's code uses.
    bool PlaySound(unsigned slot, unsigned long flags, bool wait) { return PlaySoundA(slot, flags, wait); }
    bool StopSound(unsigned slot);
    void DeleteSoundBuffer(unsigned slot);
    void SetVolume(unsigned slot, long volume);
    void SetPan(unsigned slot, long pan);
    void SetFrequence(unsigned slot, unsigned long frequency);
    // 1 when the slot plays; the slot value -1 asks about every slot.
    int State(unsigned slot);
    void ReleaseAll();

    void* owner() const { return owner_; }

private:
    bool used(unsigned slot) const { return slot >= 1 && slot <= 99 && sizes_[slot] != 0; }
    // The output, opened on the first call.
    pm::AudioOutput* output();

    void* owner_;
    pm::SoundMixer mixer_;
    std::unique_ptr<pm::AudioOutput> (*open_)(pm::SoundMixer&) = nullptr;
    std::unique_ptr<pm::AudioOutput> output_;
    std::array<uint32_t, 101> sizes_{};
};
