// The ChessBase list and the header edits that the dialogs show.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "gamefiles/chessbasebrowser.h"
#include "gamefiles/pgnheaderedit.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/gamefilefixtures.h"
#include "tests/gamefiles/treedump.h"

namespace {

// Returns the path without an extension, the form ChessBaseBrowser expects. The n games have White
// players P1, P2 and so on, so a row tells which game it shows.
std::string writeBase(int n, const char* name) {
    return pm::testing::writeCbfBase(::testing::TempDir() + name, n);
}

using Browsers = FilesTest;

TEST_F(Browsers, ChessBasePages) {
    ChessBaseBrowser b(writeBase(450, "list"), 1);
    ASSERT_TRUE(b.opened());
    EXPECT_EQ(b.gameCount(), 450);
    EXPECT_EQ(b.rows().size(), 200u);
    EXPECT_EQ(b.rows()[0].white, "P1");
    EXPECT_EQ(b.rows()[0].year, "2000");
    // The highest slider position is 450 games less the 200 of a page.
    EXPECT_EQ(b.sliderMax(), 250);
    EXPECT_FALSE(b.onePage());
    EXPECT_FALSE(b.firstEnabled());
    EXPECT_TRUE(b.nextEnabled());
    b.Next();
    // A step is 199 games, one less than a page, so game 200, the last of the first page, opens
    // the second.
    EXPECT_EQ(b.firstShown(), 200);
    EXPECT_TRUE(b.firstEnabled());
    b.Next();
    b.Next();
    EXPECT_EQ(b.firstShown(), 450); // not past the last game
    EXPECT_EQ(b.rows().size(), 1u);
    EXPECT_FALSE(b.nextEnabled());
    b.Previous();
    // One step back is 450 - 199 = 251, and game 450 becomes the last of 200 rows.
    EXPECT_EQ(b.firstShown(), 251);
    b.SliderMoved(120);
    // From 120 a full step would fall below the first game, so it stops at 1.
    b.Previous();
    EXPECT_EQ(b.firstShown(), 1);
    // Rows count from 0 and games from 1, so row 4 of a page that begins with game 1 is game 5.
    // Ok() then loads the number in the field, not the selected row.
    b.SelectRow(4);
    EXPECT_EQ(b.numberField, "5");
    ASSERT_TRUE(b.Ok().ok());
    EXPECT_EQ(DumpTree(game().treeRoot), "e4");
    EXPECT_STREQ(game().header.White, "P5");
    b.numberField = "451";
    EXPECT_FALSE(b.Ok().ok());
    ChessBaseBrowser small(writeBase(150, "small"), 1);
    // With fewer games than a page the slider's range is empty, its maximum below its minimum, and
    // that goes together with onePage().
    EXPECT_LT(small.sliderMax(), small.sliderMin());
    EXPECT_TRUE(small.onePage());
    EXPECT_FALSE(small.nextEnabled());
    ChessBaseBrowser none(::testing::TempDir() + "none.cbf", 1);
    EXPECT_FALSE(none.opened());
    const auto& lines = host.log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message Pellomar II: Not a Chess Base file"), lines.end());
}

TEST_F(Browsers, HeaderEditsAndTheDefaultsOfNewGames) {
    g_settingsFile = ::testing::TempDir() + "settings.ini";
    // Defaults saved by an earlier run would otherwise be read back and could hide a failure to
    // store them.
    std::remove(g_settingsFile.c_str());
    PgnHeader h = game().header;
    PgnTagOptions on;
    PgnHeaderEdits e = StartHeaderEdits(h, on);
    EXPECT_EQ(e.result, h.result);
    e.site = "Kraków";
    e.event = "Club";
    e.round = "123456789";
    e.result = PGN_DRAW;
    e.switches.on[PgnTagOptions::WHITE_ELO] = 1;
    e.switches.on[PgnTagOptions::ENGINE_SETTINGS] = 5;
    ApplyHeaderEdits(e, h, on);
    // The Round field has room for five characters, so the longer text is cut instead of running
    // into the next field.
    EXPECT_STREQ(h.Round, "12345");
    EXPECT_EQ(h.result, PGN_DRAW);
    EXPECT_EQ(on.on[PgnTagOptions::WHITE_ELO], 1);
    // Any non-zero switch is stored as 1: the 5 set above is not kept.
    EXPECT_EQ(on.on[PgnTagOptions::ENGINE_SETTINGS], 1);
    PgnHeader fresh;
    // A fresh header takes its Site and Event from the last edits applied, which is how one entry
    // serves the games that follow.
    game().FillDefaultPgnHeader(fresh);
    EXPECT_STREQ(fresh.Site, "Kraków");
    EXPECT_STREQ(fresh.Event, "Club");
    // A loaded game's own Site and Event, left as they are, stay its own.
    PgnHeader loaded = game().header;
    SetPgnField(loaded.Site, "https://lichess.org/study/s5pLU7Of");
    SetPgnField(loaded.Event, "Lichess Practice: Greek Gift");
    // The edits start as a copy of the header, so texts that still equal it when applied count as
    // untouched and do not replace the defaults.
    PgnHeaderEdits untouched = StartHeaderEdits(loaded, on);
    ApplyHeaderEdits(untouched, loaded, on);
    game().FillDefaultPgnHeader(fresh);
    EXPECT_STREQ(fresh.Site, "Kraków");
    EXPECT_STREQ(fresh.Event, "Club");
    // A database filter is no header of a game: its texts are no defaults.
    PgnHeaderEdits filter = StartHeaderEdits(h, on);
    filter.event = "";
    filter.site = "Wro";
    // With false as the last argument the header itself is still changed, as Site shows, but the
    // defaults for new games are left alone.
    ApplyHeaderEdits(filter, h, on, false);
    EXPECT_STREQ(h.Site, "Wro");
    game().FillDefaultPgnHeader(fresh);
    EXPECT_STREQ(fresh.Site, "Kraków");
    EXPECT_STREQ(fresh.Event, "Club");
    // The path is a global shared by the whole test program, so it is cleared to keep later tests
    // off this file.
    g_settingsFile.clear();
}

} // namespace
