#pragma once
// The names a lesson plays by: sounds (a spoken comment by its four digits,
// an effect by its file stem) and the mascot's moods.
#include <string>
#include <vector>

// The file of a sound name: speech ("0123") under the language folder, an
// effect under wav\. The folder is "uk" for an unknown language.
std::string SoundPath(int langue, const std::string& name, bool english = false);

// A sound name is a plain stem: one with a path separator or ".." could
// reach files outside the sound folders and is refused.
bool IsSafeSoundName(const std::string& name);

// True for a spoken comment's name ("0123", "3120": it starts with a digit,
// which no effect's name does); any other names an effect.
bool IsSpeechName(const std::string& name);

// The effects the tutorial itself plays (pages, menus, the lesson player).
const std::vector<std::string>& TutorialEffectNames();

// The two clips of a mood word: the first on an even draw, the second on an
// odd one. Null for a word of no mood (the comparison is exact).
struct MoodClips {
    const char* even;
    const char* odd;
    bool standby;
};
const MoodClips* MoodClipsOf(const std::string& word);
// Every clip file a mood names, for the generator and the checks.
std::vector<std::string> AllMoodClipFiles();
