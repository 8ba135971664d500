/*
 * Hands out numbered buffers of one mixer and opens the output device when the first buffer is
 * wanted. CreateSoundBuffer takes a slot, CopyWaveToBuffer fills it and PlaySoundA starts it,
 * while sizes_ records which slots are taken. The opener is used at most once, so after ReleaseAll
 * no more buffers can be made.
 */
#include "platform/sound/tdirsound.h"

#include <chrono>
#include <thread>

#include "platform/core/tickclock.h"
#include "platform/sound/twave.h"

TDirSound::TDirSound(void* owner) : TDirSound(owner, &pm::openDefaultAudioOutput) {}

TDirSound::TDirSound(void* owner, std::unique_ptr<pm::AudioOutput> (*open)(pm::SoundMixer&))
    : owner_(owner), open_(open) {}

TDirSound::~TDirSound() {
    // Runs while the mixer still exists, so the device stops pulling before its source goes.
    if (output_) ReleaseAll();
}

pm::AudioOutput* TDirSound::output() {
    if (!output_ && open_) {
        output_ = open_(mixer_);
        open_ = nullptr;
    }
    return output_.get();
}

unsigned TDirSound::CreateSoundBuffer(const TWave* wave) {
    // An empty wave is refused because a size of 0 marks a slot as free.
    if (!output() || !wave || !wave->WaveOK() || wave->GetWaveSize() == 0) return 0;
    for (unsigned slot = 1; slot <= 99; ++slot) {
        if (sizes_[slot] != 0) continue;
        if (!mixer_.create(static_cast<int>(slot), *wave->GetWaveFormatPtr(), wave->GetWaveSize())) return 0;
        sizes_[slot] = wave->GetWaveSize();
        return slot;
    }
    return 0;
}

bool TDirSound::CopyWaveToBuffer(const TWave* wave, unsigned slot) {
    if (!used(slot) || !wave || !wave->GetWaveDataPtr()) return false;
    return mixer_.write(static_cast<int>(slot), wave->GetWaveDataPtr(), wave->GetWaveSize());
}

bool TDirSound::PlaySoundA(unsigned slot, unsigned long flags, bool wait) {
    if (!used(slot)) return false;
    bool loop = (flags & DSBPLAY_LOOPING) != 0;
    mixer_.play(static_cast<int>(slot), loop);
    // A looping sound never ends, so it is never waited for. A device that
    // stops pulling cannot hold the caller past the sound's length and 2 s.
    if (wait && !loop) {
        uint32_t start = pm::tickCount();
        // A sound of 1500 ms is waited for about 3500 ms at most.
        uint32_t limit = mixer_.durationMs(static_cast<int>(slot)) + 2000;
        for (;;) {
            // The null device advances only when pumped, so without this call a sound would not
            // end there.
            output_->pump();
            if (!mixer_.playing(static_cast<int>(slot))) break;
            if (pm::tickCount() - start > limit) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

bool TDirSound::StopSound(unsigned slot) {
    if (!used(slot)) return false;
    mixer_.stop(static_cast<int>(slot));
    return true;
}

void TDirSound::DeleteSoundBuffer(unsigned slot) {
    if (!used(slot)) return;
    mixer_.remove(static_cast<int>(slot));
    sizes_[slot] = 0;
}

void TDirSound::SetVolume(unsigned slot, long volume) {
    if (used(slot)) mixer_.setVolume(static_cast<int>(slot), volume);
}

void TDirSound::SetPan(unsigned slot, long pan) {
    if (used(slot)) mixer_.setPan(static_cast<int>(slot), pan);
}

void TDirSound::SetFrequence(unsigned slot, unsigned long frequency) {
    // A rate the mixer refuses is not reported; the old one stays in force.
    if (used(slot)) mixer_.setFrequency(static_cast<int>(slot), static_cast<uint32_t>(frequency));
}

int TDirSound::State(unsigned slot) {
    // Without a device opened no buffer exists, and nothing plays.
    if (!output_) return 0;
    // Pumping first lets the null device catch up, so a sound whose time is over reads as stopped.
    output_->pump();
    // -1 asks whether any slot is playing.
    if (slot == static_cast<unsigned>(-1)) {
        for (unsigned s = 1; s <= 99; ++s)
            if (used(s) && mixer_.playing(static_cast<int>(s))) return 1;
        return 0;
    }
    return used(slot) && mixer_.playing(static_cast<int>(slot)) ? 1 : 0;
}

void TDirSound::ReleaseAll() {
    for (unsigned slot = 1; slot <= 99; ++slot)
        DeleteSoundBuffer(slot);
    // Destroying the sound card output joins its thread, so it no longer pulls from the mixer
    // after this line.
    output_.reset();
    open_ = nullptr;
}
