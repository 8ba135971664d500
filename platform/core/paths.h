#pragma once
// Where the programs keep their files on Linux: the install root with the
// default data, the configuration folder (the settings files) and the user's
// data folder (games, received files).
#include <string>

namespace pm {

// Folder of the running executable.
std::string executableDir();

// <prefix>/share/pellomar2, found relative to the executable; the
// PELLOMAR2_DATA environment variable overrides it.
std::string installRoot();

// $XDG_CONFIG_HOME/pellomar2 (default ~/.config/pellomar2); created on demand.
std::string configDir();

// $XDG_DATA_HOME/pellomar2 (default ~/.local/share/pellomar2); created on demand.
std::string userDataDir();

// The current directory when the program started.
std::string startDir();

// Program found beside the running executable, or empty.
std::string siblingProgram(const std::string& name);

// Creates a folder and its parents; true when it exists afterwards.
bool ensureDir(const std::string& path);

// "a\b/c" with backslashes turned into slashes.
std::string toSlashes(std::string path);

} // namespace pm
