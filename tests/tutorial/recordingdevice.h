#pragma once
// A sound device that records what the tutorial's channels ask of it.
#include <string>
#include <vector>

#include "tutorial/sounddevice.h"

class RecordingDevice : public SoundDevice {
public:
    struct Buffer {
        std::string path;
        long volume = 0;
        bool volumeSet = false;
        bool loop = false, waited = false, played = false, stopped = false, released = false;
    };

    bool works() const override { return working; }
    unsigned load(const std::string& path) override {
        buffers.push_back({path});
        return static_cast<unsigned>(buffers.size());
    }
    void release(unsigned slot) override { buffer(slot).released = true; }
    void setVolume(unsigned slot, long volume) override {
        buffer(slot).volume = volume;
        buffer(slot).volumeSet = true;
    }
    void play(unsigned slot, bool loop, bool wait) override {
        Buffer& b = buffer(slot);
        b.played = true;
        b.loop = loop;
        b.waited = wait;
    }
    void stop(unsigned slot) override { buffer(slot).stopped = true; }
    bool playing(unsigned slot) override {
        return !endsAtOnce && buffer(slot).played && !buffer(slot).stopped;
    }

    Buffer& buffer(unsigned slot) { return buffers.at(slot - 1); }
    Buffer& last() { return buffers.back(); }

    bool working = true;
    bool endsAtOnce = false; // every sound is over as soon as it starts
    std::vector<Buffer> buffers;
};

// The files a device was asked to load, in order.
inline std::vector<std::string> loadedFiles(const RecordingDevice& d) {
    std::vector<std::string> out;
    for (const auto& b : d.buffers)
        out.push_back(b.path);
    return out;
}
