// A game from a set-up position through the PGN files: read from a database
// file by its SetUp and FEN tags, written back and read again unchanged.
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnwriter.h"
#include "motlib/moteur.h"
#include "tests/gamefiles/filesfixture.h"

#include <fstream>

namespace {

using SetUpGame = FilesTest;

TEST_F(SetUpGame, LoadedFromAFileAndWrittenBack) {
    const std::string file = ::testing::TempDir() + "setup.pgn";
    std::ofstream(file, std::ios::binary)
        << "[Event \"Klub\"]\r\n[White \"A\"]\r\n[Black \"B\"]\r\n[Result \"*\"]\r\n\r\n1. e4 e5 *\r\n\r\n"
           "[Event \"Studium\"]\r\n[White \"C\"]\r\n[Black \"D\"]\r\n[Result \"1-0\"]\r\n[SetUp \"1\"]\r\n"
           "[FEN \"r3k3/8/8/8/8/8/1p6/4K2R b Kq - 0 40\"]\r\n\r\n"
           "40... O-O-O 41. O-O b1=Q 42. Rxb1 1-0\r\n";
    CPgnReader reader;
    ASSERT_TRUE(reader.Open(file).ok());
    reader.FirstPage();
    auto loaded = LoadPgnGame(reader, 2, 1, file);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    CPartie& g = game();
    EXPECT_STREQ(g.header.FEN, "r3k3/8/8/8/8/8/1p6/4K2R b Kq - 0 40") << "the tag as the file gave it";
    EXPECT_EQ(g.header.result, 1);
    EXPECT_EQ(g.startSide, 1);
    g.GoToEnd(0, 1);
    EXPECT_EQ(g.position.DemiCoupCourant, 3);
    EXPECT_EQ(g.board[6][0], ROI);            // O-O by White
    EXPECT_EQ(g.board[1][0], TOUR);           // Rxb1, the new queen taken
    EXPECT_EQ(g.board[2][7], ROI | NOIR);     // O-O-O by Black
    EXPECT_EQ(g.board[3][7], TOUR | NOIR);
    g.GoToStart(0, 1);
    EXPECT_EQ(g.board[0][7], TOUR | NOIR);
    EXPECT_EQ(g.board[1][1], PION | NOIR);
    EXPECT_EQ(g.SideToMove(), 1);

    // The written text starts Black's first move with "1..." and keeps the position.
    std::string text;
    WritePgnGame(g, g.header, text, PGN_ALL_TAGS, true, false, true);
    EXPECT_NE(text.find("[SetUp \"1\"]\r\n[FEN \"r3k3/8/8/8/8/8/1p6/4K2R b Kq - 0 40\"]"), std::string::npos);
    EXPECT_NE(text.find("1... O-O-O 2. O-O b1=Q 3. Rxb1 "), std::string::npos) << text;
    EXPECT_NE(text.find("[Result \"1-0\"]"), std::string::npos);
    CPgnReader again;
    again.SetText(text);
    again.ScanText();
    ASSERT_EQ(again.Kept(), 1);
    std::string movetext;
    again.ReadMoveText(movetext, 1);
    g_games[2] = new CPartie(2);
    LoadPgnGameText(*g_games[2], again.Header(0), movetext);
    CPartie& back = *g_games[2];
    EXPECT_STREQ(back.header.FEN, g.header.FEN);
    back.GoToEnd(0, 1);
    g.GoToEnd(0, 1);
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) EXPECT_EQ(back.board[f][r], g.board[f][r]) << f << r;
}

} // namespace
