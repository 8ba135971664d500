/*
 * Moves the tutorial's options and the pupils' progress between a TutorialSettings and a settings
 * file named by the caller. ChargePreferences fills in the options, and choosePupil then sets the
 * pupil and loads that pupil's record. SauvePreferences writes the options back, and the record
 * too if a name was confirmed. Reading and writing a record both go through pupilKey, so they meet
 * at the same key.
 */
#include "tutorial/tutorialsettings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/profile/profilefile.h"

namespace prof = pm::profile;

namespace {
constexpr const char* kDefaultPupil = "moi";

// Texts are read as the settings file's fixed buffers allow.
std::string readText(const std::string& file, const char* section, const char* key, const char* fallback,
                     size_t size = 9) {
    std::string v = prof::getString(file, section, key, fallback);
    if (v.size() > size)
        v.resize(size);
    return v;
}

int readNumber(const std::string& file, const char* key, const char* fallback) {
    return std::atoi(readText(file, "Design", key, fallback).c_str());
}
} // namespace

std::string pupilKey(const std::string& name) {
    // An empty name takes the default pupil's key, and "Jean;2" becomes "Jean_2". The name shown
    // to the pupil is not changed.
    std::string key = name.empty() ? kDefaultPupil : name;
    for (char& c : key)
        if (c == '=' || c == '[' || c == ']' || c == '\r' || c == '\n' || c == ';')
            c = '_';
    return key;
}

void TutorialSettings::ChargePreferences(const std::string& file, int colourDepth, int defaultSpeed) {
    diskDirectory = readText(file, "Access", "Path", "c:\\pellomarw2", 250);
    UseSound = readText(file, "Design", "Sound", "1") == "1";
    UseCommentaire = readText(file, "Design", "Comment", "1") == "1";
    UseVideo = 0;
    if (colourDepth > 8) {
        const std::string v = readText(file, "Design", "Video", "0");
        if (v == "1" || v == "2")
            UseVideo = v[0] - '0';
    }
    SpeechVolume = static_cast<int8_t>(readNumber(file, "Speech Volume", "56"));
    FxVolume = static_cast<int8_t>(readNumber(file, "FX Volume", "56"));
    const std::string speed = readText(file, "Design", "Move speed", "");
    // An empty value takes defaultSpeed as it is, without the limits. Otherwise "99" is held to
    // 29, and "0" or a text without a number, which atoi reads as 0, to 1.
    VitesseSprite = speed.empty() ? defaultSpeed : std::clamp(std::atoi(speed.c_str()), kMinSpriteStep, kMaxSpriteStep);
    lastPlayer = readText(file, "Lecons", "Last Player", "", 49);
    fullScreen = readText(file, "Design", "Full screen", "0") == "1";
}

void TutorialSettings::choosePupil(const std::string& file, bool confirmed, const std::string& name) {
    nameConfirmed = confirmed;
    InfosLecons = {};
    if (!confirmed)
        return;
    // Cut to the 49 bytes that ChargePreferences reads back for Last Player, so a saved name
    // returns whole.
    PlayerName = name.substr(0, 49);
    ReadInfoLecons(file, PlayerName);
}

void TutorialSettings::SauvePreferences(const std::string& file) const {
    prof::writeString(file, "Design", "Sound", UseSound ? "1" : "0");
    if (UseVideo >= 0 && UseVideo <= 2)
        prof::writeString(file, "Design", "Video", std::to_string(UseVideo));
    prof::writeString(file, "Design", "Comment", UseCommentaire ? "1" : "0");
    prof::writeString(file, "Design", "Speech Volume", std::to_string(SpeechVolume));
    prof::writeString(file, "Design", "FX Volume", std::to_string(FxVolume));
    prof::writeString(file, "Design", "Move speed", std::to_string(VitesseSprite));
    if (modeSwitching)
        prof::writeString(file, "Design", "Full screen", fullScreen ? "1" : "0");
    if (!PlayerName.empty())
        prof::writeString(file, "Lecons", "Last Player", PlayerName);
    // Without a confirmed name InfosLecons holds only zeros from choosePupil, and writing it could
    // wipe a pupil's stored progress.
    if (nameConfirmed)
        WriteInfoLecons(file, PlayerName);
}

void TutorialSettings::ReadInfoLecons(const std::string& file, const std::string& name) {
    InfosLecons = {};
    // Cleared again on failure, so that a partly filled record is never kept.
    if (!prof::getStruct(file, "Lecons", pupilKey(name), InfosLecons.data(), InfosLecons.size()))
        InfosLecons = {};
}

void TutorialSettings::WriteInfoLecons(const std::string& file, const std::string& name) const {
    prof::writeStruct(file, "Lecons", pupilKey(name), InfosLecons.data(), InfosLecons.size());
}
