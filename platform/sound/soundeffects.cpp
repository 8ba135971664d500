/*
 * Plays numbered effects as waves or beeps, depending on a setting that is asked for again at each
 * call. One static state holds the sound object, the two callbacks and, for each index, the loaded
 * wave and its buffer slot. InstallSoundEffects fills it, PlaySoundEffect finds the file and
 * passes it to LoadAndPlayWave, and FreeSoundEffects drops the sounds. Until a sound object is
 * installed, waves stay silent.
 */
#include "platform/sound/soundeffects.h"

#include <array>

#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"
#include "platform/sound/tdirsound.h"
#include "platform/sound/twave.h"

namespace pm {

namespace {

constexpr SoundEffectName kEffects[] = {
    {1, "capture", 1}, {2, "promotio", 1}, {3, "saxo", 1},      {4, "clic", 1},    {5, "toc", 1},
    {6, "blim", 1},    {7, "", 1},         {8, "newg", 1},      {9, "fin", 1},     {10, "echec", 2},
    {11, "mat", 4},    {12, "roque", 1},   {13, "clicsoft", 1}, {14, "fermer", 0}, {15, "on", 0},
    {16, "bouton", 0}, {17, "", 1},        {100, "heho", 0},
};

// Index 0 loops; index 1 is shared by the capture effect and named waves.
constexpr int kWaveEntries = 20;

struct EffectState {
    std::unique_ptr<TDirSound> sound;
    std::array<std::unique_ptr<TWave>, kWaveEntries> waves;
    // 0 means no buffer, the same value CreateSoundBuffer returns on failure.
    std::array<unsigned, kWaveEntries> slots{};
    std::function<int()> setting = [] { return 2; };
    std::function<void()> beep = [] {};
};

EffectState& state() {
    static EffectState s;
    return s;
}

} // namespace

SoundEffectName soundEffectName(int id) {
    for (const SoundEffectName& e : kEffects)
        if (e.id == id) return e;
    return {id, "", 0};
}

const SoundEffectName* soundEffectTable(int& count) {
    count = static_cast<int>(std::size(kEffects));
    return kEffects;
}

void InstallSoundEffects(std::unique_ptr<TDirSound> sound, std::function<int()> soundSetting,
                         std::function<void()> beep) {
    // Slot numbers belong to the old sound object, so they are cleared before the new one arrives.
    // An empty callback leaves the previous one in place.
    FreeSoundEffects();
    EffectState& s = state();
    s.sound = std::move(sound);
    if (soundSetting) s.setting = std::move(soundSetting);
    if (beep) s.beep = std::move(beep);
}

TDirSound* soundObject() {
    return state().sound.get();
}

} // namespace pm

void PlaySoundEffect(int id) {
    pm::EffectState& s = pm::state();
    pm::SoundEffectName e = pm::soundEffectName(id);
    int setting = s.setting();
    if (setting == 2) {
        std::string path;
        ChercheLeFichier(std::string("wav\\") + e.stem + ".wav", path);
        LoadAndPlayWave(id, path.c_str(), 0);
    } else if (setting == 1 && e.beeps != 0) {
        BeepTimes(e.beeps);
    }
}

void BeepTimes(int count) {
    if (count <= 0) return;
    pm::EffectState& s = pm::state();
    s.beep();
    for (int i = 1; i < count; ++i) {
        // Spins for 500 ms between beeps and blocks the caller: 4 beeps take at least 1.5 s.
        uint32_t start = pm::tickCount();
        while (pm::tickCount() - start < 500) {
        }
        s.beep();
    }
}

void LoadAndPlayWave(int index, const char* path, int wait) {
    pm::EffectState& s = pm::state();
    // Ids beyond the table (such as 100) have no entry and play nothing.
    if (index < 0 || index >= pm::kWaveEntries || !path) return;
    // Only setting 0 silences this path, so a named wave also plays at setting 1, where
    // PlaySoundEffect would beep.
    if (!FileExist(path) || s.setting() == 0 || !s.sound || !s.sound->DirectSoundOK()) return;
    size_t i = static_cast<size_t>(index);
    // An effect still sounding is neither restarted nor doubled.
    if (s.slots[i] != 0 && s.sound->State(s.slots[i]) == 1) return;
    s.waves[i] = std::make_unique<TWave>(pm::resolveNoCase(path).c_str());
    // The old buffer goes first, so that repeated plays of an effect do not use up the 99 slots.
    s.sound->DeleteSoundBuffer(s.slots[i]);
    s.slots[i] = s.sound->CreateSoundBuffer(s.waves[i].get());
    s.sound->CopyWaveToBuffer(s.waves[i].get(), s.slots[i]);
    if (index == 0)
        s.sound->PlaySoundA(s.slots[i], DSBPLAY_LOOPING, false);
    else
        s.sound->PlaySoundA(s.slots[i], 0, wait != 0);
}

void PlayWaveFile(int index, const char* path, int wait) {
    LoadAndPlayWave(index, path, wait);
}

// The setting and beep callbacks stay, so beeps still work afterwards. The slots are zeroed
// because their buffers go with the sound object.
void FreeSoundEffects() {
    pm::EffectState& s = pm::state();
    for (size_t i = 0; i < s.waves.size(); ++i) {
        s.waves[i].reset();
        s.slots[i] = 0;
    }
    s.sound.reset();
}
