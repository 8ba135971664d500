#pragma once
// The file of open games beside a settings file, and a timed wait.
#include <functional>
#include <string>

// Builds the whole PGN text of a game (every tag, result, engine settings and
// comments); installed by the program once the PGN writer is linked in.
using SessionPgnWriter = std::function<std::string(int game)>;
void SetSessionPgnWriter(SessionPgnWriter writer);

// The settings file's sibling: name null gives the default settings file in
// the configuration folder; the extension becomes "PGN".
std::string SessionPgnPath(const char* name);

// Writes game g to the sibling PGN file, replacing it (first) or appending.
void WriteSessionPgn(int g, int first, const char* name);
void WriteSessionPgnAll();

// Said after every move a game takes, and after a game is loaded or begun
// anew, so that the program can keep at once what a killed one would lose;
// the shell installs what that is.
void SetGamesChangedHandler(std::function<void()> handler);
void NoteGamesChanged();

// Waits until the tick count has advanced by ms; with pump, runs pending
// events on every pass.
void wait(unsigned ms, int pump);
