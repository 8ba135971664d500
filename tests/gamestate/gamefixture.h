#pragma once
// A fixture with fake host services, empty registries and an idle controller.
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"
#include "tests/support/fakehost.h"

#include <gtest/gtest.h>

#include <string>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Controleur().Reset();
        ResetRegistries();
        g_multiline = 0;
        g_autoSave = 0;
        g_language = 6;
    }
    void TearDown() override {
        ResetRegistries();
        Controleur().Reset();
    }

    // A game of two people at this machine.
    CPartie& open(int n) {
        g_games[n] = new CPartie(n);
        g_games[n]->playerType[1] = PT_HUMAN;
        return *g_games[n];
    }

    // Plays a move given as coordinates ("e2e4") through the user's road.
    void play(CPartie& g, const std::string& m) {
        const int ff = m[0] - 'a', fr = m[1] - '1', tf = m[2] - 'a', tr = m[3] - '1';
        g.board[tf][tr] = g.board[ff][fr];
        g.board[ff][fr] = 0;
        g.OnUserMove(ff, fr, tf, tr, -1, 0);
    }

    pm::testing::FakeHost host;
};
