#pragma once
// A fixture with fake host services, empty registries and an idle controller.
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/appelhote.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "tests/support/fakehost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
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

    // A position from pieces on squares ("e1" and a piece code).
    void setUpPosition(CPartie& g, std::initializer_list<std::pair<const char*, int>> pieces, int side = 0) {
        std::memset(g.board, 0, sizeof g.board);
        for (const auto& [sq, code] : pieces) g.board[sq[0] - 'a'][sq[1] - '1'] = code;
        g.BoardToPosition();
        g.position.Trait = static_cast<uint8_t>(side);
        g.position.CaseEnPassant = 0;
        ChargePosition(&g.position);
        g.ListLegalMovesFromEngine();
        SauvePosition(&g.position);
    }

    pm::testing::FakeHost host;
};

// Games against the engine searching a few plies, with a scripted pump.
class EngineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pm::host().pump = &pump;
        PollInterval = 10;
        // Polls come by nodes only, so that a script's Nth poll is the same
        // point of the search however busy the machine is.
        InstalleHorlogeAppels(stillClock);
        // Every test's search starts afresh.
        ProfondeurIteration = -1;
        CoupAttendu = CoupVide;
    }
    void TearDown() override {
        pm::host().pump = nullptr;
        PollInterval = 50000;
        InstalleHorlogeAppels(HorlogeAppelsSysteme);
        GameTest::TearDown();
    }
    // A person (White) against the engine, as the current game.
    CPartie& engineGame(int n, int depth, int level = 17) {
        CPartie& g = open(n);
        g.playerType[1] = PT_COMPUTER;
        g.bookOn = 0;
        g.SetLevel(level);
        g.position.UtiliseLivre = 0;
        g.position.ProfondeurMax = static_cast<int16_t>(depth);
        g_currentGame = n;
        return g;
    }
    int plies(const CPartie& g) const { return g.position.DemiCoupCourant + 1; }

    pm::testing::ScriptedPump pump;

private:
    static int64_t stillClock() { return 0; }
};
