#include "gamefiles/pgndatabasebrowser.h"

#include <fstream>
#include <sstream>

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

// A file of whole pages: the last one has ">" off, and no empty page follows.
TEST_F(PgnBrowser, NoEmptyPageAfterAFullLastOne) {
    for (int games : {200, 400, 199}) {
        SCOPED_TRACE(games);
        PgnDatabaseBrowser b(database(games, ("whole" + std::to_string(games) + ".pgn").c_str()), 1);
        while (b.nextEnabled()) b.Next();
        EXPECT_FALSE(b.rows().empty());
        EXPECT_EQ(b.rows().back().number, games);
        b.Next();
        EXPECT_FALSE(b.rows().empty()) << "\">\" off does nothing";
    }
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

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> events(const PgnDatabaseBrowser& b) {
    std::vector<std::string> out;
    for (const PgnListRow& r : b.rows()) out.push_back(r.event);
    return out;
}

std::vector<std::string> eventRange(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back("E" + std::to_string(i));
    return out;
}

// A large file is counted aside; here the count waits until asked, so that
// the jumps land beyond it.
TEST_F(PgnBrowser, JumpsBeyondTheCountShowTheGamesThereNumberedOnceCounted) {
    const std::string path = database(1000, "aside.pgn");
    PgnDatabaseBrowser b(path, 1, CPgnReader::kDefaultWindow, 0, false);
    ASSERT_TRUE(b.counting());
    EXPECT_EQ(b.rows().front().number, 1); // the first page needs no count

    b.SliderMoved(b.fileSize());
    EXPECT_EQ(events(b), eventRange(801, 1000));
    EXPECT_EQ(b.rows().front().number, 0);
    EXPECT_EQ(b.numberField, "");
    EXPECT_FALSE(b.nextEnabled());
    EXPECT_TRUE(b.firstEnabled());
    EXPECT_EQ(b.sliderPosition(), b.fileSize());
    EXPECT_FALSE(b.Ok().ok());
    EXPECT_FALSE(b.Refresh());

    // Two bytes before game 500's tags: its blank line, after game 499's moves.
    const int64_t at500 = static_cast<int64_t>(fileText(path).find("[Event \"E500\"]"));
    b.SliderMoved(at500 - 2);
    EXPECT_EQ(events(b), eventRange(500, 699));
    b.Previous();
    EXPECT_EQ(events(b), eventRange(300, 499));
    b.Next();
    b.Next();
    EXPECT_EQ(events(b), eventRange(500 + 200, 899));

    b.StartCount();
    b.WaitForCount();
    ASSERT_TRUE(b.Refresh());
    EXPECT_EQ(events(b), eventRange(700, 899));
    EXPECT_EQ(b.rows().front().number, 700);
    EXPECT_EQ(b.rows().back().number, 899);
    EXPECT_EQ(b.numberField, "700");
    EXPECT_FALSE(b.counting());
    b.Previous();
    EXPECT_EQ(b.rows().front().number, 500);
    EXPECT_EQ(b.rows().front().event, "E500");

    // Once counted, the slider finds the pages of the table again.
    b.SliderMoved(b.fileSize());
    EXPECT_EQ(events(b), eventRange(801, 1000));
    EXPECT_EQ(b.rows().front().number, 801);
    b.SliderMoved(at500 - 2);
    EXPECT_EQ(events(b), eventRange(401, 600));
    b.numberField = "1000";
    ASSERT_TRUE(b.Ok().ok());
    EXPECT_STREQ(game().header.Event, "E1000");
}

// A comment holding what looks like a game's tags can fool a jump; the count
// puts the exact page in its place.
TEST_F(PgnBrowser, AJumpFooledByACommentShowsTheExactPageOnceCounted) {
    const std::string path = ::testing::TempDir() + "fooled.pgn";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 1; i <= 450; ++i) {
            out << "[Event \"E" << i << "\"]\n[White \"W\"]\n\n1. e4 e5";
            if (i == 420) out << " {a note\n[Event \"fake\"]\n\n}";
            out << " 1-0\n\n";
        }
    }
    PgnDatabaseBrowser b(path, 1, CPgnReader::kDefaultWindow, 0, false);
    b.SliderMoved(static_cast<int64_t>(fileText(path).find("[Event \"fake")) - 1);
    ASSERT_FALSE(b.rows().empty());
    EXPECT_EQ(b.rows().front().event, "fake");
    b.StartCount();
    b.WaitForCount();
    ASSERT_TRUE(b.Refresh());
    EXPECT_EQ(events(b), eventRange(401, 450));
    EXPECT_EQ(b.rows().front().number, 401);
}

// A filter that hides games reads the file through it, count or no count; once
// the filter hides nothing again, the jump goes by the count.
TEST_F(PgnBrowser, AFilterThatHidesGamesReadsThroughItWhileTheCountWaits) {
    PgnDatabaseBrowser b(database(1000, "filtered-aside.pgn"), 1, CPgnReader::kDefaultWindow, 0, false);
    filterWhite(b, "hum"); // games 3, 6, ..., 999
    b.SliderMoved(b.fileSize());
    ASSERT_FALSE(b.rows().empty());
    EXPECT_EQ(b.rows().back().number, 999);
    EXPECT_EQ(b.rows().back().event, "E999");
    EXPECT_EQ(b.rows().front().number % 3, 0);
    filterWhite(b, "");
    b.SliderMoved(b.fileSize());
    EXPECT_EQ(events(b), eventRange(801, 1000));
    EXPECT_EQ(b.rows().back().number, 0);
    b.StartCount();
    b.WaitForCount();
    ASSERT_TRUE(b.Refresh());
    EXPECT_EQ(b.rows().back().number, 1000);
}

// The pages of the count do not stand for the filter's: a filter set after
// the count counts its own pages aside, to its last one, while the list shows
// what it has found so far.
TEST_F(PgnBrowser, AFilterSetAfterTheCountFindsItsOwnLastPage) {
    PgnDatabaseBrowser b(database(1000, "filtered-counted.pgn"), 1, CPgnReader::kDefaultWindow, 0);
    b.WaitForCount();
    b.SliderMoved(b.fileSize() / 2);
    filterWhite(b, "hum");
    b.SliderMoved(b.fileSize());
    EXPECT_EQ(b.sliderPosition(), b.fileSize());
    while (b.counting()) b.Refresh();
    // 333 games pass: the last page holds the 133 after the first 200.
    ASSERT_EQ(b.rows().size(), 133u);
    EXPECT_EQ(b.rows().front().number, 603);
    EXPECT_EQ(b.rows().back().number, 999);
    EXPECT_EQ(b.rows().back().event, "E999");
    EXPECT_EQ(b.sliderPosition(), b.fileSize());
    EXPECT_FALSE(b.Refresh());
}

struct Shown {
    std::vector<PgnListRow> rows;
    bool first;
    std::string percent, number;
};

Shown shown(const PgnDatabaseBrowser& b) {
    return {b.rows(), b.firstEnabled(), b.percentText(), b.numberField};
}

void expectSame(const Shown& got, const Shown& want) {
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (size_t i = 0; i < got.rows.size(); ++i) {
        EXPECT_EQ(got.rows[i].number, want.rows[i].number) << i;
        EXPECT_EQ(got.rows[i].white + got.rows[i].event + got.rows[i].result,
                  want.rows[i].white + want.rows[i].event + want.rows[i].result);
    }
    EXPECT_EQ(got.first, want.first);
    EXPECT_EQ(got.percent, want.percent);
    EXPECT_EQ(got.number, want.number);
}

// Counted aside or read through the reader, a filter shows the same pages,
// by the page buttons and by the slider; only ">" knows better, once counted,
// than to offer the empty page after a full last one.
TEST_F(PgnBrowser, AFilterCountedAsideShowsThePagesTheReaderShows) {
    const std::string path = database(1500, "filter-aside-same.pgn");
    const std::string text = fileText(path);
    const int64_t at700 = static_cast<int64_t>(text.find("[Event \"E700\"]"));
    // 500 games pass, 1000 (five full pages, hidden games after them), none.
    for (const char* white : {"hum", "c", "nobody"}) {
        SCOPED_TRACE(white);
        PgnDatabaseBrowser aside(path, 1, CPgnReader::kDefaultWindow, 0);
        PgnDatabaseBrowser read(path, 1, CPgnReader::kDefaultWindow, int64_t{1} << 40);
        filterWhite(aside, white);
        filterWhite(read, white);
        aside.WaitForCount();
        aside.Refresh();
        EXPECT_FALSE(aside.counting());
        expectSame(shown(aside), shown(read));
        while (aside.nextEnabled()) {
            ASSERT_TRUE(read.nextEnabled());
            read.Next();
            aside.Next();
            expectSame(shown(aside), shown(read));
        }
        read.Previous();
        aside.Previous();
        expectSame(shown(aside), shown(read));
        for (int64_t offset : {int64_t{0}, at700 - 2, at700, at700 + 30, aside.fileSize() - 1, aside.fileSize()}) {
            SCOPED_TRACE(offset);
            read.SliderMoved(offset);
            aside.SliderMoved(offset);
            expectSame(shown(aside), shown(read));
            EXPECT_EQ(aside.sliderPosition(), read.sliderPosition());
        }
        // At the last page, the reader's ">" can only lead to an empty page.
        EXPECT_FALSE(aside.nextEnabled());
        if (read.nextEnabled()) {
            read.Next();
            EXPECT_TRUE(read.rows().empty());
        }
    }
}

// The filter's count runs on its own threads: a filter changed while it
// runs, or the list closed, stops it; the last filter set gives the pages.
TEST_F(PgnBrowser, AFilterChangedOrTheListClosedWhileItsCountRuns) {
    const std::string path = database(30000, "filter-threads.pgn");
    {
        PgnDatabaseBrowser b(path, 1, CPgnReader::kDefaultWindow, 0);
        for (const char* white : {"hum", "comp", "h", "nobody", "co"}) {
            filterWhite(b, white);
            b.SliderMoved(b.fileSize() / 2);
        }
        filterWhite(b, "hum");
        b.SliderMoved(b.fileSize());
        while (b.counting()) b.Refresh();
        ASSERT_FALSE(b.rows().empty());
        EXPECT_EQ(b.rows().back().number, 30000);
        EXPECT_EQ(b.rows().size(), 200u); // 10000 pass: a full last page
        b.numberField = "29997";
        ASSERT_TRUE(b.Ok().ok());
        EXPECT_STREQ(game().header.Event, "E29997");
        b.numberField = "29998"; // hidden by the filter
        EXPECT_FALSE(b.Ok().ok());
    }
    for (int i = 0; i < 3; ++i) {
        PgnDatabaseBrowser closed(path, 1, CPgnReader::kDefaultWindow, 0);
        filterWhite(closed, "comp");
        closed.SliderMoved(closed.fileSize());
    }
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
