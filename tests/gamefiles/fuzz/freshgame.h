#pragma once
// The one game slot the game-file entries read into, emptied for each input.
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

inline CPartie& freshGame() {
    static CPartie* game = [] {
        Controleur().Reset();
        g_games[1] = new CPartie(1);
        return g_games[1];
    }();
    game->NewGame();
    return *game;
}
