#pragma once
// What the PGN header dialog edits, without the dialog: the tag values, the
// result and the switch bytes, read from a header and written back on OK.
#include <string>

#include "gamefiles/pgntagoptions.h"
#include "gamestate/pgnheader.h"

struct PgnHeaderEdits {
    std::string event, site, date, round, white, black, eco, whiteElo, blackElo;
    int result = PGN_UNKNOWN; // the checked radio button: 1 "1-0", 2 "0-1", 3 "½-½", 4 "*"
    PgnTagOptions switches;
};

// The dialog's fields at its start.
PgnHeaderEdits StartHeaderEdits(const PgnHeader& header, const PgnTagOptions& switches);

// OK: the values into the header (cut to their fields), the switches back,
// and, unless the header is a database filter, a Site and an Event the user
// typed as the defaults of new games in the settings file.
void ApplyHeaderEdits(const PgnHeaderEdits& edits, PgnHeader& header, PgnTagOptions& switches,
                      bool asDefaults = true);
