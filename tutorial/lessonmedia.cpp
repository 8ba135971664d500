/*
 * Turns the names a lesson uses into file names: a sound name into a path below a speech folder or
 * wav, a mood word into its pair of clips. The answers depend only on the arguments and on
 * constant tables, so calls need no order and share no changing state.
 */
#include "tutorial/lessonmedia.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/texttable.h"

bool IsSpeechName(const std::string& name) {
    return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

std::string SoundPath(int langue, const std::string& name, bool english) {
    if (!IsSpeechName(name)) return "wav\\" + name + ".wav";
    std::string folder = pm::languageFolderCode(langue);
    if (folder.empty() || english) folder = "uk";
    // The digits from the third on pick the half of the folder: "0123" gives 23 and lies in 01a,
    // "3150" gives 50 and lies in 31b. The min keeps the offset inside a one-character name, where
    // atoi then reads an empty string and gives 0.
    const int rest = std::atoi(name.c_str() + std::min<size_t>(2, name.size()));
    return folder + "\\" + name.substr(0, 2) + (rest > 49 ? "b" : "a") + "\\" + name + ".wav";
}

bool IsSafeSoundName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

const std::vector<std::string>& TutorialEffectNames() {
    static const std::vector<std::string> names = {
        // The presentation page's objects.
        "Birds", "prof", "ane", "tableau2", "boite2", "sacoche", "page2", "tableau1", "enfants",
        // Buttons, the lesson player, applause, the notebook and the ways in and out.
        "clic", "click", "clicsoft", "clap1", "clap2", "clap3", "toc", "page1", "tinc", "magie2", "arrivsom",
        "store"};
    return names;
}

namespace {
struct MoodRow {
    const char* words[4];
    MoodClips clips;
};
const MoodRow kMoods[] = {
    {{"Satisfait", nullptr, nullptr, nullptr}, {"Satisfai.avi", "Satisfai.avi", false}},
    {{"Triste", "Decu", "Disappointed", "Sad"}, {"Triste.avi", "decu.avi", false}},
    {{"Panique", "Colere", "Panic", "Angry"}, {"Panique.avi", "Colere.avi", false}},
    {{"Content", "Genial", "Pleased", "Great"}, {"content.avi", "genial.avi", false}},
    {{"Stdb1", nullptr, nullptr, nullptr}, {"stdbym.avi", "stdby.avi", true}},
};
} // namespace

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
const MoodClips* MoodClipsOf(const std::string& word) {
    for (const MoodRow& row : kMoods)
        for (const char* w : row.words)
            if (w && word == w) return &row.clips;
    return nullptr;
}

std::vector<std::string> AllMoodClipFiles() {
    std::vector<std::string> files;
    // Satisfait names one clip for both draws, so the ten table entries give nine files.
    for (const MoodRow& row : kMoods)
        for (const char* f : {row.clips.even, row.clips.odd})
            if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    return files;
}
