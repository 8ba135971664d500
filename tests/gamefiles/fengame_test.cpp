#include "gamefiles/fengame.h"

#include <cstdio>
#include <fstream>

#include "gamefiles/pgnmovetextreader.h"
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
        game().lastMove = game().LegalMoves()[0].move; // a move of the game before
        ASSERT_TRUE(ParseFen(c.in, 1, 0).ok());
        EXPECT_EQ(game().lastMove.from, 0) << "no last move to mark";
        std::string out;
        WriteFen(out, 1, 0);
        EXPECT_EQ(out, c.out);
        EXPECT_STREQ(game().header.FEN, c.out);
        EXPECT_EQ(game().startSide, c.side);
        EXPECT_EQ(game().position.DemiCoupCourant, -1);
        EXPECT_EQ(game().treeRoot, nullptr);
        EXPECT_GT(game().LegalMoveCount(), 0);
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
        {"4k3/8/8/8/8/8/8/4K3/8 b - -", "FEN: more than eight ranks."},
        {"4k3/8/8/8/8/8/8/4K3/ b - -", "FEN: more than eight ranks."},
        {"4k3/7/8/8/8/8/8/4K3 w - -", "FEN: fewer than eight squares on rank 7."},
        {"8/8/8/8/8/8/8/4K3 w - -", "FEN: Black must have exactly one king."},
        {"4k3/8/8/8/8/8/4q3/4K3 b - -", "FEN: The side not to move is in check."},
        {"P3k3/8/8/8/8/8/8/4K3 w - -", "FEN: A pawn stands on the first or the last rank (a8)."},
        {"4k2P/8/8/8/8/8/8/4K3 w - -", "FEN: A pawn stands on the first or the last rank (h8)."},
        {"4k3/8/8/8/8/8/8/4K2p b - -", "FEN: A pawn stands on the first or the last rank (h1)."},
        {"4k3/8/8/8/8/8/8/p3K2P b - -", "FEN: A pawn stands on the first or the last rank (a1)."},
        {"4k3/8/8/8/PPPPPPPP/PPPPPPPP/8/4K3 w - -", "FEN: White has more than 16 men."},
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
    ReadMoveText(game(), "1. e4");
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/R3K3 w Q -", 1, 1).ok());
    EXPECT_EQ(game().board[0][0], TOUR);
    EXPECT_EQ(game().board[1][0], 0);
    // A preview: the game itself, its moves and its clock, is not touched.
    EXPECT_STREQ(game().header.FEN, "");
    ASSERT_NE(game().treeRoot, nullptr);
    EXPECT_EQ(game().position.DemiCoupCourant, 0);
}

// Rights and an e.p. square the position cannot have are read as absent:
// the game loads, as in other readers, instead of being refused.
TEST_F(FenGame, RightsThePositionCannotHaveAreDropped) {
    const char* study = "1rr3k1/p3ppbp/3pbnp1/7P/qP1BP1P1/5P2/1PPQ4/1NKR1B1R b Kq - 0 1";
    ASSERT_TRUE(ParseFen(study, 1, 0).ok());
    EXPECT_EQ(game().position.RoquesBlancs, 0);
    EXPECT_EQ(game().position.RoquesNoirs, 0);
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/4K3 b - e3", 1, 0).ok());
    EXPECT_EQ(game().position.CaseEnPassant, 0);
    EXPECT_GT(game().LegalMoveCount(), 0);
}

// A position from a FEN is a new game: no tag, name, result, opening,
// comment, or move and score in the board titles of the game that stood in
// the slot before.
TEST_F(FenGame, NothingOfTheGameBefore) {
    CPartie& g = game();
    pm::testing::FakeBoard board{host.log, false, 1, "2d"};
    g_boards2D[0] = &board;
    board.title = "N 1 << Qxf7# : M1 >>";
    g.lastScore = 9999;
    SetPgnField(g.header.Event, "Test FEN");
    SetPgnField(g.header.Site, "Here");
    SetPgnField(g.header.White, "A");
    SetPgnField(g.header.ECO, "C20");
    g.header.result = PGN_WHITE_WINS;
    g.fileTags = {{"Annotator", "someone"}};
    g.openingName = "C20 King's Pawn Game";
    g.gameComment = "an old comment";
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/R3K3 w Q -", 1, 0).ok());
    EXPECT_STREQ(g.header.Event, "?");
    EXPECT_STREQ(g.header.Site, "?");
    EXPECT_STREQ(g.header.White, "Human");
    EXPECT_STREQ(g.header.ECO, "");
    EXPECT_EQ(g.header.result, PGN_UNKNOWN);
    EXPECT_TRUE(g.fileTags.empty());
    EXPECT_EQ(g.openingName, "NONE.");
    EXPECT_EQ(g.gameComment, "");
    EXPECT_STREQ(g.header.FEN, "4k3/8/8/8/8/8/8/R3K3 w Q -");
    EXPECT_EQ(board.title, "Game");
    EXPECT_EQ(g.lastScore, 0);
    g_boards2D[0] = nullptr;
}

// The game's record takes the position of the line and keeps the engine's
// settings of the game, whatever game stood in the slot before.
TEST_F(FenGame, TheRecordTakesThePositionAndKeepsTheSettings) {
    CPartie& g = game();
    ReadMoveText(g, "1. e4 e5 2. Nf3 Nc6");
    g.position.Contempt = 37;
    g.position.ValeurPieces[5] = 955;
    g.position.TempsRestant[1] = 123456;
    ASSERT_TRUE(ParseFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6", 1, 0).ok());
    const PositionRecord& r = g.position;
    for (int sq = 0; sq < 120; ++sq) {
        const int f = sq % 10 - 1, rank = sq / 10 - 2;
        const uint8_t want = !SurEchiquier(sq) ? uint8_t{HORS} : uint8_t(g.board[f][rank]);
        EXPECT_EQ(r.Echiquier[sq], want) << sq;
    }
    EXPECT_EQ(r.Echiquier[::Case(4, 4)], PION);
    EXPECT_EQ(r.Echiquier[::Case(3, 4)], PION | NOIR);
    EXPECT_EQ(r.Trait, 0);
    EXPECT_EQ(r.CaseEnPassant, ::Case(3, 5));
    EXPECT_EQ(r.RoquesBlancs | r.RoquesNoirs, 0);
    EXPECT_EQ(r.DemiCoupCourant, -1);
    EXPECT_EQ(r.DernierCoupMoteur, 0);
    EXPECT_EQ(r.Contempt, 37);
    EXPECT_EQ(r.ValeurPieces[5], 955);
    EXPECT_EQ(r.TempsRestant[1], 123456);
    // A later line is judged on its own board alone, not on what the first left.
    EXPECT_FALSE(ParseFen("4k3/8/8/8/8/8/4q3/4K3 b - -", 1, 0).ok());
    ASSERT_TRUE(ParseFen("r3k2r/8/8/8/8/8/8/R3K2R b Kq -", 1, 0).ok());
    EXPECT_EQ(g.position.Trait, 1);
    EXPECT_EQ(g.position.CaseEnPassant, 0);
    EXPECT_EQ(g.position.RoquesBlancs, 1);
    EXPECT_EQ(g.position.RoquesNoirs, 2);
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
