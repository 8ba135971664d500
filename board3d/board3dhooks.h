#pragma once
// What the 3D board windows need of the shell: the "Design" settings they
// read, the texts, the dialogs and windows of other subsystems. The shell
// fills these; tests supply their own. A dialog left empty greys its item.
#include <functional>
#include <string>

#include "platform/rm/material.h"

class QWidget;

namespace pm::b3d {

struct Board3DHooks {
    std::function<bool()> animation = [] { return true; };
    std::function<bool()> noviceMove = [] { return true; };
    std::function<std::string()> defaultPieces = [] { return std::string(); };
    std::function<std::string()> defaultBoard = [] { return std::string(); };
    // The "Background" picture of the preferences in use.
    std::function<std::string()> background = [] { return std::string(); };
    // The lens ("Field"); the window writes back a corrected value.
    std::function<int()> lens = [] { return 1; };
    std::function<void(int)> setLens = [](int) {};
    // The fast-machine factor of the machine probe (1, or 2 above 180 MHz).
    std::function<int()> speedFactor = [] { return 1; };

    // A row of the text table in the language in use.
    std::function<std::string(int row)> text = [](int row) { return "#" + std::to_string(row); };
    std::function<QWidget*()> mainFrame = []() -> QWidget* { return nullptr; };
    // A new 2D board window on a game in a free slot; false when none is free.
    std::function<bool(int game)> openBoard2D;
    // The engine sheet, the time-control and time-correction dialogs, and the
    // board and piece-set dialog of a 3D slot, modal over the owner.
    std::function<void(QWidget* owner)> engineSettings;
    std::function<void(QWidget* owner, int game)> customLevel, timeCorrection;
    std::function<void(QWidget* owner, int slot)> sceneDialog;
    // The colour dialog on a colour; false on cancel.
    std::function<bool(QWidget* owner, rm::Color& colour)> chooseColor;
    // The end-of-setup dialog (castling rights and side to move), then the
    // set-up board taken over as the game's start with its FEN and sent to
    // the peer: 1 taken over, 0 cancelled, -1 refused (the reason was shown).
    std::function<int(QWidget* owner, int game)> finishSetup;
    // A wave file of the data folders played on a wave slot.
    std::function<void(int slot, const std::string& name)> playWave;
};

Board3DHooks& board3DHooks();

// A sound effect of the game (4 lifted, 5 set down, 14 closed).
void playEffect(int id);

} // namespace pm::b3d
