/*
 * Turns typed settings into text entries of a settings file and back. The readers and writers
 * resolve their file name through SettingsFilePath on each call, then go to the profile functions;
 * the numeric readers share one path through read() and ReadIntSetting and narrow the result.
 * Board window placements go to the file named by g_currentSettingsFile, while the other writers
 * take their file as an argument.
 */
#include "shell/profileops.h"

#include "gamestate/gamesettings.h"
#include "platform/core/paths.h"
#include "platform/profile/inidocument.h"
#include "platform/profile/profilefile.h"

namespace {

constexpr const char* kDefaultSettingsFile = "pm200def.env";
// The cut counts a sign too: "-123456789" is read as "-12345678". Nine characters always fit a
// 32-bit int.
constexpr size_t kNumberChars = 9;

std::string read(const char* section, const char* key, const char* deflt, const std::string& file) {
    // A null default becomes empty text, so callers may pass either.
    return pm::profile::getString(SettingsFilePath(file), section, key, deflt ? deflt : "");
}

} // namespace

std::string g_currentSettingsFile = kDefaultSettingsFile;

void InitSettingsFileName() { SetCurrentSettingsFile(kDefaultSettingsFile); }

// Sets the name and the resolved path together; changing g_currentSettingsFile alone would leave
// g_settingsFile on the previous file.
void SetCurrentSettingsFile(const std::string& name) {
    g_currentSettingsFile = name;
    g_settingsFile = SettingsFilePath(name);
}

const std::string& DefaultSettingsFileName() {
    static const std::string name = kDefaultSettingsFile;
    return name;
}

std::string SettingsFilePath(const std::string& file) {
    if (!file.empty() && file.front() == '/') return file;
    return pm::configDir() + '/' + file;
}

std::string OpenGamesPgnPath(const std::string& file) {
    std::string path = SettingsFilePath(file);
    // Replaces three bytes without looking for a dot: "pm200def.env" gives "pm200def.PGN", but
    // "games.json" would give "games.jPGN".
    if (path.size() >= 3) path.replace(path.size() - 3, 3, "PGN");
    return path;
}

void SetProfileValue(int value, const char* section, const char* key, const std::string& file) {
    pm::profile::writeString(SettingsFilePath(file), section, key, value ? "1" : "0");
}

void GetProfileValue(int& dest, const char* section, const char* key, const char* deflt, const std::string& file) {
    // Only the exact text "1" counts as true; "2", "01" and an empty value all give 0.
    // SetProfileValue writes just "1" or "0", so its values come back as written.
    dest = read(section, key, deflt, file).substr(0, kNumberChars) == "1" ? 1 : 0;
}

void WriteIntSetting(int value, const char* section, const char* key, const std::string& file) {
    pm::profile::writeInt(SettingsFilePath(file), section, key, value);
}

void ReadIntSetting(int& dest, const char* section, const char* key, const char* deflt, const std::string& file) {
    dest = pm::profileAtoi(read(section, key, deflt, file).substr(0, kNumberChars));
}

void ReadShortSetting(int16_t& dest, const char* section, const char* key, const char* deflt,
                      const std::string& file) {
    int v = 0;
    ReadIntSetting(v, section, key, deflt, file);
    dest = static_cast<int16_t>(v);
}

void ReadByteSetting(uint8_t& dest, const char* section, const char* key, const char* deflt,
                     const std::string& file) {
    int v = 0;
    ReadIntSetting(v, section, key, deflt, file);
    // Keeps the low eight bits without a range check: 300 becomes 44 and -1 becomes 255.
    dest = static_cast<uint8_t>(v);
}

std::string ReadTextSetting(const char* section, const char* key, const char* deflt, size_t size,
                            const std::string& file) {
    std::string v = read(section, key, deflt, file);
    // A size of 10 keeps nine bytes, leaving room for a terminating zero; a size of 0 means no
    // limit.
    if (size > 0 && v.size() > size - 1) v.resize(size - 1);
    return v;
}

void WriteTextSetting(const std::string& value, const char* section, const char* key, const std::string& file) {
    pm::profile::writeString(SettingsFilePath(file), section, key, value);
}

int ReadWindowPlacement(pm::ui::WindowPlacement& dest, const std::string& key, const std::string& file) {
    std::string text = pm::profile::getString(SettingsFilePath(file), "Windows placement", key, "");
    auto p = pm::ui::parsePlacement(text);
    if (!p) return 0;
    dest = *p;
    return 1;
}

void WriteWindowPlacement(const pm::ui::WindowPlacement& p, const std::string& key, const std::string& file) {
    pm::profile::writeString(SettingsFilePath(file), "Windows placement", key, pm::ui::formatPlacement(p));
}

std::string OrdinalKey(const char* pattern, int n) {
    std::string s = pattern;
    // Replaces the first %d by plain text search, not by printf, so a pattern without one comes
    // back unchanged and other percent signs stay. "2D Pieces[%d]" with 3 gives "2D Pieces[3]".
    size_t at = s.find("%d");
    if (at != std::string::npos) s.replace(at, 2, std::to_string(n));
    return s;
}

void WriteBoard2DPlacement(const pm::ui::WindowPlacement& p, int n) {
    WriteWindowPlacement(p, OrdinalKey("2D Chess board[%d]", n), g_currentSettingsFile);
}

void WriteBoard3DPlacement(const pm::ui::WindowPlacement& p, int n) {
    WriteWindowPlacement(p, OrdinalKey("3D Chess board[%d]", n), g_currentSettingsFile);
}

void WriteBoard2DSettings(int turned, const std::string& boardFile, const std::string& piecesFile, int n,
                          const std::string& file) {
    std::string path = SettingsFilePath(file);
    // The same key also names the window's placement, but in the section "Windows placement"; the
    // section is what keeps the board file and the placement apart.
    pm::profile::writeString(path, "2D Chess board", OrdinalKey("2D Chess board[%d]", n), boardFile);
    pm::profile::writeString(path, "2D Chess board", OrdinalKey("2D Pieces[%d]", n), piecesFile);
    pm::profile::writeString(path, "2D Chess board", OrdinalKey("Orientation[%d]", n), turned ? "1" : "0");
}

void WriteBoard3DSettings(const std::string& boardFile, const std::string& piecesFile, int n,
                          const std::string& file) {
    std::string path = SettingsFilePath(file);
    pm::profile::writeString(path, "3D Chess board", OrdinalKey("3D Chess board[%d]", n), boardFile);
    pm::profile::writeString(path, "3D Chess board", OrdinalKey("3D Pieces[%d]", n), piecesFile);
}
