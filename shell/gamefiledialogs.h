#pragma once
// The modal dialogs the File menu opens over the game files' browsers: the
// PGN database list, the FEN/EPD list, the ChessBase list and the PGN header.
// The Qt shell installs its dialogs here; tests install scripted answers.
#include <functional>
#include <string>

#include "gamefiles/pgntagoptions.h"
#include "gamestate/pgnheader.h"

namespace pm {

struct GameFileDialogs {
    // Each browses the file for the game slot and answers true on OK.
    std::function<bool(const std::string& path, int slot)> pgnDatabase;
    std::function<bool(const std::string& path, int slot)> fenEpd;
    std::function<bool(const std::string& path, int slot)> chessBase;
    // Edits the header and the tag switches in place; true on OK.
    std::function<bool(PgnHeader& header, PgnTagOptions& switches, int mode)> pgnHeader;
};
GameFileDialogs& gameFileDialogs();

// Installs the Qt dialogs.
void installQtGameFileDialogs();

} // namespace pm
