#pragma once
// A board window on a real game record, as the shell registers it, with the
// fake host services around it.
#include "fakeboardhost.h"

#include "board2d/partieboardhost.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/support/fakehost.h"

#include <gtest/gtest.h>

// A board window on a real game record, registered as the shell registers it.
class BoardOnGame : public ::testing::Test {
protected:
    void SetUp() override {
        Controleur().Reset();
        ResetRegistries();
        g_indicatorMove = 0;
        g_games[1] = new CPartie(1);
        window = new CEchiquierWindow;
        window->SetSlot(0);
        window->SetGame(1);
        g_boards2D[0] = window;
        window->CreateWithFiles(nullptr, "pro.mec", "pro.mpi");
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->SetMoveSpeed(11);
        window->redrawAll();
    }
    void TearDown() override {
        delete window;
        ResetRegistries();
        Controleur().Reset();
    }
    QPoint centre(int file, int rank) const {
        return {30 + file * 46 + 23, 30 + (7 - rank) * 46 + 23};
    }
    QImage freshPicture() {
        CEchiquierWindow other;
        other.SetGame(1);
        other.CreateWithFiles(nullptr, "pro.mec", "pro.mpi");
        other.setAttribute(Qt::WA_DeleteOnClose, false);
        other.redrawAll();
        return other.Surface().copy();
    }
    void drag(QPoint from, QPoint to) {
        window->OnLButtonDown(from);
        window->OnMouseMove((from + to) / 2);
        window->OnLButtonUp(to);
    }

    pm::testing::FakeHost services;
    PartieBoardHost host{BoardShellHooks{[] { return BoardDesignSettings{}; }, {}, {}, {}, {}, {}, {}}};
    BoardTestScope scope{host};
    CEchiquierWindow* window = nullptr;
};
