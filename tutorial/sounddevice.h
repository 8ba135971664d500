#pragma once
// What the tutorial's sound channels ask of the buffer set: load a wave
// file into a buffer of its own, set its volume, play it once or in a loop,
// stop it, release it. The program's device is DirSoundDevice; tests record.
#include <map>
#include <memory>
#include <string>

class TDirSound;
class TWave;

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual bool works() const = 0;
    // A new buffer holding the wave at path; 0 when nothing could be loaded.
    virtual unsigned load(const std::string& path) = 0;
    virtual void release(unsigned slot) = 0;
    // Hundredths of a decibel, 0 being full volume.
    virtual void setVolume(unsigned slot, long volume) = 0;
    // With wait, returns when the sound has ended; a loop is never waited for.
    virtual void play(unsigned slot, bool loop, bool wait) = 0;
    virtual void stop(unsigned slot) = 0;
    virtual bool playing(unsigned slot) = 0;
};

// The buffer set of the platform's sound layer and the waves loaded into it.
class DirSoundDevice : public SoundDevice {
public:
    explicit DirSoundDevice(void* owner);
    ~DirSoundDevice() override;

    bool works() const override;
    unsigned load(const std::string& path) override;
    void release(unsigned slot) override;
    void setVolume(unsigned slot, long volume) override;
    void play(unsigned slot, bool loop, bool wait) override;
    void stop(unsigned slot) override;
    bool playing(unsigned slot) override;

private:
    std::unique_ptr<TDirSound> sound_;
    std::map<unsigned, std::unique_ptr<TWave>> waves_;
};
