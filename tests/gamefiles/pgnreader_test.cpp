/*
 * Compares CPgnReader with answers known beforehand. makeDatabase writes a random text and notes,
 * while writing, what each game holds and where it starts; other tests use small hand-made texts
 * or a second reader as the reference. The same text is read with windows from one byte up, from a
 * file or from memory, since the size of a read must not change what is found. Paging, seeking,
 * filtering, copying one game and reading all of them are covered in turn.
 */
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgntagline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A generated database and what a brute-force reading of it must give.
struct ModelGame {
    std::string white, event, round;
    int result = PGN_UNKNOWN;
    std::string movetext;
    int64_t sectionEnd = 0; // offset of the first movetext character
    int64_t start = 0;      // offset of the game's first "["
};

// games[i] describes game number i + 1, because the reader counts from 1.
struct Model {
    std::string text;
    std::vector<ModelGame> games;
};

// The same count and seed give the same database everywhere: the standard fixes the sequence of
// mt19937, and the values are drawn with % rather than with a library distribution. Adding or
// moving a draw changes every game after it.
Model makeDatabase(int count, unsigned seed) {
    std::mt19937 rng(seed);
    const char* names[] = {"Computer 1", "My computer", "", "Alpha", "comp", "Zed"};
    // Some movetexts hold a "[" inside a brace or line comment, which must not be taken for the
    // start of the next game.
    const char* movetexts[] = {
        "1. e4 e5 2. Nf3 *\r\n",
        "1. d4 {a [bracket] in a comment} d5 1-0\r\n",
        "{lead} 1. c4 ; rest [of line\r\n e5 0-1\r\n",
        "1. e4 (1. d4 d5) e5 {multi\r\nline} 1/2-1/2\r\n",
        "*\r\n",
    };
    Model m;
    for (int i = 0; i < count; ++i) {
        ModelGame g;
        g.white = names[rng() % 6];
        g.event = "Ev" + std::to_string(i);
        g.round = std::to_string(rng() % 10);
        int r = rng() % 4;
        const char* resultText[] = {"1-0", "0-1", "1/2-1/2", "*"};
        // r = 0 writes "1-0" and is expected as 1, r = 2 writes a draw and is expected as 3. The
        // movetext is drawn separately and may end in another result, so the header's result has
        // to come from the tag.
        g.result = r == 3 ? PGN_UNKNOWN : r + 1;
        g.start = static_cast<int64_t>(m.text.size());
        m.text += "[Event \"" + g.event + "\"]\r\n[White \"" + g.white + "\"]\r\n";
        if (rng() % 3 == 0) m.text += "[Annotation \"odd ] inside\"]\r\n";
        m.text += "[Round \"" + g.round + "\"]\r\n[Result \"" + resultText[r] + "\"]\r\n\r\n";
        // Taken after the blank line and before the movetext, which makes it the offset where a
        // page ends if this is the page's last game.
        g.sectionEnd = static_cast<int64_t>(m.text.size());
        g.movetext = movetexts[rng() % 5];
        m.text += g.movetext + "\r\n";
        // The blank line before the next game belongs to the text the reader copies, so the
        // expected movetext has it too.
        g.movetext += "\r\n";
        m.games.push_back(g);
    }
    return m;
}

// Written in binary, so that offsets in the file equal offsets in the text. A second call with the
// same name replaces the file.
std::string writeTemp(const std::string& text, const char* name) {
    std::string path = ::testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

// The games a page holds, by their event names.
std::vector<std::string> pageEvents(const CPgnReader& r) {
    std::vector<std::string> out;
    for (int i = 0; i < r.Kept(); ++i) out.push_back(r.Header(i).Event);
    return out;
}

TEST(PgnReader, PagesOf200CountEveryGame) {
    Model m = makeDatabase(450, 1);
    std::string path = writeTemp(m.text, "pages.pgn");
    // A window of 7 bytes is shorter than any tag line here, so every tag is put together from
    // several reads.
    for (size_t window : {CPgnReader::kDefaultWindow, size_t{7}}) {
        SCOPED_TRACE(window);
        CPgnReader r(window);
        ASSERT_TRUE(r.Open(path).ok());
        r.FirstPage();
        EXPECT_TRUE(r.KnownTag());
        EXPECT_EQ(r.Kept(), 200);
        EXPECT_EQ(r.FirstGameNumber(), 1);
        EXPECT_EQ(r.Header(0).Event, std::string("Ev0"));
        // A full page stops right after the tags of its 200th game. That game's movetext is left
        // in front of the next page, which therefore starts at a sectionEnd and not at a "[".
        EXPECT_EQ(r.WindowStart(), m.games[199].sectionEnd);
        r.ReadPage();
        EXPECT_EQ(r.Kept(), 200);
        EXPECT_EQ(r.FirstGameNumber(), 201);
        EXPECT_EQ(r.Header(0).Event, std::string("Ev200"));
        r.ReadPage();
        EXPECT_EQ(r.Kept(), 50);
        EXPECT_EQ(r.FirstGameNumber(), 401);
        // The third page finds 50 games and no more, so it runs on to the end of the file.
        EXPECT_EQ(r.WindowStart(), r.FileSize());
        r.PreviousPage();
        EXPECT_EQ(r.FirstGameNumber(), 201);
        r.PreviousPage();
        EXPECT_EQ(r.FirstGameNumber(), 1);
        r.PreviousPage(); // on the first page: stays there
        EXPECT_EQ(r.FirstGameNumber(), 1);
        EXPECT_EQ(r.Kept(), 200);
    }
}

TEST(PgnReader, EveryWindowCutReadsTheSameGames) {
    Model m = makeDatabase(6, 7);
    std::string path = writeTemp(m.text, "cuts.pgn");
    CPgnReader whole;
    whole.SetText(m.text);
    whole.ScanText();
    ASSERT_EQ(whole.Kept(), 6);
    // The sizes go from one byte to one more than the file, so that reads stop inside names,
    // quotes, line ends and comments, and at last take in the whole text at once.
    for (size_t window = 1; window <= m.text.size() + 1; ++window) {
        SCOPED_TRACE(window);
        CPgnReader r(window);
        ASSERT_TRUE(r.Open(path).ok());
        r.FirstPage();
        ASSERT_EQ(pageEvents(r), pageEvents(whole));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(r.Header(i).White, m.games[i].white);
            EXPECT_EQ(r.Header(i).result, m.games[i].result);
        }
        std::string text;
        r.ReadGameText(text, 4);
        EXPECT_EQ(text, m.games[3].movetext);
    }
}

TEST(PgnReader, GameTextAndHeaderOfEveryGame) {
    Model m = makeDatabase(430, 3);
    std::string path = writeTemp(m.text, "games.pgn");
    // A window of 997 bytes is much smaller than a page of 200 games, so each page takes many
    // reads.
    CPgnReader r(997);
    ASSERT_TRUE(r.Open(path).ok());
    r.FirstPage();
    std::string text;
    // 200 and 201 lie on either side of a page border, 430 is the last game.
    for (int64_t n : {int64_t{1}, int64_t{2}, int64_t{200}, int64_t{201}, int64_t{333}, int64_t{430}}) {
        SCOPED_TRACE(n);
        r.ReadGameText(text, n);
        EXPECT_EQ(text, m.games[n - 1].movetext);
        // FindHeader looks in the page now held, so ReadGameText must have brought in the right
        // one: for game 333 that is the page of games 201 to 400.
        int i = r.FindHeader(n);
        ASSERT_GE(i, 0);
        EXPECT_EQ(r.Header(i).Event, "Ev" + std::to_string(n - 1));
    }
    // Numbers below 1 or past the last game give an empty text. The string still holds game 430's
    // moves at first, so this also shows that it is cleared.
    for (int64_t n : {int64_t{0}, int64_t{-3}, int64_t{431}}) {
        r.ReadGameText(text, n);
        EXPECT_EQ(text, "") << n;
    }
    // A copy that stops behind its game leaves the table of pages as it was.
    r.FirstPage();
    r.ReadGameText(text, 5);
    r.ReadPage();
    EXPECT_EQ(r.FirstGameNumber(), 201);
    EXPECT_EQ(r.Kept(), 200);
}

TEST(PgnReader, ReadAllGamesInOrder) {
    Model m = makeDatabase(250, 12);
    std::string path = writeTemp(m.text, "all.pgn");
    for (size_t window : {size_t{5}, CPgnReader::kDefaultWindow}) {
        CPgnReader r(window);
        ASSERT_TRUE(r.Open(path).ok());
        size_t i = 0;
        // The callback gets the games in file order and returns true to go on. The return value of
        // ReadAllGames is the number of games read.
        int64_t n = r.ReadAllGames([&](const PgnHeader& h, std::string_view text) {
            EXPECT_EQ(h.Event, m.games[i].event);
            EXPECT_EQ(text, m.games[i].movetext);
            ++i;
            return true;
        });
        EXPECT_EQ(n, 250);
        EXPECT_EQ(i, 250u);
        int seen = 0;
        // Returns false on the third call, and that game has to be the last one handed over.
        r.ReadAllGames([&](const PgnHeader&, std::string_view) { return ++seen < 3; });
        EXPECT_EQ(seen, 3);
    }
    CPgnReader cut;
    // The second game ends within its tags, with neither a line end nor movetext, and still has to
    // be handed over.
    cut.SetText("[Event \"A\"]\n1. e4 *\n[Event \"B\"]");
    std::vector<std::string> events;
    cut.ReadAllGames([&](const PgnHeader& h, std::string_view) {
        events.push_back(h.Event);
        return true;
    });
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));
}

// Every text a header holds, and its result, to compare two readings.
std::vector<std::string> headerTexts(const PgnHeader& h) {
    // The character arrays become strings here, so two headers compare by their text and not by
    // address.
    return {h.Event, h.White, h.Black, h.Site, h.Round, h.Date, h.ECO, h.WhiteElo, h.BlackElo, h.Annotator,
            h.FEN, h.CurrentMove, std::to_string(h.result)};
}

TEST(PgnReader, ReadAllGamesAgreesWithTheCopyOfEachGame) {
    // Pieces that end games, cut tags and comments, at every read size, and
    // movetexts longer than a read: whatever the cut, each game reads as the
    // page and the copy of that one game give it.
    const char* pieces[] = {
        "[Event \"E\"]\n", "[White \"W w\"]\r\n", "[Result \"1-0\"]\n", "[Black \"say \\\"b\\\"\"]\n",
        "[Site \"open\n", "[Round \"1\"   ]\n", "[ECO\"A00\"]\n", "\n", "1. e4 e5 2. Nf3 Nc6 ",
        "{a [comment]} ", "; rest [of line\n", "%escape [\n", "(1. d4 d5) ", "*\n", "1-0\r\n\r\n",
        "{unclosed ", "}\n", "x [", "[", "]",
    };
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int n = 2 + static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
        // The letters alone number 300 to 599 while the window below is at most 64, so this
        // movetext spans several reads.
        if (round % 5 == 0) text += "[Event \"Long\"]\n\n" + std::string(300 + rng() % 300, 'a') + " *\n";
        SCOPED_TRACE(text);
        CPgnReader whole;
        whole.SetText(text);
        whole.ScanText();
        // At most 42 pieces go into a text and none starts more than one game, so all games fit on
        // one page of 200 and a single scan counts them.
        const int games = whole.Scanned();
        std::vector<std::vector<std::string>> headers;
        std::vector<std::string> texts;
        for (int g = 1; g <= games; ++g) {
            std::string t;
            // The reference takes the slow way, one copy for each game number, which is
            // independent of the single pass checked below.
            whole.ReadGameText(t, g);
            const int i = whole.FindHeader(g);
            ASSERT_GE(i, 0);
            headers.push_back(headerTexts(whole.Header(i)));
            texts.push_back(t);
        }
        const size_t window = 1 + rng() % 64;
        SCOPED_TRACE(window);
        CPgnReader r(window);
        // Odd rounds read from a file and even ones from memory, so both sources meet the same
        // kinds of text.
        if (round % 2) ASSERT_TRUE(r.Open(writeTemp(text, "agree.pgn")).ok());
        else r.SetText(text);
        std::vector<std::vector<std::string>> gotHeaders;
        std::vector<std::string> gotTexts;
        const int64_t read = r.ReadAllGames([&](const PgnHeader& h, std::string_view t) {
            gotHeaders.push_back(headerTexts(h));
            // The view is copied into a string at once, because the comparison comes after the
            // reading has ended.
            gotTexts.emplace_back(t);
            return true;
        });
        EXPECT_EQ(read, games);
        EXPECT_EQ(gotHeaders, headers);
        EXPECT_EQ(gotTexts, texts);
        EXPECT_EQ(r.KnownTag(), whole.KnownTag());
    }
}

// About a third of the 900 games should pass, more than one page holds, so the numbers are also
// checked across a page border.
TEST(PgnReader, FilterKeepsNumbersOfEveryGame) {
    Model m = makeDatabase(900, 5);
    CPgnReader r;
    r.SetText(m.text);
    PgnHeader f{};
    InitPgnHeader(f);
    SetPgnField(f.White, "COMP");
    PgnTagOptions on = PgnTagOptions::allOff();
    // Only fields switched on are compared, so the other fields of f do not matter.
    on.on[PgnTagOptions::WHITE] = 1;
    r.SetFilter(f, on);
    r.FirstPage();
    std::vector<int64_t> expected;
    for (size_t i = 0; i < m.games.size(); ++i) {
        const std::string& w = m.games[i].white;
        if (w == "Computer 1" || w == "comp") expected.push_back(static_cast<int64_t>(i) + 1);
    }
    std::vector<int64_t> seen;
    // The guard ends the loop even if the reader should go on giving full pages; 20 pages are far
    // more than 900 games can fill.
    for (int guard = 0; guard < 20; ++guard) {
        // gameNumber counts from 0 at the page's first game and includes the hidden ones: on a
        // page starting with game 1, a header with gameNumber 4 is game 5 however few were kept
        // before it.
        for (int i = 0; i < r.Kept(); ++i) seen.push_back(r.FirstGameNumber() + r.Header(i).gameNumber);
        if (r.Kept() < CPgnReader::kPageGames) break;
        r.ReadPage();
    }
    ASSERT_EQ(seen.size(), expected.size());
    EXPECT_EQ(seen, expected);
    // A game the filter hides has no header after its text is read.
    int64_t hidden = 1;
    while (std::find(expected.begin(), expected.end(), hidden) != expected.end()) ++hidden;
    std::string text;
    // Copying a text by number pays no heed to the filter; what is missing is the header, for
    // which FindHeader gives -1.
    r.ReadGameText(text, hidden);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(r.FindHeader(hidden), -1);
    r.ReadGameText(text, expected.back());
    EXPECT_GE(r.FindHeader(expected.back()), 0);
}

TEST(PgnReader, FilterTable) {
    struct Case {
        const char* white;
        const char* filter;
        // In these rows 4 lets a game with result 1 through, while 2 asks for result 2 itself.
        int resultFilter;
        int result;
        bool passes;
    } cases[] = {
        // The value starts with the text, whatever its case; a game without
        // the value does not pass a text.
        {"Computer 1", "comp", 4, 1, true}, {"My computer", "comp", 4, 1, false},
        {"Co", "comp", 4, 1, false},        {"", "comp", 4, 1, false},
        {"", "", 4, 1, true},               {"Anyone", "", 4, 1, true},
        {"Anyone", "", 2, 1, false},        {"Anyone", "", 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white);
        // The movetext ends in "*" in every row, so the result compared is the one from the tag.
        std::string text = std::string("[White \"") + c.white + "\"]\n[Result \"" + PgnResultText(c.result) +
                           "\"]\n\n1. e4 *\n";
        CPgnReader r;
        r.SetText(text);
        PgnHeader f{};
        InitPgnHeader(f);
        SetPgnField(f.White, c.filter);
        f.result = static_cast<int8_t>(c.resultFilter);
        PgnTagOptions on = PgnTagOptions::allOff();
        on.on[PgnTagOptions::WHITE] = on.on[PgnTagOptions::RESULT] = 1;
        r.SetFilter(f, on);
        r.ScanText();
        EXPECT_EQ(r.Kept(), c.passes ? 1 : 0);
        // A game the filter hides is still counted as scanned.
        EXPECT_EQ(r.Scanned(), 1);
    }
}

TEST(PgnReader, SeekOffsetFindsThePageHoldingIt) {
    Model m = makeDatabase(1000, 9);
    std::string path = writeTemp(m.text, "seek.pgn");
    // Brute force: page k starts after the section of game 200k.
    auto pageOf = [&](int64_t offset) {
        // k stops at 4 because 1000 games make five pages. An offset at game 400's sectionEnd
        // gives k = 2 and first game 401; one byte less gives k = 1 and first game 201. Offsets in
        // the movetext of game 1000 stay on page 4, from game 801.
        int k = 0;
        while (k < 4 && m.games[(k + 1) * 200 - 1].sectionEnd <= offset) ++k;
        return k;
    };
    std::mt19937 rng(4);
    // The first round seeks from wherever the last seek ended, forwards or backwards; the second
    // goes back to the first page before each seek. The answer must not depend on where the reader
    // stood.
    for (int fresh = 0; fresh < 2; ++fresh) {
        CPgnReader r(4096);
        ASSERT_TRUE(r.Open(path).ok());
        r.FirstPage();
        for (int t = 0; t < 40; ++t) {
            int64_t offset = rng() % m.text.size();
            // The first three offsets are fixed to the borders: the last byte of the file, the
            // exact start of a page, and the byte before it.
            if (t == 0) offset = static_cast<int64_t>(m.text.size()) - 1;
            if (t == 1) offset = m.games[399].sectionEnd;
            if (t == 2) offset = m.games[399].sectionEnd - 1;
            SCOPED_TRACE(offset);
            if (fresh) r.FirstPage();
            r.SeekOffset(offset);
            EXPECT_EQ(r.FirstGameNumber(), pageOf(offset) * 200 + 1);
        }
    }
}

TEST(PgnReader, SliderIndexAgreesWithPagingThroughTheFile) {
    // Games whose movetext holds what can fool a scanner: brackets in brace
    // and line comments, "%" lines, escaped and stray quotes in tags, an
    // unclosed tag line, several tags on one line, LF and CRLF line ends.
    const char* games[] = {
        "[Event \"a\"]\n[White \"b\"]\n\n1. e4 {[not a tag]} e5 *\n\n",
        "[Event \"quote \\\" ] inside\"] [Site \"x\"]\r\n\r\n1. d4 ; [rest\r\n%[escape line\r\nd5 1-0\r\n",
        "[Event \"unclosed\n[White \"w\"]\n1. c4 {a {nested [x] } c5 0-1\n",
        "[Round \"1\" ] trailing\n[Black \"\\\\\"]\n1. Nf3 % not at line start [x\n*\n",
        "[Event \"no blank\"][Date \"?\"]\n{[} 1/2-1/2\n",
    };
    std::string text = "junk [before] the first game\n";
    // 7 and 5 share no factor, so the index runs through 0, 2, 4, 1, 3 and over again, and each of
    // the five games is followed by a different one.
    for (int i = 0; i < 900; ++i) text += games[(i * 7) % 5];
    const std::string path = writeTemp(text, "slider.pgn");
    for (size_t window : {size_t{97}, CPgnReader::kDefaultWindow}) {
        SCOPED_TRACE(window);
        // Every page read in turn records the table the slider must find alone.
        CPgnReader paged(window);
        ASSERT_TRUE(paged.Open(path).ok());
        paged.FirstPage();
        while (paged.Kept() == CPgnReader::kPageGames) paged.ReadPage();
        CPgnReader slid(window);
        ASSERT_TRUE(slid.Open(path).ok());
        slid.FirstPage();
        // One jump to the end makes the reader find all page starts between without the pages
        // being read one by one.
        slid.SeekOffset(slid.FileSize());
        ASSERT_EQ(slid.RecordedPages(), paged.RecordedPages());
        for (int k = 0; k < paged.RecordedPages(); ++k) EXPECT_EQ(slid.PageStart(k), paged.PageStart(k)) << k;
        EXPECT_EQ(slid.FirstGameNumber(), paged.FirstGameNumber());
        EXPECT_EQ(slid.Kept(), paged.Kept());
    }
}

TEST(PgnReader, TagLines) {
    // Black stands twice in the first game and the later tag wins, its inner quotes kept. The
    // names "BlackEl0" and "BlackElos" are near BlackElo but must not overwrite its 1900.
    const char* text =
        "junk before the first game\n"
        "[white \"lower\"]\n"
        "[Black\"no blank\"]\n"
        "[Round \"123456789012\"   ]\n"
        "[Event \"say \\\"hi\\\" \\\\ back\"]\n"
        "[Site \"unclosed\n"
        "[Date \"2001.01.01\"]\n"
        "[Result \"1/2\"]\n"
        "[Black \"\"Quoted Name\"\" ]\n"
        "\n1. e4 *\n"
        "[Event \"Second\"]\n[Result \"\xBD-\xBD\"]\n[White \"Gr\xFC\x6e\"]\n[ECO \"B\r12\"]\r\n"
        "[WHITEELO \"2100\"]\n[Blackelo \"1900\"]\n[BlackEl0 \"9\"]\n[BlackElos \"8\"]\n\n*\n";
    CPgnReader r;
    r.SetText(text);
    r.ScanText();
    ASSERT_EQ(r.Kept(), 2);
    const PgnHeader& h = r.Header(0);
    EXPECT_STREQ(h.White, "lower");
    EXPECT_STREQ(h.Black, "\"Quoted Name\"");
    // The field has room for five characters, and a longer value is cut.
    EXPECT_STREQ(h.Round, "12345");
    EXPECT_STREQ(h.Event, "say \"hi\" \\ back");
    EXPECT_STREQ(h.Site, "unclosed");
    EXPECT_STREQ(h.Date, "2001.01.01");
    // "1/2" counts as a draw in a Result tag, although ParseResultToken gives 0 for it as a token.
    EXPECT_EQ(h.result, PGN_DRAW);
    EXPECT_EQ(r.Header(1).result, PGN_DRAW);
    // The single byte FC is turned into the UTF-8 pair C3 BC.
    EXPECT_STREQ(r.Header(1).White, "Gr\xC3\xBCn");
    EXPECT_STREQ(r.Header(1).ECO, "B12"); // a carriage return inside a value is dropped
    // Names in any case, and only the whole name.
    EXPECT_STREQ(r.Header(1).WhiteElo, "2100");
    EXPECT_STREQ(r.Header(1).BlackElo, "1900");
    std::string moves;
    r.ReadMoveText(moves, 2);
    EXPECT_EQ(moves, "*\n");
}

TEST(PgnReader, TagNamesFindTheirFieldWholeInAnyCase) {
    PgnHeader h{};
    const std::pair<const char*, char*> fields[] = {
        {"Event", h.Event}, {"Site", h.Site},         {"Date", h.Date},         {"Round", h.Round},
        {"White", h.White}, {"Black", h.Black},       {"WhiteElo", h.WhiteElo}, {"BlackElo", h.BlackElo},
        {"ECO", h.ECO},     {"FEN", h.FEN},           {"CurrentMove", h.CurrentMove},
    };
    for (const auto& [name, field] : fields) {
        const std::string n = name;
        SCOPED_TRACE(n);
        size_t width = 0;
        // Both sides are char pointers, so this compares addresses. The fields are all empty here,
        // and comparing their text could not tell one from another.
        EXPECT_EQ(PgnHeaderField(h, n, width), field);
        std::string other = n;
        // Flipping bit 0x20 changes the case of an ASCII letter, 'E' (0x45) to 'e' (0x65), and the
        // names hold nothing but letters.
        for (char& c : other) c = static_cast<char>(c ^ 0x20);
        EXPECT_EQ(PgnHeaderField(h, other, width), field);
        // One byte other anywhere, one more or one fewer: no field.
        for (size_t i = 0; i < n.size(); ++i) {
            other = n;
            // No name contains a '0', so this is a real change at every place while the length
            // stays the same.
            other[i] = '0';
            EXPECT_EQ(PgnHeaderField(h, other, width), nullptr) << other;
        }
        EXPECT_EQ(PgnHeaderField(h, n + "s", width), nullptr);
        EXPECT_EQ(PgnHeaderField(h, n.substr(0, n.size() - 1), width), nullptr);
    }
}

TEST(PgnReader, MalformedInputNeverLosesAGame) {
    // Each text holds two games; whatever is wrong with the first, the second is read.
    const char* broken[] = {
        "[Event \"A\"\n\n1. e4\n",
        "[Event \"A]\n1. e4\n",
        "[Event A\"]\n1. e4 *\n",
        "[\n1. e4\n",
        "[Event \"\\\n1. e4",
        "[Ev\xFF\xFE \"\x80\x81\"]\n{unclosed comment\n",
        "[Event \"A\"]\n; comment with [ and {\n%escape [\n*\n",
    };
    for (const char* first : broken) {
        SCOPED_TRACE(first);
        std::string text = std::string(first) + "\n[Event \"B\"]\n[White \"W\"]\n\n1. d4 *\n";
        CPgnReader r;
        r.SetText(text);
        r.ScanText();
        bool unclosedComment = std::string(first).find("{unclosed") != std::string::npos;
        if (unclosedComment) {
            EXPECT_EQ(r.Scanned(), 1); // a comment left open runs to the end of the text
            continue;
        }
        // Broken tags may count as more than one game, so the good one is looked for at the end of
        // the page.
        ASSERT_GE(r.Kept(), 2);
        EXPECT_STREQ(r.Header(r.Kept() - 1).Event, "B");
        EXPECT_STREQ(r.Header(r.Kept() - 1).White, "W");
    }
    // Random bytes drawn from the characters that matter: no crash, and a
    // good game after them is still found.
    std::mt19937 rng(5);
    // The "- 1" below keeps the closing null byte of the array from being drawn.
    const char alphabet[] = "[]{}\"\\;%\n\r ()EventWhite1-0*\xBD\xFF";
    for (int round = 0; round < 500; ++round) {
        std::string junk;
        for (int i = 0; i < 60; ++i) junk += alphabet[rng() % (sizeof alphabet - 1)];
        // The line end before the "}" closes a line comment or "%" line and the "}" a brace
        // comment, so the tag after them starts a line outside any comment.
        std::string text = junk + "\n}\n\n[Event \"Last\"]\n\n1. e4 *\n";
        CPgnReader r(1 + rng() % 50);
        r.SetText(text);
        int64_t n = 0;
        std::string last;
        r.ReadAllGames([&](const PgnHeader& h, std::string_view) {
            ++n;
            last = h.Event;
            return true;
        });
        EXPECT_GE(n, 1);
        EXPECT_EQ(last, "Last") << junk; // the "}" after the junk closes any comment it opened
    }
    CPgnReader none;
    // A text without a tag at a line start gives no games, and KnownTag tells that nothing was
    // recognised.
    none.SetText("no tags at all, 1. e4 e5");
    none.FirstPage();
    EXPECT_FALSE(none.KnownTag());
    EXPECT_EQ(none.Kept(), 0);
    CPgnReader missing;
    EXPECT_FALSE(missing.Open("/nonexistent/file.pgn").ok());
    // After a failed Open the reader can still be asked for a page and holds no games. An empty
    // file counts as a failed Open as well.
    missing.FirstPage();
    EXPECT_EQ(missing.Kept(), 0);
    EXPECT_FALSE(missing.Open(writeTemp("", "empty.pgn")).ok());
}

} // namespace
