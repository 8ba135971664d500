// The ChessBase list and the header edits that the dialogs show.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "gamefiles/cbfscramble.h"
#include "gamefiles/chessbasebrowser.h"
#include "gamefiles/pgnheaderedit.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/treedump.h"

namespace {

// A base of n games of one move each (e2-e4 is move 11 of the start position's enumeration).
std::string writeBase(int n, const char* name) {
    std::string base = ::testing::TempDir() + name;
    std::vector<uint8_t> cbi, cbf;
    auto put32 = [&](uint32_t x) {
        for (int s : {24, 16, 8, 0}) cbi.push_back(static_cast<uint8_t>(x >> s));
    };
    put32(static_cast<uint32_t>(n + 1));
    for (int i = 0; i < n; ++i) {
        put32(static_cast<uint32_t>(cbf.size() + i + 2));
        std::string players = "P" + std::to_string(i + 1) + "-Q", event = "Ev";
        uint8_t h[14] = {100, 2, 0, 2, static_cast<uint8_t>(players.size()), static_cast<uint8_t>(event.size()),
                         0, 0, 0, 0, 0, 0, 0, 0};
        ScrambleCbfHeader(h);
        cbf.insert(cbf.end(), h, h + 14);
        std::vector<uint8_t> names(players.begin(), players.end());
        names.insert(names.end(), event.begin(), event.end());
        DescrambleCbfNames(names.data(), names.size());
        cbf.insert(cbf.end(), names.begin(), names.end());
        cbf.push_back(11); // the moves part: one byte, kept as it stands
    }
    put32(static_cast<uint32_t>(cbf.size() + n + 2));
    std::ofstream(base + ".cbi", std::ios::binary).write(reinterpret_cast<const char*>(cbi.data()), static_cast<long>(cbi.size()));
    std::ofstream(base + ".cbf", std::ios::binary).write(reinterpret_cast<const char*>(cbf.data()), static_cast<long>(cbf.size()));
    return base + ".cbf";
}

using Browsers = FilesTest;

TEST_F(Browsers, ChessBasePages) {
    ChessBaseBrowser b(writeBase(450, "list"), 1);
    ASSERT_TRUE(b.opened());
    EXPECT_EQ(b.gameCount(), 450);
    EXPECT_EQ(b.rows().size(), 200u);
    EXPECT_EQ(b.rows()[0].white, "P1");
    EXPECT_EQ(b.rows()[0].year, "2000");
    EXPECT_EQ(b.sliderMax(), 250);
    b.Next();
    EXPECT_EQ(b.firstShown(), 200);
    b.Next();
    b.Next();
    EXPECT_EQ(b.firstShown(), 450); // not past the last game
    EXPECT_EQ(b.rows().size(), 1u);
    b.Previous();
    EXPECT_EQ(b.firstShown(), 251);
    b.SliderMoved(120);
    b.Previous();
    EXPECT_EQ(b.firstShown(), 1);
    b.SelectRow(4);
    EXPECT_EQ(b.numberField, "5");
    ASSERT_TRUE(b.Ok().ok());
    EXPECT_EQ(DumpTree(game().treeRoot), "e4");
    EXPECT_STREQ(game().header.White, "P5");
    b.numberField = "451";
    EXPECT_FALSE(b.Ok().ok());
    ChessBaseBrowser small(writeBase(150, "small"), 1);
    EXPECT_LT(small.sliderMax(), small.sliderMin());
    ChessBaseBrowser none(::testing::TempDir() + "none.cbf", 1);
    EXPECT_FALSE(none.opened());
    const auto& lines = host.log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message Pellomar II: Not a Chess Base file"), lines.end());
}

TEST_F(Browsers, HeaderEditsAndTheDefaultsOfNewGames) {
    g_settingsFile = ::testing::TempDir() + "settings.ini";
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
    EXPECT_STREQ(h.Round, "12345");
    EXPECT_EQ(h.result, PGN_DRAW);
    EXPECT_EQ(on.on[PgnTagOptions::WHITE_ELO], 1);
    EXPECT_EQ(on.on[PgnTagOptions::ENGINE_SETTINGS], 1);
    PgnHeader fresh;
    game().FillDefaultPgnHeader(fresh);
    EXPECT_STREQ(fresh.Site, "Kraków");
    EXPECT_STREQ(fresh.Event, "Club");
    g_settingsFile.clear();
}

} // namespace
