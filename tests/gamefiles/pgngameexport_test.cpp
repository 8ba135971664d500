/*
 * Exercises the two ways a game leaves the program: appended to a PGN file, and sent whole to a
 * network peer. The fixture plays 1. e4 e5 on a fake board, and the tests then read the written
 * file or the host's log to see what happened. The current board and the PGN display options are
 * global state, so the tests that change them put them back.
 */
#include "tests/gamefiles/filesfixture.h"

#include "gamefiles/pgnwriter.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

class GameExportTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        path = (std::filesystem::temp_directory_path() /
                ("pm-append-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pgn"))
                   .string();
        // Saving appends, so a file left from an earlier run would come before the text under
        // test.
        std::filesystem::remove(path);
        g_boards2D[0] = &board2d;
        g_current2D = 0;
        // Black is human too, so both moves can be entered as user moves.
        game().playerType[1] = PT_HUMAN;
        // The piece is moved on the board before OnUserMove is told. "e2e4" gives file 4, rank 1
        // to file 4, rank 3, counted from 0.
        for (const char* m : {"e2e4", "e7e5"}) {
            const int ff = m[0] - 'a', fr = m[1] - '1', tf = m[2] - 'a', tr = m[3] - '1';
            game().board[tf][tr] = game().board[ff][fr];
            game().board[ff][fr] = 0;
            game().OnUserMove(ff, fr, tf, tr, -1, 0);
        }
    }
    void TearDown() override {
        std::filesystem::remove(path);
        // Resets the shared options even when a test stopped halfway, so the next test starts from
        // the defaults.
        PgnDisplayOptions() = PgnTagOptions{};
        FilesTest::TearDown();
    }
    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string path;
    pm::testing::FakeBoard board2d{host.log, false, 1, "2d"};
};

TEST_F(GameExportTest, SaveAppendsTheGameWithTheEditedHeader) {
    // Plays the part of the user editing the header dialog. The edit must reach the file and also
    // stay in the game's own header.
    host.dialogs.headerEdit = [](PgnHeader& h) { SetPgnField(h.Event, "Club night"); };
    game().SaveGameAppend(path);
    game().SaveGameAppend(path);
    const std::string text = read();
    const auto first = text.find("[Event \"Club night\"]");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(first, 0u) << "the file starts with the first tag, no empty line";
    const auto second = text.find("[Event \"Club night\"]", first + 1);
    ASSERT_NE(second, std::string::npos) << "appended, not replaced";
    // The four characters before the second game are the end of its predecessor's last line and
    // one empty line.
    EXPECT_EQ(text.substr(second - 4, 4), "\r\n\r\n") << "one empty line between the games";
    EXPECT_NE(text.find("1. e4 e5"), std::string::npos);
    EXPECT_STREQ(game().header.Event, "Club night");
}

TEST_F(GameExportTest, NoSaveWithoutABoardOrOnCancelAndAFailedSaveIsReported) {
    host.dialogs.headerOk = false;
    game().SaveGameAppend(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    host.dialogs.headerOk = true;
    // Clears what the cancelled save logged, so a "pgn header" entry found below could come only
    // from the save without a board.
    host.log.clear();
    g_boards2D[0] = nullptr;
    g_current2D = -1;
    game().SaveGameAppend(path);
    EXPECT_FALSE(host.log.contains("pgn header"));
    EXPECT_FALSE(std::filesystem::exists(path));
    // With the board back and the dialog accepted, the missing folder is the one reason left for
    // the save to fail.
    g_boards2D[0] = &board2d;
    g_current2D = 0;
    game().SaveGameAppend("/nonexistent-folder/game.pgn");
    EXPECT_TRUE(host.log.contains("message Error: Save failed.\r\n/nonexistent-folder/game.pgn"));
}

TEST_F(GameExportTest, TheWholeGameGoesToAConnectedPeerWithItsTurn) {
    CPartie& g = game();
    g.SendGameToPeer(); // no peer
    for (const auto& line : host.log.lines())
        EXPECT_FALSE(line.starts_with("net game")) << line;
    g.playerType[0] = PT_HUMAN;
    g.playerType[1] = PT_NETWORK;
    g.ownPlayerCreated = 1;
    g.peerConnected = 1;
    g.networkGameNumber = 4;
    const PgnTagOptions before = PgnDisplayOptions();
    std::string expected;
    {
        // Builds the text the peer should get, with the tags switched on. The options are restored
        // before sending, so the memcmp below shows that SendGameToPeer puts them back itself.
        PgnDisplayOptions() = PgnTagOptions::allOn();
        WritePgnGame(g, g.header, expected, PGN_POSITION_TAGS, false, false, true);
        PgnDisplayOptions() = before;
    }
    host.log.clear();
    g.SendGameToPeer(); // White, the local side, is to move
    // The log entry carries the text's size, not the text, so equal length is what is compared.
    EXPECT_EQ(host.log.lines(), std::vector<std::string>{"net game 4 0 " + std::to_string(expected.size())});
    EXPECT_EQ(0, std::memcmp(PgnDisplayOptions().on, before.on, sizeof before.on));
    EXPECT_EQ(g.networkTurn, 0);
    EXPECT_EQ(g.userMayMove, 1);
    // A text too long for one message goes without its comments.
    g.SetComment(g.currentNode, std::string(12000, 'x'));
    std::string stripped;
    {
        PgnDisplayOptions() = PgnTagOptions::allOn();
        // The last argument is false here and true above: it decides whether comments are written.
        WritePgnGame(g, g.header, stripped, PGN_POSITION_TAGS, false, false, false);
        PgnDisplayOptions() = before;
    }
    ASSERT_LT(stripped.size(), 9999u);
    host.log.clear();
    g.SendGameToPeer();
    EXPECT_EQ(host.log.lines(), std::vector<std::string>{"net game 4 0 " + std::to_string(stripped.size())});
}

} // namespace
