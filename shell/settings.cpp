/*
 * Moves the preferences between a settings file and the places that use them: the Settings record,
 * the game model's globals, the engine link and the PGN switch blocks. LoadSettings settles the
 * file's version before it reads anything else. SaveSettings makes its target the current file
 * while it writes, then puts the earlier one back. Open games, window states and toolbar
 * rectangles come through the hooks, so these must be filled before a save can store them.
 * GetDirectories fills the data folders separately, and a save writes the games folder back.
 */
#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "platform/core/atomicfile.h"
#include "platform/core/paths.h"
#include "platform/fs/datafilesearch.h"
#include "platform/profile/inidocument.h"
#include "platform/profile/profilefile.h"
#include "shell/enginelink.h"
#include "shell/profileops.h"
#include "shell/texts.h"

namespace pm {

// Built on the first call, like the other accessors here, so that code running during static
// initialisation finds it ready. All callers share the one record.
Settings& settings() {
    static Settings s;
    return s;
}

SettingsHooks& settingsHooks() {
    static SettingsHooks h;
    return h;
}

std::string& pgnTextBuffer() {
    static std::string buffer;
    return buffer;
}

// Writes left, top, right and bottom in that order, low byte first, whatever the byte order of the
// machine. Field i takes bytes 4i to 4i + 3: a left of 258 gives 2, 1, 0, 0. The cast to unsigned
// makes negative coordinates shift as plain bit patterns, so -1 becomes four bytes of 255.
std::array<uint8_t, 16> encodeBarRect(const BarRect& r) {
    std::array<uint8_t, 16> b{};
    const int32_t v[4] = {r.left, r.top, r.right, r.bottom};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            b[static_cast<size_t>(i * 4 + k)] = static_cast<uint8_t>(static_cast<uint32_t>(v[i]) >> (8 * k));
    return b;
}

// The inverse of encodeBarRect: 2, 1, 0, 0 gives 2 + 1 * 256 = 258, and four bytes of 255 give -1.
// A change to the layout has to be made in both functions, or rectangles already stored come back
// wrong.
BarRect decodeBarRect(const std::array<uint8_t, 16>& b) {
    int32_t v[4];
    for (int i = 0; i < 4; ++i) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(b[static_cast<size_t>(i * 4 + k)]) << (8 * k);
        v[i] = static_cast<int32_t>(u);
    }
    return {v[0], v[1], v[2], v[3]};
}

// A failed read gives no rectangle at all, so the caller can tell it from a stored rectangle of
// zeros.
std::optional<BarRect> readBarRect(const std::string& file, const char* key) {
    std::array<uint8_t, 16> b{};
    if (!profile::getStruct(SettingsFilePath(file), "ToolBar", key, b.data(), b.size())) return std::nullopt;
    return decodeBarRect(b);
}

std::string& loadedPreferencesFile() {
    static std::string path;
    return path;
}

} // namespace pm

namespace {

using pm::Settings;
using pm::ToolWindow;

bool g_directoriesDone = false;

// The folder the original installation used; on this system it names the
// install root or the user's games folder.
constexpr const char* kOldInstallFolder = "c:\\pellomarw2";

// Compares without regard to case or trailing slashes, so "C:\PelloMarW2\" counts as the old
// folder, while a folder below it does not. An empty value is replaced too. Any other value is
// returned as it was written, not in the lower-case form used for the comparison.
std::string mapOldFolder(const std::string& value, const std::string& replacement) {
    std::string lower;
    for (char c : value)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!lower.empty() && (lower.back() == '\\' || lower.back() == '/'))
        lower.pop_back();
    return lower == kOldInstallFolder || value.empty() ? replacement : value;
}

void readBool(int& v, const char* section, const char* key, const char* deflt, const std::string& f) {
    GetProfileValue(v, section, key, deflt, f);
}

// The key's name comes from the tool window table; the default "0" means closed.
void readOpened(Settings& s, ToolWindow w, const std::string& f) {
    GetProfileValue(s.opened(w), "Windows opened", pm::toolWindowInfo(w).openedKey, "0", f);
}

// On Yes the file is emptied but for "Enable 3D" = "0" and loses its PGN file.
void answerOutOfDate(const std::string& file) {
    // Stays No when there is no dialog host to ask through, so the file is then kept.
    int answer = pm::ANSWER_NO;
    if (pm::host().dialogs)
        answer = pm::host().dialogs->messageBox(pm::Text(pm::ROW_OUT_OF_DATE), pm::Text(pm::ROW_PROGRAM_NAME),
                                                pm::MB_YES_NO | pm::MB_ICON_QUESTION);
    if (answer == pm::ANSWER_YES) {
        std::string path = SettingsFilePath(file);
        // Read before the file is removed, as the removal would lose it. Only 0 has to be written
        // back, because a missing key already reads as 1.
        int enable3D = 1;
        GetProfileValue(enable3D, "Design", "Enable 3D", "1", path);
        pm::removeFileAtomically(path);
        if (!enable3D) SetProfileValue(0, "Design", "Enable 3D", path);
        pm::removeFileAtomically(OpenGamesPgnPath(path));
    }
    // Written after either answer, so the next load finds the current version and does not ask
    // again.
    WriteTextSetting(pm::kSettingsVersion, "Design", "Version", file);
}

} // namespace

void GetDirectories() {
    if (g_directoriesDone) return;
    g_directoriesDone = true;
    pm::DataRoots& roots = pm::dataRoots();
    roots.start = pm::startDir();
    const char* media = std::getenv("PELLOMAR2_MEDIA");
    roots.media = media ? media : "";
    // The old folder is also the default, so a missing key and an untouched old entry both end in
    // mapOldFolder's replacement. The current settings file must be chosen before this first call,
    // since later calls return at once.
    std::string install = ReadTextSetting("Path", "Access", kOldInstallFolder, 250, g_currentSettingsFile);
    std::string games =
        ReadTextSetting("Path", "Load and Save", kOldInstallFolder, 250, g_currentSettingsFile);
    roots.install = pm::toSlashes(mapOldFolder(install, pm::installRoot()));
    roots.games = pm::toSlashes(mapOldFolder(games, pm::userDataDir()));
    roots.mbox = pm::userDataDir() + "/mbox";
}

void ResetDirectoriesForTest() {
    g_directoriesDone = false;
}

// An empty name means the current settings file. The values go straight into the shared record,
// the globals and the engine link, so a load takes effect on the running program at once.
void LoadSettings(const std::string& name) {
    const std::string file = name.empty() ? g_currentSettingsFile : name;
    Settings& s = pm::settings();

    // 1. Version: another version leaves the built-in defaults in force.
    std::string version = ReadTextSetting("Design", "Version", "", 20, file);
    // A file without a version is stamped and then read on, with the defaults filling whatever is
    // missing. Only a different version asks the user and ends the load.
    if (version.empty()) {
        WriteTextSetting(pm::kSettingsVersion, "Design", "Version", file);
    } else if (version != pm::kSettingsVersion) {
        answerOutOfDate(file);
        return;
    }

    g_language = pm::LANG_POLISH;

    // 2. The preferences, in the order the file has always been read.
    s.default2DPieces = ReadTextSetting("Design", "Default 2D pieces", "", 80, file);
    s.default2DBoard = ReadTextSetting("Design", "Default 2D chessboard", "", 80, file);
    s.default3DPieces = ReadTextSetting("Design", "Default 3D pieces", "", 80, file);
    s.default3DBoard = ReadTextSetting("Design", "Default 3D chessboard", "", 80, file);
    readBool(s.synchro, "Design", "Synchro", "0", file);
    readBool(s.bigToolbar, "Design", "Big toolbar", "0", file);
    readBool(s.noviceMove, "Design", "Novice move", "1", file);
    readBool(g_indicatorMove, "Design", "Indicator move", "1", file);
    readBool(s.takeByBase, "Design", "move", "1", file);
    readBool(s.animation, "Design", "Animation", "1", file);
    readBool(g_pondering, "Design", "Always compute", "1", file); // the engine's Permanent brain
    ReadByteSetting(s.notation, "Design", "Notation", "0", file);
    g_notation = s.notation; // the game model's typed moves and texts follow it
    readBool(s.handCursor, "Design", "Hand cursor", "0", file);
    ReadByteSetting(s.sound, "Design", "Sound", "2", file);
    readBool(s.video, "Design", "Video", "1", file);
    readBool(s.autorun, "Design", "Autorun", "1", file);
    readBool(s.enable3D, "Design", "Enable 3D", "1", file);
    readBool(s.softwareRendering, "Design", "Software rendering", "1", file);
    ReadIntSetting(s.capturedPlacement, "Design", "Captured pieces placement", "0", file);
    readBool(s.thinkingAccorded, "Thinking", "Accorded to engine", "0", file);
    readBool(s.statAccorded, "Stat", "Accorded to engine", "0", file);
    readBool(s.displayMultiline, "Design", "Display in multiline mode", "1", file);
    readBool(s.displayAnnotations, "Design", "Display annotations", "1", file);
    readBool(s.displayComments, "Design", "Display comments", "1", file);
    readBool(s.displayHeaderPgn, "Design", "Display Header PGN", "1", file);
    readBool(s.autoScroll, "Design", "Auto scroll", "1", file);
    ReadIntSetting(s.sizeBufferPgnGame, "Game", "SizeBufferPgnGame", "30000", file);
    pm::pgnTextBuffer() = std::string();
    // A negative size is raised to 0 first: converted to size_t it would become a huge number and
    // the reserve would throw.
    pm::pgnTextBuffer().reserve(static_cast<size_t>(std::max(s.sizeBufferPgnGame, 0)));
    ReadIntSetting(g_clockHandling, "Design", "Clock handling", "2", file);
    readBool(s.saveBeforeExit, "Disc", "Save before exit", "1", file);
    // Read into a local because the engine link holds the value, not the Settings record.
    int16_t operatorTime = 0;
    ReadShortSetting(operatorTime, "Game", "Operator time", "0", file);
    pm::engineLink().setOperatorTime(operatorTime);
    readBool(g_multiline, "Game", "Multiline", "0", file);
    readBool(g_autoSave, "Game", "Auto save", "0", file);
    ReadIntSetting(s.field, "Design", "Field", "1", file);
    ReadIntSetting(s.maxNodesToDo, "Engine", "MaxNodesToDo", "100000", file);
    int nodes = 0;
    ReadIntSetting(nodes, "Engine", "NodesToDo", "0", file);
    // With 0, which is also the default for a missing key, the engine keeps the poll interval it
    // has.
    if (nodes > 0) pm::engineLink().setPollInterval(nodes);
    for (ToolWindow w :
         {ToolWindow::Captured2D, ToolWindow::MiniClock, ToolWindow::DigitalClock, ToolWindow::Clock3D,
          ToolWindow::AnalogClock, ToolWindow::Thinking, ToolWindow::MoveList, ToolWindow::Statistics,
          ToolWindow::Net, ToolWindow::LegalMoves})
        readOpened(s, w, file);
    std::string path = SettingsFilePath(file);
    pm::profile::getStruct(path, "Design", "PGN Display options", PgnDisplayOptions().on,
                           PgnTagOptions::COUNT);
    pm::profile::getStruct(path, "Design", "PGN file options", PgnFileOptions().on, PgnTagOptions::COUNT);
    std::string hash = ReadTextSetting("Engine", "Hash Table", "", 20, file);
    for (ToolWindow w :
         {ToolWindow::PgnMoveList, ToolWindow::Comment, ToolWindow::Debug, ToolWindow::Captured3D})
        readOpened(s, w, file);

    // 3. Hash size in kilobytes, as blocks of 4096 entries.
    if (!hash.empty()) {
        // Nine characters at most keep the number within an int, and the clamp then bounds it, so
        // "64" becomes 128. As an example, with entries of 16 bytes, 1024 kilobytes give 1024 *
        // 1024 / 4096 / 16 = 16 blocks. A missing key skips all this and leaves the table's size
        // alone.
        long long k = std::clamp(pm::profileAtoi(hash.substr(0, 9)), 128, 999999);
        long long entry = pm::engineLink().tableEntrySize();
        pm::engineLink().setHashSize(static_cast<int>(k * 1024 / 4096 / entry));
    }
}

void SaveSettings(const std::string& name) {
    // A copy, not a reference: the global changes on the next line and is restored from this.
    const std::string previous = g_currentSettingsFile;
    if (!name.empty()) SetCurrentSettingsFile(name);
    // A reference to the global, so it names the target file only until the previous file is
    // restored below.
    const std::string& f = g_currentSettingsFile;
    const Settings& s = pm::settings();
    // Every key, the open games and the toolbars reach each file in one write.
    const pm::profile::Batch named(SettingsFilePath(f)), restored(SettingsFilePath(previous));

    SetProfileValue(s.synchro, "Design", "Synchro", f);
    WriteTextSetting(pm::kSettingsVersion, "Design", "Version", f);
    SetProfileValue(s.bigToolbar, "Design", "Big toolbar", f);
    SetProfileValue(s.noviceMove, "Design", "Novice move", f);
    SetProfileValue(g_indicatorMove, "Design", "Indicator move", f);
    SetProfileValue(s.takeByBase, "Design", "move", f);
    SetProfileValue(s.animation, "Design", "Animation", f);
    SetProfileValue(g_pondering, "Design", "Always compute", f);
    WriteIntSetting(s.sound, "Design", "Sound", f);
    WriteIntSetting(s.notation, "Design", "Notation", f);
    SetProfileValue(s.handCursor, "Design", "Hand cursor", f);
    SetProfileValue(s.video, "Design", "Video", f);
    SetProfileValue(s.autorun, "Design", "Autorun", f);
    SetProfileValue(s.softwareRendering, "Design", "Software rendering", f);
    SetProfileValue(s.thinkingAccorded, "Thinking", "Accorded to engine", f);
    SetProfileValue(s.statAccorded, "Stat", "Accorded to engine", f);
    WriteIntSetting(g_clockHandling, "Design", "Clock handling", f);
    WriteIntSetting(s.capturedPlacement, "Design", "Captured pieces placement", f);
    SetProfileValue(s.displayMultiline, "Design", "Display in multiline mode", f);
    SetProfileValue(s.displayAnnotations, "Design", "Display annotations", f);
    SetProfileValue(s.displayComments, "Design", "Display comments", f);
    SetProfileValue(s.displayHeaderPgn, "Design", "Display Header PGN", f);
    SetProfileValue(s.autoScroll, "Design", "Auto scroll", f);
    SetProfileValue(s.saveBeforeExit, "Disc", "Save before exit", f);
    WriteIntSetting(s.sizeBufferPgnGame, "Game", "SizeBufferPgnGame", f);
    WriteIntSetting(pm::engineLink().operatorTime(), "Game", "Operator time", f);
    SetProfileValue(g_multiline, "Game", "Multiline", f);
    SetProfileValue(g_autoSave, "Game", "Auto save", f);
    WriteIntSetting(s.field, "Design", "Field", f);

    // Blocks back to kilobytes; no table yet writes nothing.
    int units = pm::engineLink().hashUnits();
    // Undoes the sum in LoadSettings: 16 blocks of 16-byte entries give 16 * 4096 * 16 / 1024 =
    // 1024 kilobytes. The product is formed in 64 bits because a table of 2 GB would overflow an
    // int.
    if (units >= 0)
        WriteIntSetting(
            static_cast<int>(static_cast<long long>(units) * 4096 * pm::engineLink().tableEntrySize() / 1024),
            "Engine", "Hash Table", f);
    WriteIntSetting(s.maxNodesToDo, "Engine", "MaxNodesToDo", f);
    WriteIntSetting(pm::engineLink().pollInterval(), "Engine", "NodesToDo", f);

    auto& hooks = pm::settingsHooks();
    for (ToolWindow w :
         {ToolWindow::Captured2D, ToolWindow::Captured3D, ToolWindow::Clock3D, ToolWindow::MiniClock,
          ToolWindow::DigitalClock, ToolWindow::AnalogClock, ToolWindow::Thinking, ToolWindow::MoveList,
          ToolWindow::Statistics, ToolWindow::Net, ToolWindow::LegalMoves, ToolWindow::PgnMoveList,
          ToolWindow::Debug, ToolWindow::Comment}) {
        const char* key = w == ToolWindow::DigitalClock ? "numeric clock" : pm::toolWindowInfo(w).openedKey;
        // The state comes from the live windows through the hook, not from the values loaded into
        // Settings. Without the hook each window is stored as closed.
        SetProfileValue(hooks.toolWindowOpen && hooks.toolWindowOpen(w) ? 1 : 0, "Windows opened", key, f);
    }
    WriteTextSetting(pm::dataRoots().games, "Path", "Load and Save", f);
    std::string path = SettingsFilePath(f);
    pm::profile::writeStruct(path, "Design", "PGN Display options", PgnDisplayOptions().on,
                             PgnTagOptions::COUNT);
    pm::profile::writeStruct(path, "Design", "PGN file options", PgnFileOptions().on, PgnTagOptions::COUNT);

    // Called while the target is still the current settings file, so the games go with the
    // preferences just written.
    if (hooks.saveGameInfos) hooks.saveGameInfos(f);
    SetCurrentSettingsFile(previous);

    // Taken after the restore: the toolbar rectangles go to the previous file, even when the
    // preferences were saved under another name.
    std::string current = SettingsFilePath(g_currentSettingsFile);
    for (auto [key, rect] :
         {std::pair{"GameBar", hooks.gameBarRect}, std::pair{"SizeBar", hooks.sizeBarRect}}) {
        // A missing hook, or one that returns no rectangle, leaves the stored position as it is.
        if (!rect) continue;
        if (auto r = rect()) {
            auto bytes = pm::encodeBarRect(*r);
            pm::profile::writeStruct(current, "ToolBar", key, bytes.data(), bytes.size());
        }
    }
}

// Writes this single key and leaves the other preferences in the file untouched.
void SaveExitFlag() {
    SetProfileValue(pm::settings().saveBeforeExit, "Disc", "Save before exit", g_currentSettingsFile);
}
