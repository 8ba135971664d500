/*
 * Follows the preferences between the settings file and memory, where they live in pm::settings(),
 * in globals such as g_notation and in links such as the engine's. Tests either write raw keys
 * with put, call LoadSettings and look at memory, or set memory, call SaveSettings and read the
 * keys with get. An empty name means the current settings file. Memory outlasts a load, so values
 * are reset or changed between a save and the load after it; otherwise an old value could pass for
 * one that was read.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board2d/toolwindowshell.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "platform/fs/datafilesearch.h"
#include "platform/profile/profilefile.h"
#include "shell/board2dlink.h"
#include "shell/enginelink.h"
#include "shell/gamemodelworkspace.h"
#include "shell/profileops.h"
#include "shell/texts.h"
#include "shelltestenv.h"
#include "tests/support/fakehost.h"

namespace {

using pm::settings;
using pm::ToolWindow;

class SettingsFile : public pm::testing::ConfigDirTest {
protected:
    std::string file() const { return path("pm200def.env"); }
    std::string get(const char* section, const char* key) const {
        return pm::profile::getString(file(), section, key, "<none>");
    }
    // Changes the file alone. Memory follows at the next LoadSettings.
    void put(const char* section, const char* key, const char* value) const {
        pm::profile::writeString(file(), section, key, value);
    }
};

TEST_F(SettingsFile, FirstStartGivesTheDefaultsAndMarksTheVersion) {
    // Set to something other than the default, so that Polish below must come from the load.
    g_language = pm::LANG_ENGLISH;
    LoadSettings("");
    EXPECT_EQ(get("Design", "Version"), "2.03");
    EXPECT_EQ(g_language, pm::LANG_POLISH);
    const pm::Settings& s = settings();
    EXPECT_EQ(s.sound, 2);
    EXPECT_EQ(g_clockHandling, 2);
    EXPECT_EQ(s.noviceMove, 1);
    EXPECT_EQ(s.saveBeforeExit, 1);
    EXPECT_EQ(s.sizeBufferPgnGame, 30000);
    EXPECT_EQ(s.maxNodesToDo, 100000);
    EXPECT_EQ(s.opened(ToolWindow::Thinking), 0);
    // The size setting also decides the room reserved in the text buffer, which is made ready
    // during the load.
    EXPECT_GE(pm::pgnTextBuffer().capacity(), 30000u);
    // Without a stored size the link holds -1, which is no block count.
    EXPECT_EQ(pm::engineLink().hashUnits(), -1);
    EXPECT_EQ(pm::engineLink().pollInterval(), 50000);
}

TEST_F(SettingsFile, ValuesReadAsTheirKindsSay) {
    // Each case names its field by a pointer to member, so one loop can check them all. Numbers
    // are cut to nine characters before they are read: 0000000002 becomes nine zeros and gives 0.
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        int pm::Settings::*field;
        int expected;
    } cases[] = {
        {"Design", "Animation", "0", &pm::Settings::animation, 0},
        {"Design", "Animation", "yes", &pm::Settings::animation, 0}, // a bool is "1" exactly
        {"Design", "Animation", "01", &pm::Settings::animation, 0},
        {"Design", "Hand cursor", "1", &pm::Settings::handCursor, 1},
        {"Design", "Captured pieces placement", "2", &pm::Settings::capturedPlacement, 2},
        {"Design", "Captured pieces placement", "2nd", &pm::Settings::capturedPlacement, 2}, // read like atoi
        {"Design", "Captured pieces placement", "0000000002", &pm::Settings::capturedPlacement,
         0}, // nine characters
        {"design", "CAPTURED PIECES PLACEMENT", "1", &pm::Settings::capturedPlacement,
         1}, // names without case
        {"Game", "SizeBufferPgnGame", "-7", &pm::Settings::sizeBufferPgnGame, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        // The file then holds one key and no version. Its value is still read, so a missing
        // version is not taken for an old one.
        std::filesystem::remove(file());
        put(c.section, c.key, c.stored);
        // Back to the defaults, so the result of one case cannot carry over to the next.
        settings() = pm::Settings();
        LoadSettings("");
        EXPECT_EQ(settings().*c.field, c.expected);
    }
    put("Windows opened", "numeric clock", "1");
    LoadSettings("");
    EXPECT_EQ(settings().opened(ToolWindow::DigitalClock), 1);
}

TEST_F(SettingsFile, HashTableKilobytesBecomeBlocksAndGoBack) {
    // A block is 64 KB and parts of a block are dropped: 5000 / 64 gives 78 blocks, written back
    // as 78 * 64 = 4992. The limits come first, so 9999999 becomes 999999, then 15624 blocks, or
    // 999936 KB.
    struct Case {
        const char* stored;
        int blocks;
        const char* written;
    } cases[] = {
        {"100", 2, "128"}, // raised to 128 KB
        {"5000", 78, "4992"},
        {"128", 2, "128"},
        {"9999999", 15624, "999936"}, // capped at 999999 KB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        put("Engine", "Hash Table", c.stored);
        LoadSettings("");
        EXPECT_EQ(pm::engineLink().hashUnits(), c.blocks);
        // The size is written from the blocks in use, not from the text that was read, so the file
        // then shows the rounded figure.
        SaveSettings("");
        EXPECT_EQ(get("Engine", "Hash Table"), c.written);
    }
}

TEST_F(SettingsFile, NodesToDoReplacesThePollIntervalOnlyWhenPositive) {
    for (const char* stored : {"0", "-5", ""}) {
        SCOPED_TRACE(stored);
        // A value that no case stores, so finding it again proves that the load left the interval
        // alone.
        pm::engineLink().setPollInterval(1234);
        put("Engine", "NodesToDo", stored);
        LoadSettings("");
        EXPECT_EQ(pm::engineLink().pollInterval(), 1234);
    }
    put("Engine", "NodesToDo", "700");
    LoadSettings("");
    EXPECT_EQ(pm::engineLink().pollInterval(), 700);
    SaveSettings("");
    EXPECT_EQ(get("Engine", "NodesToDo"), "700");
}

TEST_F(SettingsFile, OutOfDateFileAsksAndLeavesTheDefaultsEitherWay) {
    // The two answers differ in what happens to the old file. The defaults in memory and the new
    // version mark are the same for both.
    for (int answer : {pm::ANSWER_YES, pm::ANSWER_NO}) {
        SCOPED_TRACE(answer);
        // The pass before has marked the file with the current version, and with that mark no
        // question would be asked.
        std::filesystem::remove(file());
        put("Design", "Version", "1.50");
        put("Design", "Enable 3D", "0");
        put("Design", "Sound", "0");
        writeFile(OpenGamesPgnPath("pm200def.env"), "[Event \"x\"]\r\n");
        settings() = pm::Settings();
        pm::testing::FakeHost host;
        // The answer must be waiting before the load, because LoadSettings asks the question
        // itself.
        host.dialogs.messageAnswers.push_back(answer);
        LoadSettings("");
        ASSERT_EQ(host.log.count("message Pellomar II: " + pm::Text(pm::ROW_OUT_OF_DATE)), 1u);
        EXPECT_EQ(settings().sound, 2) << "no preference is read";
        // The new mark is written even after No, so the next start finds a current file.
        EXPECT_EQ(get("Design", "Version"), "2.03");
        if (answer == pm::ANSWER_YES) {
            EXPECT_EQ(get("Design", "Sound"), "<none>");
            // Yes clears the old preferences and removes the open games file, but this key is
            // carried over.
            EXPECT_EQ(get("Design", "Enable 3D"), "0");
            EXPECT_FALSE(std::filesystem::exists(OpenGamesPgnPath("pm200def.env")));
        } else {
            // After No the old values stay in the file, though this load did not use them.
            EXPECT_EQ(get("Design", "Sound"), "0");
            EXPECT_TRUE(std::filesystem::exists(OpenGamesPgnPath("pm200def.env")));
        }
    }
}

TEST_F(SettingsFile, SavedPreferencesReadBackTheSame) {
    // A reference to the program's settings, so the assignment after the save resets the real ones
    // and not a copy.
    pm::Settings& s = settings();
    s.bigToolbar = 1;
    s.noviceMove = 0;
    s.notation = 3;
    // Differs from the notation saved, to show that the load passes the value on to the game
    // model.
    g_notation = 0;
    s.sound = 1;
    g_clockHandling = 3;
    s.capturedPlacement = 2;
    s.field = 0;
    g_multiline = 1;
    s.saveBeforeExit = 0;
    PgnFileOptions().on[13] = 0;
    PgnFileOptions().on[7] = 1;
    const PgnTagOptions fileTags = PgnFileOptions();
    pm::engineLink().setOperatorTime(7);
    // The save asks this hook which tool windows are open, so their state is taken from the
    // windows and not from the settings in memory.
    pm::settingsHooks().toolWindowOpen = [](ToolWindow w) {
        return w == ToolWindow::DigitalClock || w == ToolWindow::Comment;
    };
    pm::dataRoots().games = "/tmp/games";
    SaveSettings("");
    s = pm::Settings();
    g_clockHandling = 2;
    g_multiline = 0;
    pm::engineLink().setOperatorTime(0);
    LoadSettings("");
    EXPECT_EQ(s.bigToolbar, 1);
    EXPECT_EQ(s.noviceMove, 0);
    EXPECT_EQ(s.notation, 3);
    EXPECT_EQ(g_notation, 3) << "the game model types and shows moves in it";
    EXPECT_EQ(s.sound, 1);
    EXPECT_EQ(g_clockHandling, 3);
    EXPECT_EQ(s.capturedPlacement, 2);
    EXPECT_EQ(s.field, 0);
    EXPECT_EQ(g_multiline, 1);
    EXPECT_EQ(s.saveBeforeExit, 0);
    // The tags were never reset before the first load, so they are all switched off and loaded
    // once more; what is compared then comes from the file.
    PgnFileOptions() = PgnTagOptions::allOff();
    LoadSettings("");
    EXPECT_EQ(std::vector<uint8_t>(PgnFileOptions().on, PgnFileOptions().on + 14),
              std::vector<uint8_t>(fileTags.on, fileTags.on + 14));
    EXPECT_EQ(pm::engineLink().operatorTime(), 7);
    EXPECT_EQ(s.opened(ToolWindow::DigitalClock), 1);
    EXPECT_EQ(s.opened(ToolWindow::Comment), 1);
    EXPECT_EQ(s.opened(ToolWindow::Thinking), 0);
    EXPECT_EQ(get("Windows opened", "numeric clock"), "1");
    EXPECT_EQ(get("Path", "Load and Save"), "/tmp/games");
    EXPECT_EQ(get("Path", "Access"), "<none>") << "the install folder is never written";
    EXPECT_EQ(get("Design", "Enable 3D"), "<none>");
}

TEST_F(SettingsFile, SavingToAnotherFileKeepsTheCurrentOneAndItsToolbars) {
    std::string savedGamesTo;
    pm::settingsHooks().saveGameInfos = [&](const std::string& f) { savedGamesTo = f; };
    // The hook for the game bar alone is set, so the size bar has no rectangle to save.
    pm::settingsHooks().gameBarRect = [] { return pm::BarRect{10, 20, 300, 52}; };
    const std::string copy = path("copy.env");
    SaveSettings(copy);
    EXPECT_EQ(g_currentSettingsFile, "pm200def.env");
    EXPECT_EQ(savedGamesTo, copy);
    EXPECT_EQ(pm::profile::getString(copy, "Design", "Version", ""), "2.03");
    // Toolbar places belong to the current settings file, even when the preferences go to another
    // one.
    EXPECT_EQ(pm::profile::getString(copy, "ToolBar", "GameBar", "<none>"), "<none>");
    auto bar = pm::readBarRect("pm200def.env", "GameBar");
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->left, 10);
    EXPECT_EQ(bar->bottom, 52);
    EXPECT_FALSE(pm::readBarRect("pm200def.env", "SizeBar").has_value());
}

TEST_F(SettingsFile, SaveExitFlagWritesThatKeyAlone) {
    settings().saveBeforeExit = 0;
    SaveExitFlag();
    EXPECT_EQ(get("Disc", "Save before exit"), "0");
    // A full save would have written the version as well, so its absence shows that nothing more
    // was saved.
    EXPECT_EQ(get("Design", "Version"), "<none>");
}

TEST_F(SettingsFile, SettingsNamesAndTheirOpenGamesFiles) {
    // A bare name is looked up in the configuration folder and a full path is kept as it is. The
    // games file has the same name with its ending changed to .PGN.
    EXPECT_EQ(SettingsFilePath("pm200def.env"), file());
    EXPECT_EQ(OpenGamesPgnPath("pm200def.env"), path("pm200def.PGN"));
    EXPECT_EQ(OpenGamesPgnPath("/home/u/my.env"), "/home/u/my.PGN");
}

TEST_F(SettingsFile, DirectoriesComeFromThePathSectionOnce) {
    // GetDirectories reads the section once and then keeps the result, so an earlier call in the
    // same process has to be forgotten first.
    ResetDirectoriesForTest();
    put("Path", "Load and Save", "/srv/games");
    GetDirectories();
    EXPECT_EQ(pm::dataRoots().games, "/srv/games");
    EXPECT_FALSE(pm::dataRoots().install.empty());
    EXPECT_NE(pm::dataRoots().install, "c:\\pellomarw2") << "the old default names the install root";
    put("Path", "Load and Save", "/elsewhere");
    GetDirectories();
    // The second call changes nothing, although the key now names another folder.
    EXPECT_EQ(pm::dataRoots().games, "/srv/games");
    // Leaves the folders unread, so a later test reads its own.
    ResetDirectoriesForTest();
}

} // namespace

namespace {

TEST_F(SettingsFile, NotationChosenInAToolWindowReachesTheGameModel) {
    // Installing the link replaces global hooks, so the shell and the board operations are copied
    // here and put back at the end.
    const ::ToolWindowShell shell = ::toolWindowShell();
    const pm::BoardWindowOps ops = pm::boardWindowOps(false);
    pm::installBoard2DLink();
    g_notation = 0;
    ::toolWindowShell().setSetting(ToolSetting::Notation, 2);
    EXPECT_EQ(settings().notation, 2);
    // One choice in the window must reach both places: the saved preference and the global that
    // the game model uses.
    EXPECT_EQ(g_notation, 2);
    ::toolWindowShell() = shell;
    pm::boardWindowOps(false) = ops;
}

} // namespace
