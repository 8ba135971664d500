/*
 * Moves tag values, result and switches between a PgnHeader and the plain strings a dialog edits.
 * ApplyHeaderEdits tells what was typed by comparing with the header's old texts, so it must get
 * the header that StartHeaderEdits read.
 */
#include "gamefiles/pgnheaderedit.h"

#include "gamestate/gamesettings.h"
#include "platform/profile/profilefile.h"

PgnHeaderEdits StartHeaderEdits(const PgnHeader& h, const PgnTagOptions& switches) {
    PgnHeaderEdits e;
    e.event = h.Event;
    e.site = h.Site;
    e.date = h.Date;
    e.round = h.Round;
    e.white = h.White;
    e.black = h.Black;
    e.eco = h.ECO;
    e.whiteElo = h.WhiteElo;
    e.blackElo = h.BlackElo;
    // A result outside 1 to 4, such as 0, becomes PGN_UNKNOWN, both here and on the way back.
    e.result = h.result >= 1 && h.result <= 4 ? int{h.result} : int{PGN_UNKNOWN};
    e.switches = switches;
    return e;
}

void ApplyHeaderEdits(const PgnHeaderEdits& e, PgnHeader& h, PgnTagOptions& switches, bool asDefaults) {
    // Only what the user typed becomes a default: a loaded game's own Site
    // and Event, left as they were, stay that game's.
    const bool siteTyped = e.site != h.Site, eventTyped = e.event != h.Event;
    SetPgnField(h.Event, e.event);
    SetPgnField(h.Site, e.site);
    SetPgnField(h.Date, e.date);
    SetPgnField(h.Round, e.round);
    SetPgnField(h.White, e.white);
    SetPgnField(h.Black, e.black);
    SetPgnField(h.ECO, e.eco);
    SetPgnField(h.WhiteElo, e.whiteElo);
    SetPgnField(h.BlackElo, e.blackElo);
    h.result = static_cast<int8_t>(e.result >= 1 && e.result <= 4 ? e.result : int{PGN_UNKNOWN});
    if (asDefaults && !g_settingsFile.empty()) {
        // Taken from the header after the write above, so the default is the text as cut to its
        // field.
        if (siteTyped) pm::profile::writeString(g_settingsFile, "PGN", "Site", h.Site);
        if (eventTyped) pm::profile::writeString(g_settingsFile, "PGN", "Event", h.Event);
    }
    for (int i = 0; i < PgnTagOptions::COUNT; ++i) switches.on[i] = e.switches.on[i] ? 1 : 0;
}
