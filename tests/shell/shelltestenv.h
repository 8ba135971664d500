#pragma once
// A fresh configuration folder per test, so settings files never leak between
// tests or into the user's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board2d/boardcommandhooks.h"
#include "gamestate/hostservices.h"
#include "netplay/netdialog.h"
#include "shell/gamefiledialogs.h"
#include "shell/gamemodelworkspace.h"
#include "shell/printhooks.h"
#include "shell/settings.h"
#include "shell/toolwindowtable.h"

namespace pm::testing {

class ConfigDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return dir_ + "/pellomar2/" + name; }
    std::string slurp(const std::string& file) const;
    void writeFile(const std::string& file, const std::string& text) const;

private:
    std::string dir_;
    std::string savedConfig_, savedData_;
    bool hadConfig_ = false, hadData_ = false;
    // The program and its links install their own hosts, text table and
    // hooks: the next test gets back the ones this one found.
    struct Hooks {
        HostServices hosts;
        ToolWindowHooks tools[kToolWindowCount];
        PrintHooks print;
        BoardWindowOps boards[2];
        BoardCommandHooks commands;
        NetDialogHooks net;
        GameFileDialogs files;
    };
    Hooks saved_;
};

// The program started as a user starts it, and closed as at a quit after the
// test, so that the next test starts it afresh.
class ProgramTest : public ConfigDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace pm::testing
