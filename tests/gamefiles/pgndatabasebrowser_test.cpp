#include "gamefiles/pgndatabasebrowser.h"

#include <fstream>

#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/gamefilefixtures.h"
#include "tests/gamefiles/treedump.h"

namespace {

class PgnBrowser : public FilesTest {
protected:
    std::string database(int games, const char* name) {
        return pm::testing::writePgnDatabase(::testing::TempDir() + name, games);
    }
    // Only games whose White begins with text.
    static void filterWhite(PgnDatabaseBrowser& b, const char* text) {
        PgnHeader f{};
        InitPgnHeader(f);
        SetPgnField(f.White, text);
        PgnTagOptions on = PgnTagOptions::allOff();
        on.on[PgnTagOptions::WHITE] = 1;
        b.SetFilter(f, on);
    }
};

TEST_F(PgnBrowser, PagesButtonsAndNumbers) {
    PgnDatabaseBrowser b(database(450, "browse.pgn"), 1);
    ASSERT_TRUE(b.opened());
    EXPECT_FALSE(b.loadedAtOnce());
    EXPECT_EQ(b.rows().size(), 200u);
    EXPECT_FALSE(b.firstEnabled());
    EXPECT_TRUE(b.nextEnabled());
    EXPECT_TRUE(b.sliderEnabled());
    EXPECT_EQ(b.rows()[0].result, "1-0");
    b.Next();
    EXPECT_TRUE(b.firstEnabled());
    EXPECT_EQ(b.rows()[0].number, 201);
    b.Next();
    EXPECT_EQ(b.rows().size(), 50u);
    EXPECT_EQ(b.rows()[0].number, 401);
    EXPECT_FALSE(b.nextEnabled());
    EXPECT_EQ(b.percentText(), "100.00 %");
    b.Previous();
    b.Previous();
    EXPECT_FALSE(b.firstEnabled());
    EXPECT_EQ(b.rows()[0].number, 1);
    b.SliderMoved(b.fileSize() - 1);
    EXPECT_EQ(b.rows()[0].number, 401);
    EXPECT_EQ(b.numberField, "401");
    b.SelectRow(3);
    EXPECT_EQ(b.numberField, "404");
    auto loaded = b.Ok();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(DumpTree(game().treeRoot), "d4 d5");
    EXPECT_STREQ(game().header.Event, "E404");
    EXPECT_EQ(game().currentNode->text, "d4"); // the CurrentMove tag
    EXPECT_EQ(game().sourceText, "\"" + ::testing::TempDir() + "browse.pgn\", 404\r\n");
    b.numberField = "9999";
    EXPECT_FALSE(b.Ok().ok());
    b.numberField = "x";
    EXPECT_FALSE(b.Ok().ok());
}

TEST_F(PgnBrowser, FilterKeepsNumbersAndHidesGames) {
    PgnDatabaseBrowser b(database(30, "filter.pgn"), 1);
    filterWhite(b, "hum");
    ASSERT_EQ(b.rows().size(), 10u);
    EXPECT_EQ(b.rows()[0].number, 3);
    EXPECT_EQ(b.rows()[1].number, 6);
    EXPECT_FALSE(b.sliderEnabled());
    b.numberField = "4"; // hidden by the filter
    EXPECT_FALSE(b.Ok().ok());
    EXPECT_EQ(game().treeRoot, nullptr);
}

// Looking for a game moves the reader through the file; a refusal must leave
// the page buttons going on from the page that is shown.
TEST_F(PgnBrowser, ARefusedNumberKeepsThePageItsButtonsGoOnFrom) {
    PgnDatabaseBrowser b(database(450, "refused.pgn"), 1);
    for (const char* number : {"9999", "0"}) {
        b.numberField = number;
        EXPECT_FALSE(b.Ok().ok()) << number;
    }
    b.Next();
    ASSERT_EQ(b.rows().size(), 200u);
    EXPECT_EQ(b.rows()[0].number, 201);
    filterWhite(b, "comp"); // games 1, 2, 4, 5, 7...: 200 of them up to game 299
    b.numberField = "3"; // on the page, hidden by the filter
    EXPECT_FALSE(b.Ok().ok());
    b.Next();
    ASSERT_EQ(b.rows().size(), 100u);
    EXPECT_EQ(b.rows()[0].number, 301);
    b.numberField = "449";
    ASSERT_TRUE(b.Ok().ok());
    EXPECT_STREQ(game().header.Event, "E449");
}

TEST_F(PgnBrowser, OneGameLoadsAtOnce) {
    PgnDatabaseBrowser b(database(1, "one.pgn"), 1);
    EXPECT_TRUE(b.loadedAtOnce());
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5");
    PgnDatabaseBrowser missing(::testing::TempDir() + "none.pgn", 1);
    EXPECT_FALSE(missing.opened());
    EXPECT_TRUE(missing.rows().empty());
}

} // namespace
