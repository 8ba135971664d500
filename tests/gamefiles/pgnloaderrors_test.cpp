// What loading a game of a PGN file says when the file is at fault: which
// game and which move, a file cut short, a start position that is none.
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/treedump.h"

#include <fstream>

#include <unistd.h>

namespace {

class PgnLoadErrors : public FilesTest {
protected:
    // Loads game n of a file of the given text; the boxes shown are in host.log.
    pm::Result<MoveTextResult> load(const std::string& text, int64_t n = 1) {
        // Tests run side by side: each writes a file of its own.
        file = ::testing::TempDir() + "errors-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               "-" + std::to_string(::getpid()) + ".pgn";
        std::ofstream(file, std::ios::binary) << text;
        reader = std::make_unique<CPgnReader>();
        EXPECT_TRUE(reader->Open(file).ok());
        reader->FirstPage();
        host.log.clear();
        return LoadPgnGame(*reader, n, 1, file);
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const std::string& line : host.log.lines())
            if (line.rfind("message ", 0) == 0) out.push_back(line);
        return out;
    }
    std::string file;
    std::unique_ptr<CPgnReader> reader;
};

TEST_F(PgnLoadErrors, AnUnknownTokenNamesItsGameAndMove) {
    const std::string first = "[Event \"a\"]\r\n\r\n1. d4 *\r\n\r\n";
    struct Case {
        const char* movetext;
        const char* fen;
        const char* box;
    } cases[] = {
        {"1. e4 e5 2. Nf3 zzz *", "", "Game 2, move 2...: \"zzz\" is not"},
        {"1. e4 Kf8 *", "", "Game 2, move 1...: \"Kf8\" is not"},
        {"zzz *", "", "Game 2, move 1.: \"zzz\" is not"},
        {"40... Kd7 41. Ra9 *", "4k3/8/8/8/8/8/8/R3K3 b - - 0 40", "Game 2, move 41.: \"Ra9\" is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movetext);
        std::string tags = "[Event \"b\"]\r\n";
        if (*c.fen) tags += std::string("[SetUp \"1\"]\r\n[FEN \"") + c.fen + "\"]\r\n";
        auto r = load(first + tags + "\r\n" + c.movetext + "\r\n", 2);
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_NE(boxes()[0].find(c.box), std::string::npos) << boxes()[0];
    }
}

TEST_F(PgnLoadErrors, AFileCutShortIsSaidToBe) {
    const std::string cut = "[Event \"a\"]\r\n\r\n1. e4 e5 2.";
    struct Case {
        std::string text;
        bool cut;
    } cases[] = {
        {cut, true},
        {"[Event \"a\"]\r\n\r\n1. e4 {a comment the file cuts", true},
        {"[Event \"a\"]\r\n\r\n1. e4 (1. d4 d5", true},
        {cut + " 1-0", false},
        {"[Event \"a\"]\r\n\r\n1. e4 e5 *", false},
        // A game without its result in the middle of a file is only careless.
        {cut + "\r\n\r\n[Event \"b\"]\r\n\r\n1. d4 *\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = load(c.text);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(DumpTree(game().treeRoot).substr(0, 2), "e4") << "read as far as it goes";
        if (c.cut) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_NE(boxes()[0].find("ends in the middle of game 1"), std::string::npos) << boxes()[0];
        } else {
            EXPECT_TRUE(boxes().empty()) << boxes()[0];
        }
    }
}

TEST_F(PgnLoadErrors, AStartPositionThatIsNoneLeavesTheGame) {
    ReadMoveText(game(), "1. e4 e5");
    SetPgnField(game().header.Event, "mine");
    auto r = load("[Event \"a\"]\r\n[SetUp \"1\"]\r\n[FEN \"8/8/8/8/8/8/8/8 w - -\"]\r\n\r\n1. Ka1 *\r\n");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "Game 1: its start position cannot be set up.\nFEN: White must have exactly one king.");
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5");
    EXPECT_STREQ(game().header.Event, "mine");
    EXPECT_STREQ(game().header.FEN, "");
}

} // namespace
