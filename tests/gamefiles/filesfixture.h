#pragma once
// Fake host services, empty registries and one open game in slot 1.
#include <gtest/gtest.h>

#include <string>

#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/positionrecord.h"
#include "tests/support/fakehost.h"

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Controleur().Reset();
        ResetRegistries();
        // The engine holds the start position, whatever a test before left in it.
        PositionRecord start{};
        Controleur().CopyStartPosition(start);
        ChargePosition(&start);
        g_multiline = 0;
        g_language = 6;
        g_games[1] = new CPartie(1);
        g_games[1]->NewGame();
    }
    void TearDown() override {
        ResetRegistries();
        Controleur().Reset();
    }
    CPartie& game() { return *g_games[1]; }

    pm::testing::FakeHost host;
};
