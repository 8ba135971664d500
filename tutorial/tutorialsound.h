#pragma once
// The tutorial's 11 sound channels. Each holds at most one sound; a new one
// replaces it. Channel 1 carries the spoken comments and is gated by the
// speech option, every other channel by the effects option. Channel 0 loops.
#include <array>
#include <functional>
#include <string>

#include "tutorial/sounddevice.h"

struct TutorialSettings;

class TutorialSound {
public:
    static constexpr int kChannels = 11;
    static constexpr int kSpeech = 1;
    // name -> the file the data-file search finds for it.
    using Finder = std::function<bool(const std::string& name, std::string& found)>;

    TutorialSound(SoundDevice* device, const TutorialSettings& settings, Finder find, int langue);
    TutorialSound(const TutorialSound&) = delete;
    TutorialSound& operator=(const TutorialSound&) = delete;

    bool works() const { return device_ && device_->works(); }
    // Loads and plays a sound on a channel (0..10): a spoken comment by its
    // four digits, an effect by its stem. With wait, returns at its end.
    void JoueSon(int channel, const std::string& name, bool wait);
    void stop(int channel);
    // The lesson's and the pages' channels 0 to 9.
    void stopLessonChannels();
    // The volume sliders moved: speech to channel 1, effects to 0 and 2 to 9.
    void applyVolumes();
    bool playing(int channel) const;

    // The buffer volume of a setting from 0 to 56, in hundredths of a
    // decibel: 56 is full volume, each step lower 0.2 dB quieter.
    static long volumeOf(int setting) { return (static_cast<long>(setting) - 56) * 20; }

    SoundDevice* device_;
    const TutorialSettings& settings_;
    Finder find_;
    int langue_;
    std::array<unsigned, kChannels> slots_{};
};
