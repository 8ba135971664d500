/*
 * Gives each test its own configuration and data folders under the temporary directory and resets
 * the global settings, then puts back the hosts, hooks and environment variables it found. The
 * program fixture builds on this: it sets up the folders before starting the program and closes
 * the program before the folders go, so a whole run stays inside them.
 */
#include "shelltestenv.h"

#include <QCoreApplication>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "platform/core/texttable.h"
#include "shell/chessapp.h"
#include "shell/enginelink.h"
#include "shell/mainframe.h"
#include "shell/profileops.h"
#include "shell/settings.h"
#include "shell/texts.h"

namespace pm::testing {

void ConfigDirTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and both test names make the folder unique, so test programs running side by
    // side do not share one.
    dir_ = (std::filesystem::temp_directory_path() /
            ("pmshell-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/pellomar2");
    // Everything is copied by value here, before the test or the program can install its own.
    saved_.hosts = host();
    for (int k = 0; k < kToolWindowCount; ++k) saved_.tools[k] = toolWindowHooks(static_cast<ToolWindow>(k));
    saved_.print = printHooks();
    saved_.boards[0] = boardWindowOps(false);
    saved_.boards[1] = boardWindowOps(true);
    saved_.commands = boardCommandHooks();
    saved_.net = netDialogHooks();
    saved_.files = gameFileDialogs();
    // The text is copied because a later setenv may invalidate the pointer. The flag tells an
    // unset variable from one set to an empty text.
    if (const char* c = std::getenv("XDG_CONFIG_HOME")) hadConfig_ = true, savedConfig_ = c;
    if (const char* d = std::getenv("XDG_DATA_HOME")) hadData_ = true, savedData_ = d;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    settings() = Settings();
    PgnDisplayOptions() = PgnTagOptions();
    PgnFileOptions() = PgnTagOptions();
    g_multiline = g_autoSave = 0;
    g_indicatorMove = 1;
    g_clockHandling = 2;
    settingsHooks() = SettingsHooks();
    InitSettingsFileName();
    setEngineLink(nullptr);
    engineLink() = EngineLink();
    g_language = LANG_POLISH;
    // The table is global, so one load serves the later tests of the process too.
    if (gameTexts().text(ROW_PROGRAM_NAME, LANG_POLISH).empty()) {
        auto r = loadGameTexts(std::string(PM_SHARE_DIR) + "/texts.tsv");
        ASSERT_TRUE(r.ok()) << r.error();
    }
}

void ConfigDirTest::TearDown() {
    host() = saved_.hosts;
    for (int k = 0; k < kToolWindowCount; ++k) toolWindowHooks(static_cast<ToolWindow>(k)) = saved_.tools[k];
    printHooks() = saved_.print;
    boardWindowOps(false) = saved_.boards[0];
    boardWindowOps(true) = saved_.boards[1];
    boardCommandHooks() = saved_.commands;
    netDialogHooks() = saved_.net;
    gameFileDialogs() = saved_.files;
    if (hadConfig_) ::setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    if (hadData_) ::setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    // With an error code the removal reports failure instead of throwing out of the tear-down.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void ProgramTest::SetUp() {
    ConfigDirTest::SetUp();
    // The cast is unchecked: the test program must have created a CChessApp as its application
    // object.
    auto* app = static_cast<CChessApp*>(QCoreApplication::instance());
    app->framePauseMs = 0;
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(g_mainFrame, nullptr);
    g_mainFrame->closePauseMs = 0;
}

void ProgramTest::TearDown() {
    // The frame may already be gone if the test closed it. Pending events run before the base
    // class puts the hooks back.
    if (g_mainFrame) g_mainFrame->close();
    QCoreApplication::processEvents();
    g_quit = 0;
    ConfigDirTest::TearDown();
}

// A file that cannot be opened gives an empty string, so a missing file and an empty one read
// alike.
std::string ConfigDirTest::slurp(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ConfigDirTest::writeFile(const std::string& file, const std::string& text) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace pm::testing
