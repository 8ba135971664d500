/*
 * Checks that a filter index built by threads over chunks of a PGN file agrees with the plain
 * sequential reader. One generated file goes through both paths for a handful of header filters,
 * and the reader's answer, computed first, is the expected value. Both paths return the same Pages
 * structure, so games, page starts and the counts before the pages compare directly, whatever the
 * number of threads or the chunk size.
 */
#include "gamefiles/pgnfilterindex.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gamefiles/pgnreader.h"
#include "gamefiles/pgntagline.h"

namespace {

// The names are copied into strings because the reader hands out a reference to its header and
// then moves on to another page. The defaulted comparison includes the number, so the right game
// under a shifted number still counts as a difference.
struct Listed {
    int64_t number;
    std::string white, black, event;
    int result;
    bool operator==(const Listed&) const = default;
};

// Lets GoogleTest print a differing game as text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Listed& g) {
    return out << g.number << ' ' << g.white << '|' << g.black << '|' << g.event << '|' << g.result;
}

// starts and before run in parallel: entry k of both belongs to page k. A page whose first game is
// number 1 has 0 in before.
struct Pages {
    std::vector<Listed> games;
    std::vector<int64_t> starts, before;
};

// The filter as the reader applies it, page after page from the start.
Pages readSequentially(const std::string& path, const PgnHeader& filter, const PgnTagOptions& on) {
    CPgnReader reader;
    EXPECT_TRUE(reader.Open(path).ok());
    reader.SetFilter(filter, on);
    Pages out;
    reader.FirstPage();
    for (;;) {
        for (int i = 0; i < reader.Kept(); ++i) {
            const PgnHeader& h = reader.Header(i);
            out.games.push_back({reader.FirstGameNumber() + h.gameNumber, h.White, h.Black, h.Event, h.result});
        }
        // A page that is not full ends the walk. If the last match fills a page exactly, another
        // page is read, and that short one ends the loop.
        if (reader.Kept() < CPgnReader::kPageGames) break;
        reader.ReadPage();
    }
    const int pages = reader.RecordedPages();
    for (int k = 0; k < pages; ++k) out.starts.push_back(reader.PageStart(k));
    // FirstGameNumber speaks of the page last read, so getting the counts takes a second pass that
    // reads the recorded pages again by number.
    for (int k = 0; k < pages; ++k) {
        reader.ReadPageNumber(k);
        out.before.push_back(reader.FirstGameNumber() - 1);
    }
    return out;
}

Pages readByIndex(const std::string& path, const PgnHeader& filter, const PgnTagOptions& on, int threads,
                  int64_t chunk) {
    PgnFilterIndex index(path, filter, on, threads, chunk);
    index.start();
    // The results are collected after wait, so that games and copyPages are not asked while the
    // scan is still running.
    index.wait();
    EXPECT_TRUE(index.done());
    Pages out;
    for (const PgnFilterIndex::Game& g : index.games(0, 1 << 30)) {
        const PgnHeader h = index.header(g);
        out.games.push_back({g.number, h.White, h.Black, h.Event, h.result});
    }
    index.copyPages(out.starts, out.before);
    return out;
}

// Games of every awkward shape, often enough that a small chunk size cuts the
// file inside each of them: comments holding tag lines, a "%" line, CRLF
// lines, an unclosed quote, escapes, tags on one line, movetext with no tags,
// and a last tag section that the end of the file cuts short.
std::string writeFixture(const std::string& name) {
    const std::string path = ::testing::TempDir() + name;
    // Binary mode keeps the mix of LF and CRLF as written, so byte offsets are the same on each
    // platform.
    std::ofstream out(path, std::ios::binary);
    out << "A prologue {with a brace\n[White \"Tal\"]\n} and [brackets]\n\n";
    const char* shapes[] = {
        "[Event \"E%d\"]\n[White \"Tal, M\"]\n[Black \"Botvinnik\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n",
        "[Event \"E%d\"]\n[White \"Petrosian\"]\n\n1. d4 {a note\n[White \"Tal\"]\n[Event \"fake\"]\n\n} d5 0-1\n\n",
        "[Event \"E%d\"]\r\n[White \"tal\"]\r\n[Result \"1/2-1/2\"]\r\n\r\n1. c4 ; [White \"Tal\"]\r\n1/2-1/2\r\n\r\n",
        "[Event \"E%d\"] [Site \"a\\\"]b\"] [White \"TALL \\\"x\\\"\"] [Black \"Tal\"]\n1. e4\n%[White \"Tal\"]\n*\n\n",
        "[Event \"E%d\"]\n[Annotator \"x\\\n[White \"Tal\"]\n[Site \"s\\\\\"]\n[Black \"b\"]\n\n1. a3 *\n\n",
        "1. e4 e5 {a game without tags\n[x]} *\n\n",
        "[Event \"E%d\"]\n[White \"Tal \"unquoted\" end\"]\n[Black \"B\n[White \"Smyslov\"]\n\n1. f4 1-0\n\n",
        "[Event \"E%d\"][White \"Tal\"]\n[Site \"{not a comment\"]\n1. b3 { [White \"Tal\"] } 0-1\n\n",
        "[Event \"E%d\"]\n[white \"TAL\"]\n[Result \"0-1\"]\n\n\n\n[Black \"second section\"]\n\n1. g3 0-1\n",
    };
    char buffer[400];
    // Nine shapes take turns: i = 1 and i = 10 both use the first, and 700 games make 77 full
    // rounds and seven more. The number in the Event tag tells games of the same shape apart.
    for (int i = 1; i <= 700; ++i) {
        std::snprintf(buffer, sizeof buffer, shapes[(i - 1) % std::size(shapes)], i);
        out << buffer;
    }
    out << "[Event \"last\"]\n[White \"Tal\"]\n[Black \"cut";
    return path;
}

TEST(PgnFilterIndex, FindsTheGamesAndPagesOfTheReadersFilter) {
    const std::string path = writeFixture("filterindex.pgn");
    struct Mask {
        const char* name;
        PgnTagOptions::Switch sw;
        const char* text;
        int result;
    };
    const Mask masks[] = {
        {"white tal", PgnTagOptions::WHITE, "TAL", PGN_UNKNOWN},
        {"black", PgnTagOptions::BLACK, "b", PGN_UNKNOWN},
        {"no game", PgnTagOptions::WHITE, "nobody", PGN_UNKNOWN},
        {"event of the first", PgnTagOptions::EVENT, "E1", PGN_UNKNOWN},
        {"result", PgnTagOptions::RESULT, "", PGN_WHITE_WINS},
        {"white and result", PgnTagOptions::WHITE, "tal", PGN_DRAW},
    };
    for (const Mask& m : masks) {
        PgnHeader filter{};
        InitPgnHeader(filter);
        PgnTagOptions on = PgnTagOptions::allOff();
        on.on[m.sw] = 1;
        size_t width = 0;
        // Indexed by the switch value, which relies on EVENT, WHITE and BLACK being 0, 1 and 2.
        const char* names[] = {"Event", "White", "Black"};
        if (m.sw <= PgnTagOptions::BLACK) SetPgnField(PgnHeaderField(filter, names[m.sw], width), width, m.text);
        if (m.result != PGN_UNKNOWN) {
            on.on[PgnTagOptions::RESULT] = 1;
            filter.result = static_cast<int8_t>(m.result);
        }
        const Pages expected = readSequentially(path, filter, on);
        // Two empty lists would compare equal and prove nothing, so the masks other than "no game"
        // must find something.
        if (std::string(m.name) == "no game") EXPECT_TRUE(expected.games.empty());
        else EXPECT_GT(expected.games.size(), 0u) << m.name;
        // One thread and one chunk; chunks cut anywhere, scanned side by side.
        for (const auto& [threads, chunk] : {std::pair{1, int64_t{1} << 30}, {3, 7}, {4, 61}, {2, 997}, {8, 4096}}) {
            SCOPED_TRACE(std::string(m.name) + ", chunks of " + std::to_string(chunk));
            const Pages got = readByIndex(path, filter, on, threads, chunk);
            EXPECT_EQ(got.games, expected.games);
            EXPECT_EQ(got.starts, expected.starts);
            EXPECT_EQ(got.before, expected.before);
        }
    }
}

} // namespace
