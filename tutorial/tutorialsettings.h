#pragma once
// The tutorial's options and the pupils' progress, kept in its own settings
// file pmtut.env: section Access (the install folder), Design (options) and
// Lecons (the last pupil and one 180-byte progress record per pupil).
#include <array>
#include <cstdint>
#include <string>

inline constexpr const char* TUTprofile = "pmtut.env";
// The sprite steps the speed slider gives; a file's value is held to them.
inline constexpr int kMinSpriteStep = 1;
inline constexpr int kMaxSpriteStep = 29;

struct TutorialSettings {
    std::string diskDirectory;
    bool UseSound = true;
    bool UseCommentaire = true;
    int UseVideo = 0;
    int SpeechVolume = 56;
    int FxVolume = 56;
    int VitesseSprite = 0; // 0 until read or chosen
    bool fullScreen = false;
    // With Shift held at start the display mode is not the tutorial's to
    // change, and the close leaves Full screen as the file has it.
    bool modeSwitching = true;
    std::string lastPlayer;
    std::string PlayerName;
    // Whether a name was confirmed; a cancelled prompt keeps no progress.
    bool nameConfirmed = false;
    std::array<uint8_t, 180> InfosLecons{};

    // Options of file; colourDepth decides whether Video is read at all.
    // defaultSpeed is the step used when Move speed is empty.
    void ChargePreferences(const std::string& file, int colourDepth, int defaultSpeed);
    // After the name prompt: a confirmed empty name is the pupil "moi".
    void choosePupil(const std::string& file, bool confirmed, const std::string& name);
    void SauvePreferences(const std::string& file) const;

    void ReadInfoLecons(const std::string& file, const std::string& name);
    void WriteInfoLecons(const std::string& file, const std::string& name) const;
};

// A pupil's name as a key of the settings file: characters that would end
// or split a key or a section are replaced.
std::string pupilKey(const std::string& name);
