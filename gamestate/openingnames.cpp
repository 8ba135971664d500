/*
 * Names the opening a game has reached. IndexVariantFile loads the table of known openings and
 * notes where each four-line record of the names file starts; LookupOpeningName later turns a
 * game's position into a record number and reads one line of that record. Both work through
 * variantIndex and ecoRecordCount, so without a successful indexing a lookup finds no name. The
 * names file is reopened for each read, so the stored offsets hold only while it stays unchanged.
 */
#include "gamestate/openingnames.h"

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/engineresources.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/texttable.h"
#include "platform/fs/datafilesearch.h"

// Offsets are counted from the first byte read, so the stream must stand at its start. With four
// lines of 10 bytes each, newlines included, the records start at 0, 40, 80.
std::vector<int32_t> IndexVariantStream(std::FILE* f, size_t maxRecords) {
    std::vector<int32_t> index;
    char block[10000];
    int lines = 4;
    int64_t offset = 0;
    for (;;) {
        const size_t n = std::fread(block, 1, sizeof block, f);
        for (size_t i = 0; i < n; ++i, ++offset) {
            // Starting at 4 makes the first byte open a record. An entry is added only when a byte
            // follows the fourth newline, so a final newline adds no empty record.
            if (lines == 4) {
                if (index.size() >= maxRecords) return index;
                index.push_back(static_cast<int32_t>(offset));
                lines = 0;
            }
            if (block[i] == '\n') ++lines;
        }
        if (n < sizeof block) break;
    }
    return index;
}

// Counts lines from 0 at the record's offset; a line beyond the end of the file gives an empty
// text.
std::string ReadVariantLine(std::FILE* f, int32_t offset, int line) {
    if (std::fseek(f, offset, SEEK_SET) != 0) return {};
    char window[kVariantWindow];
    size_t n = std::fread(window, 1, sizeof window, f);
    size_t i = 0;
    int skipped = 0;
    // Skip the lines before the wanted one, reading on past the first window.
    while (skipped < line) {
        if (i == n) {
            n = std::fread(window, 1, sizeof window, f);
            i = 0;
            if (n == 0) return {};
        }
        if (window[i++] == '\n') ++skipped;
    }
    std::string out;
    for (;;) {
        if (i == n) {
            n = std::fread(window, 1, sizeof window, f);
            i = 0;
            if (n == 0) break;
        }
        const char c = window[i++];
        if (c == '\n') break;
        out += c;
        if (out.size() >= 249) break;
    }
    return out;
}

std::string OpeningLineText(std::string name) {
    while (!name.empty() && (name.back() == '\r' || name.back() == '\n' || name.back() == ' ')) name.pop_back();
    if (!name.empty() && name.back() != '.') name += '.';
    return name;
}

int VariantLineFor(int language) {
    // The names file holds the Polish name on the line the others leave free.
    if (language == pm::LANG_POLISH) return 0;
    return language <= 2 ? language + 1 : 2;
}

void CControleur::IndexVariantFile() {
    // Cleared first, so that a failure below leaves no old offsets behind.
    variantIndex.clear();
    SetBookFolder("che\\");
    ecoRecordCount = LoadEcoTable();
    const std::string program = pm::localText("Pellomar II");
    pm::IDialogHost* d = pm::host().dialogs;
    if (ecoRecordCount == -1) {
        if (d) d->messageBox(pm::localText("Line initialisation error"), program, pm::MB_OK_ONLY);
        return;
    }
    std::string path;
    std::FILE* f = nullptr;
    if (ChercheLeFichier("VARI_WIN.ECO", path)) f = std::fopen(path.c_str(), "rb");
    if (!f) {
        char text[128];
        std::snprintf(text, sizeof text, pm::localText("%s not found").c_str(), "VARI_WIN.ECO");
        if (d) d->messageBox(text, program, pm::MB_OK_ONLY);
        return;
    }
    variantIndex = IndexVariantStream(f);
    std::fclose(f);
}

void CControleur::LookupOpeningName(int g) {
    if (!IsGame(g) || g == 0) return;
    CPartie& game = *g_games[g];
    if (game.bookOn == 1 && game.position.UtiliseLivre == 0) return;
    if (game.position.DemiCoupCourant > 50) return;
    const int line = VariantLineFor(g_language);
    int i;
    {
        // The key walks the game's own moves, whatever the engine holds now.
        EngineBracket bracket(game.position);
        i = FindEcoRecord();
    }
    // The same record as last time needs no new file read.
    if (i == game.lastVariant) return;
    game.lastVariant = i;
    std::string result = "NONE.";
    // The table and the names file are loaded separately, so the record number must fit both.
    if (i >= 0 && i < ecoRecordCount && i < static_cast<int>(variantIndex.size())) {
        std::string path;
        std::FILE* f = nullptr;
        if (ChercheLeFichier("VARI_WIN.ECO", path)) f = std::fopen(path.c_str(), "rb");
        if (!f) {
            result = "FILE ERROR";
        } else {
            result = ReadVariantLine(f, variantIndex[static_cast<size_t>(i)], line);
            std::fclose(f);
        }
    }
    // Without a name for this position, the game keeps the last one found.
    if (!result.empty() && result.rfind("NONE", 0) != 0) game.openingName = result.substr(0, 249);
}
