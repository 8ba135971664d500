#include "gamefiles/fengame.h"

#include <cstdio>
#include <fstream>

#include "motlib/moteur.h"
#include "tests/gamefiles/filesfixture.h"

namespace {

using FenGame = FilesTest;

TEST_F(FenGame, SetsUpTheGameAndWritesItBack) {
    struct Case {
        const char* in;
        const char* out;
        int side;
    } cases[] = {
        {"8/8/8/8/8/8/8/4K2k b - -", "8/8/8/8/8/8/8/4K2k b - -", 1},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", 1},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - -", "r3k2r/8/8/8/8/8/8/R3K2R w - -", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        game().lastMove = game().legalMoves[0].move; // a move of the game before
        ASSERT_TRUE(ParseFen(c.in, 1, 0).ok());
        EXPECT_EQ(game().lastMove.from, 0) << "no last move to mark";
        std::string out;
        WriteFen(out, 1, 0);
        EXPECT_EQ(out, c.out);
        EXPECT_STREQ(game().header.FEN, c.out);
        EXPECT_EQ(game().startSide, c.side);
        EXPECT_EQ(game().position.DemiCoupCourant, -1);
        EXPECT_EQ(game().treeRoot, nullptr);
        EXPECT_GT(game().legalMoveCount, 0);
    }
    ASSERT_TRUE(ParseFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", 1, 0).ok());
    EXPECT_EQ(game().position.CaseEnPassant, ::Case(4, 2));
    EXPECT_EQ(game().board[4][3], PION);
    // Back to a White start: the start side follows.
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/4K3 w - -", 1, 0).ok());
    EXPECT_EQ(game().startSide, 0);
}

TEST_F(FenGame, RefusedPositionsLeaveTheGame) {
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/4K3 b - -", 1, 0).ok());
    const char* bad[] = {
        "8/8/8/8/8/8/8/8 w - -",           // no kings
        "4k3/8/8/8/8/8/8/4KK2 w - -",      // two white kings
        "P3k3/8/8/8/8/8/8/4K3 w - -",      // pawn on the last rank
        "4k3/8/8/8/8/8/4q3/4K3 b - -",     // side not to move in check
        "4k3/8/8",                         // cut short
        "",
    };
    struct Named {
        const char* text;
        const char* error;
    } named[] = {
        {"4k2r/8/8/8/8/8/8/4K3 w KQkq -", "FEN: castling right K needs the king on e1 and a rook on h1"},
        {"4k3/8/8/8/8/8/8/4K3/8 b - -", "FEN: more than eight ranks"},
        {"4k3/8/8/8/8/8/8/4K3/ b - -", "FEN: more than eight ranks"},
        {"4k3/7/8/8/8/8/8/4K3 w - -", "FEN: fewer than eight squares on rank 7"},
        // the side comes from the game (Black): no white pawn passed over e3
        {"4k3/8/8/8/8/8/8/4K3 e3", "FEN: en-passant square e3 without a pawn that has just passed over it"},
    };
    for (const Named& n : named) {
        auto r = ParseFen(n.text, 1, 0);
        ASSERT_FALSE(r.ok()) << n.text;
        EXPECT_EQ(r.error(), n.error);
    }
    for (const char* text : bad) {
        auto r = ParseFen(text, 1, 0);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_FALSE(r.error().empty());
        std::string out;
        WriteFen(out, 1, 0);
        EXPECT_EQ(out, "4k3/8/8/8/8/8/8/4K3 b - -") << text;
    }
    EXPECT_FALSE(ParseFen("4k3/8/8/8/8/8/8/4K3 w - -", 7, 0).ok());
}

TEST_F(FenGame, PlacementOnlyFillsTheBoard) {
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/R3K3 w Q -", 1, 1).ok());
    EXPECT_EQ(game().board[0][0], TOUR);
    EXPECT_EQ(game().board[1][0], 0);
    EXPECT_STREQ(game().header.FEN, ""); // the game itself is not set up
}

TEST_F(FenGame, FilesReadAndWrite) {
    std::string dir = ::testing::TempDir();
    // A six-field FEN with CRLF is longer than 75 bytes and still read.
    std::string fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    std::ofstream(dir + "long.fen", std::ios::binary) << "\r\n  " << fen << std::string(40, ' ') << "\r\n";
    ASSERT_TRUE(ReadFenFile(dir + "long.fen", 1).ok());
    EXPECT_EQ(game().position.Trait, 1);
    ASSERT_TRUE(WriteFenFile(dir + "out.fen", 1).ok());
    ASSERT_TRUE(AppendFenFile(dir + "out.fen", 1).ok());
    std::ifstream in(dir + "out.fen", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3\r\n";
    EXPECT_EQ(all, line + line);
    EXPECT_FALSE(ReadFenFile(dir + "missing.fen", 1).ok());
    std::ofstream(dir + "empty.fen") << "\r\n";
    EXPECT_FALSE(ReadFenFile(dir + "empty.fen", 1).ok());
    EXPECT_FALSE(WriteFenFile("/nonexistent/dir/x.fen", 1).ok());
}

} // namespace
