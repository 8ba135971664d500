/*
 * Writes generated databases to disk, lets PgnPageIndex find the page starts, and compares them
 * one by one with the table CPgnReader builds when it seeks to the end of the same file.
 */
#include "gamefiles/pgnpageindex.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gamefiles/pgnreader.h"

namespace {

// The count aside must find the very pages that the reader finds itself.
TEST(PgnPageIndex, FindsThePagesTheReaderFinds) {
    struct Case {
        const char* name;
        int games;
        const char* game; // %d is the game's number
    };
    const Case cases[] = {
        {"plain", 437, "[Event \"E%d\"]\n[White \"W\"]\n\n1. e4 e5 1-0\n\n"},
        {"full-last-page", 400, "[Event \"E%d\"]\r\n\r\n1. d4 *\r\n"},
        // No blank lines, brackets in comments, a "%" line, tags on one line.
        {"tricky", 613, "[Event \"E%d\"] [Site \"a]b\"]\n1. e4 {[Event \"x\"]\n} ; [no\n%[esc\n1-0\n"},
    };
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + "index-" + c.name + ".pgn";
        {
            // The inner block closes the stream, and so flushes it, before the index opens the
            // path. Binary mode keeps the line ends, and with them the offsets, as written.
            std::ofstream out(path, std::ios::binary);
            char buffer[200];
            for (int i = 1; i <= c.games; ++i) {
                std::snprintf(buffer, sizeof buffer, c.game, i);
                out << buffer;
            }
        }
        PgnPageIndex index(path);
        index.start();
        index.wait();
        ASSERT_TRUE(index.done()) << c.name;
        std::vector<int64_t> starts, before;
        index.copyPages(starts, before);

        CPgnReader reader;
        ASSERT_TRUE(reader.Open(path).ok());
        reader.SeekOffset(reader.FileSize());
        ASSERT_EQ(static_cast<int>(starts.size()), reader.RecordedPages()) << c.name;
        for (int k = 0; k < reader.RecordedPages(); ++k) {
            EXPECT_EQ(starts[k], reader.PageStart(k)) << c.name << " page " << k;
            // The last entry is the end of the file, where k * kPageGames can run past the count:
            // with 437 games and pages of 200, an entry at k = 3 must say 437 and not 600.
            EXPECT_EQ(before[k], std::min(k * CPgnReader::kPageGames, c.games)) << c.name << " page " << k;
        }
        EXPECT_EQ(starts.back(), reader.FileSize()) << c.name;
    }
}

} // namespace
