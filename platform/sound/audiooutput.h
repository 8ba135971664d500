#pragma once
// Where the mixer's sound goes: a sound card, or nothing at all.
#include <memory>

namespace pm {

class SoundMixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Lets a device without a thread of its own consume the time that passed.
    virtual void pump() = 0;
};

// The default sound card when there is one, else the null device.
std::unique_ptr<AudioOutput> openDefaultAudioOutput(SoundMixer& mixer);

} // namespace pm
