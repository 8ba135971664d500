/*
 * Checks that a game survives a trip through an .eck file, and that a file which cannot be loaded
 * leaves the open game as it was. The round trips fill the game in slot 1, save it, put something
 * else in the slot or clear it, then load and compare moves, position and settings. Because the
 * slot changes in between, a load that did nothing could not pass. An older file layout is built
 * byte by byte, since saving is only expected to produce the newer one.
 */
#include "gamefiles/eckgame.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "gamefiles/eckrecord.h"
#include "gamefiles/fengame.h"
#include "gamefiles/pgnmovetextreader.h"
#include "motlib/moteur.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/treedump.h"

namespace {

class EckGame : public FilesTest {
protected:
    // The FEN goes in before the moves because the move text is played from that position; the
    // empty default clears one left by an earlier call. A second read replaces the moves of the
    // first.
    void read(const std::string& text, const char* fen = "") {
        SetPgnField(game().header.FEN, fen);
        ReadMoveText(game(), text, [](const std::string&) { return true; });
    }
    std::string path(const char* name) { return ::testing::TempDir() + name; }
    std::vector<uint8_t> bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load opens it. Opening also truncates, so a short case keeps no tail of a longer one under
    // the same name.
    void writeBytes(const std::string& file, const std::vector<uint8_t>& b) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }
};

TEST_F(EckGame, AGameReadFromPgnSavesAndLoadsWithItsMoves) {
    read("1. e4 e5 (1... c5) 2. Nf3 {comment} Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7");
    game().position.PolitiqueLivre = 2;
    ASSERT_TRUE(SaveEckGame(path("ten.eck"), 1).ok());
    std::string fenBefore;
    WriteFen(fenBefore, 1, 0);
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/4K3 w - -", 1, 0).ok()); // something else in between
    auto loaded = LoadEckGame(path("ten.eck"), 1);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7");
    std::string fenAfter;
    WriteFen(fenAfter, 1, 0);
    EXPECT_EQ(fenAfter, fenBefore);
    // Ten half-moves were saved and the index counts from 0, so the last is 9.
    EXPECT_EQ(game().position.DemiCoupCourant, 9);
    EXPECT_EQ(game().position.PolitiqueLivre, 2);
    // The ParseFen above left its own line in this field, so the load has to clear it.
    EXPECT_STREQ(game().header.FEN, "");
    EXPECT_EQ(game().treeRoot->whiteTime, 0);
    EXPECT_EQ(DemiCoupCourant, -1); // the engine's own state is back
}

TEST_F(EckGame, ASetUpGameKeepsItsStartPosition) {
    read("1... Kd7 2. Ra7+ Kc6", "4k3/8/8/8/8/8/8/R3K3 b - -");
    ASSERT_TRUE(SaveEckGame(path("setup.eck"), 1).ok());
    game().NewGame();
    ASSERT_TRUE(LoadEckGame(path("setup.eck"), 1).ok());
    EXPECT_STREQ(game().header.FEN, "4k3/8/8/8/8/8/8/R3K3 b - -");
    EXPECT_EQ(game().startSide, 1);
    EXPECT_EQ(DumpTree(game().treeRoot), "Kd7 Ra7+ Kc6");
    // A position without moves loads as that position.
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/8/R3K3 w Q -", 1, 0).ok());
    ASSERT_TRUE(SaveEckGame(path("bare.eck"), 1).ok());
    game().NewGame();
    ASSERT_TRUE(LoadEckGame(path("bare.eck"), 1).ok());
    EXPECT_EQ(game().treeRoot, nullptr);
    std::string fen;
    WriteFen(fen, 1, 0);
    EXPECT_EQ(fen, "4k3/8/8/8/8/8/8/R3K3 w Q -");
}

TEST_F(EckGame, OlderLayoutLoads) {
    // Final position after 1. e4 with Black to move, and that one move.
    std::vector<uint8_t> f(226 + 8, 0);
    std::memcpy(f.data(), "PMGA", 4);
    f[27] = 1;
    f[60] = 3, f[61] = 3;
    f[66] = 0, f[68] = 0; // one move
    PositionRecord start{};
    game().NewGame();
    start = game().position;
    for (int i = 0; i < 120; ++i) f[94 + i] = start.Echiquier[i];
    // The stored board is the one after the moves, so the pawn leaves e2 and stands on e4. Case(4,
    // 1) is 35, which makes the emptied square byte 94 + 35 = 129.
    f[94 + Case(4, 1)] = 0;
    f[94 + Case(4, 3)] = PION;
    f[214] = 1;
    f[226] = Case(4, 1), f[227] = Case(4, 3), f[230] = 0xF0; // rights before the move
    writeBytes(path("old.eck"), f);
    auto r = LoadEckGame(path("old.eck"), 1);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(DumpTree(game().treeRoot), "e4");
    EXPECT_EQ(game().position.Trait, 1);
}

TEST_F(EckGame, MalformedFilesChangeNothing) {
    read("1. e4 e5 2. Nf3");
    ASSERT_TRUE(SaveEckGame(path("good.eck"), 1).ok());
    std::vector<uint8_t> good = bytesOf(path("good.eck"));
    // A failed load that had already touched the slot would show up against this second game.
    read("1. d4 d5");
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({'X', 'Y'});
    bad.emplace_back(good.begin(), good.begin() + 100); // cut before its moves
    std::vector<uint8_t> moved = good;
    moved[218] = 200; // a move square off the board
    bad.push_back(moved);
    std::vector<uint8_t> illegal = good;
    // Moves take 4 bytes each from 218, so this is the second one, and the first stays legal.
    illegal[218 + 4] = Case(0, 6), illegal[218 + 5] = Case(0, 3); // a7-a4 in the middle
    bad.push_back(illegal);
    std::vector<uint8_t> board = good;
    // The move list is still good here, so the stored board has to be checked as well.
    board[98 + Case(4, 0)] = 0; // no white king
    bad.push_back(board);
    for (size_t i = 0; i < bad.size(); ++i) {
        writeBytes(path("bad.eck"), bad[i]);
        auto r = LoadEckGame(path("bad.eck"), 1);
        EXPECT_FALSE(r.ok()) << i;
        EXPECT_EQ(DumpTree(game().treeRoot), "d4 d5") << i;
    }
    EXPECT_FALSE(LoadEckGame(path("missing.eck"), 1).ok());
    EXPECT_FALSE(SaveEckGame("/nonexistent/dir/x.eck", 1).ok());
    const auto& lines = host.log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message Pellomar II: Save failed."), lines.end());
}

} // namespace
