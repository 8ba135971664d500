#pragma once
// What the 2D board's own commands need of the rest of the program: the 3D
// board windows, the players, engine and time dialogs, and the keyboard move
// entry. The shell fills these; an empty one does nothing.
#include <functional>

class QWidget;

struct BoardCommandHooks {
    std::function<QWidget*()> mainFrame;
    // A 3D board in a free slot on a game; false when none is free.
    std::function<bool(int game)> openBoard3D;
    std::function<void(int game)> playersDialog, customLevel, correctTime;
    std::function<void()> engineSettings;
    // One typed character for the game's keyboard move entry.
    std::function<void(int game, char c)> moveEntryChar;
};

BoardCommandHooks& boardCommandHooks();
