#pragma once
// The game's numbered sound effects: each id is a wave file under wav/ or a
// number of system beeps, as the "Sound" setting chooses (0 none, 1 beeps,
// 2 waves), and the playing of named wave files through the same table.
#include <functional>
#include <memory>
#include <string>

class TDirSound;

namespace pm {

struct SoundEffectName {
    int id;
    const char* stem; // empty: no wave
    int beeps;
};

// The row of an id; ids outside the table have no stem and no beep.
SoundEffectName soundEffectName(int id);

// The effect ids the table names, for the generator of the default waves.
const SoundEffectName* soundEffectTable(int& count);

// Installs the program's sound object and how the setting and a beep are had.
void InstallSoundEffects(std::unique_ptr<TDirSound> sound, std::function<int()> soundSetting,
                         std::function<void()> beep);

// The sound object, or null before installation and after FreeSoundEffects.
TDirSound* soundObject();

} // namespace pm

void PlaySoundEffect(int id);
void BeepTimes(int count);
void LoadAndPlayWave(int index, const char* path, int wait);
void PlayWaveFile(int index, const char* path, int wait);
void FreeSoundEffects();
