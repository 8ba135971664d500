/*
 * Passes the tutorial's sound calls to a TDirSound, naming each sound by its buffer slot. Loading
 * fills a slot from a file and keeps the wave object beside it; release gives up both.
 */
#include "tutorial/sounddevice.h"

#include "platform/sound/tdirsound.h"
#include "platform/sound/twave.h"

DirSoundDevice::DirSoundDevice(void* owner) : sound_(std::make_unique<TDirSound>(owner)) {}

DirSoundDevice::~DirSoundDevice() {
    // This runs before the members are destroyed, so sound_ is still there to delete the buffers.
    for (auto& [slot, wave] : waves_)
        sound_->DeleteSoundBuffer(slot);
}

bool DirSoundDevice::works() const {
    return sound_->DirectSoundOK();
}

unsigned DirSoundDevice::load(const std::string& path) {
    auto wave = std::make_unique<TWave>(path.c_str());
    const unsigned slot = sound_->CreateSoundBuffer(wave.get());
    if (slot == 0) return 0;
    if (!sound_->CopyWaveToBuffer(wave.get(), slot)) {
        sound_->DeleteSoundBuffer(slot);
        return 0;
    }
    waves_[slot] = std::move(wave);
    return slot;
}

void DirSoundDevice::release(unsigned slot) {
    sound_->DeleteSoundBuffer(slot);
    waves_.erase(slot);
}

void DirSoundDevice::setVolume(unsigned slot, long volume) {
    sound_->SetVolume(slot, volume);
}

void DirSoundDevice::play(unsigned slot, bool loop, bool wait) {
    sound_->PlaySound(slot, loop ? DSBPLAY_LOOPING : 0, wait);
}

void DirSoundDevice::stop(unsigned slot) {
    sound_->StopSound(slot);
}

bool DirSoundDevice::playing(unsigned slot) {
    // Slot 0 is what a failed load returns, so it counts as silent.
    return slot != 0 && sound_->State(slot) == 1;
}
