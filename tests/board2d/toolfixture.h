#pragma once
// One game in slot 1 read from movetext, fake host services with the tool
// windows' host in place, and a shell of English texts and local settings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board2d/toolwindows.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/support/fakehost.h"

#include "board2d/cechiquierwindow.h"

class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces slot 1's game by one read from movetext (from a FEN when given).
    CPartie& read(const std::string& moves, const char* fen = "");
    CPartie& game() { return *g_games[1]; }
    // Opens a window through its frame operations.
    static void open(const char* key) {
        for (const ToolWindowEntry& e : toolWindowEntries())
            if (e.placementKey == key) e.open();
    }
    // A turned 2D board of game 1 as the current board; none again with false.
    void useFlippedBoard(bool on);

    pm::testing::FakeHost services;
    ToolWindowsHost tools;
    std::map<std::string, pm::ui::WindowPlacement> placements;
    std::unique_ptr<CEchiquierWindow> board_;
    int settings[kToolSettingCount] = {1, 1, 1, 1, 1, 0, 30000, 0, 0, 0};
};
