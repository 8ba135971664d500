#pragma once
// What the 3D board windows need of the shell's settings: the "Design"
// values they read, kept behind functions so tests and the shell supply them.
#include <functional>
#include <string>

namespace pm::b3d {

struct Board3DHooks {
    std::function<bool()> animation = [] { return true; };
    std::function<bool()> noviceMove = [] { return true; };
    std::function<std::string()> defaultPieces = [] { return std::string(); };
    std::function<std::string()> defaultBoard = [] { return std::string(); };
    std::function<std::string()> background = [] { return std::string(); };
    // The lens ("Field"); the window writes back a corrected value.
    std::function<int()> lens = [] { return 1; };
    std::function<void(int)> setLens = [](int) {};
    // The fast-machine factor of the machine probe (1, or 2 above 180 MHz).
    std::function<int()> speedFactor = [] { return 1; };
};

Board3DHooks& board3DHooks();

} // namespace pm::b3d
