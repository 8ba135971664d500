// A game read from a PGN file is saved with its own tags, as they were read:
// long values whole, tags the header has no field for, the FEN tag with its
// SetUp, and nothing of the game that stood in the slot before.
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnwriter.h"
#include "tests/gamefiles/filesfixture.h"

#include <fstream>
#include <map>

#include <unistd.h>

namespace {

class SavedTags : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        g_boards2D[0] = &board;
        g_current2D = 0;
    }
    void TearDown() override {
        PgnDisplayOptions() = PgnTagOptions{};
        FilesTest::TearDown();
    }
    pm::testing::FakeBoard board{host.log, false, 1, "2d"};
};

// A study as lichess exports it: no players, a long Event, tags of its own
// and a castling right the position cannot have.
const char* kStudy =
    "[Event \"Lichess Practice: Checkmating with a Knight and Bishop: Delivering Mate\"]\r\n"
    "[Site \"https://lichess.org/study/ByhlXnmM\"]\r\n[UTCDate \"2017.08.02\"]\r\n[Variant \"Standard\"]\r\n"
    "[ECO \"?\"]\r\n[Opening \"?\"]\r\n[Result \"*\"]\r\n[Annotator \"https://lichess.org/@/arex\"]\r\n"
    "[WhiteElo \"2491\"]\r\n[BlackElo \"2463\"]\r\n"
    "[FEN \"1rr3k1/p3ppbp/3pbnp1/7P/qP1BP1P1/5P2/1PPQ4/1NKR1B1R b Kq - 0 1\"]\r\n[SetUp \"1\"]\r\n\r\n"
    "{ Mate the king. } 1... Qa2 2. Qe3 *\r\n";

std::map<std::string, std::string> tagsOf(CPgnReader& reader, int64_t n) {
    std::string text;
    reader.ReadGameText(text, n);
    std::map<std::string, std::string> tags;
    for (const PgnTag& t : reader.CopiedTags()) tags[t.name] = t.value;
    return tags;
}

TEST_F(SavedTags, ALoadedGameIsSavedWithTheTagsItWasReadWith) {
    const std::string file = ::testing::TempDir() + "study.pgn";
    std::ofstream(file, std::ios::binary) << "[Event \"Klub\"]\r\n[White \"Kowalski\"]\r\n[Black \"Nowak\"]\r\n"
                                             "[ECO \"C20\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n"
                                          << kStudy;
    CPgnReader reader;
    ASSERT_TRUE(reader.Open(file).ok());
    reader.FirstPage();
    ASSERT_TRUE(LoadPgnGame(reader, 1, 1, file).ok());
    game().openingName = "C20 King's Pawn Game"; // what the first game's moves reached
    auto loaded = LoadPgnGame(reader, 2, 1, file);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ASSERT_EQ(loaded->plies, 2);
    const std::map<std::string, std::string> read = tagsOf(reader, 2);

    // The boards name the players without writing names into the game.
    EXPECT_EQ(game().ShownPlayerName(0), "Human");
    EXPECT_STREQ(game().header.White, "");

    // Saved as File > Save game saves it, the header dialog left as it opens.
    const std::string saved = ::testing::TempDir() + "study-saved-" + std::to_string(::getpid()) + ".pgn";
    std::remove(saved.c_str());
    game().SaveGameAppend(saved);
    std::ifstream in(saved, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::remove(saved.c_str());
    CPgnReader back;
    back.SetText(text);
    back.ScanText();
    std::map<std::string, std::string> written = tagsOf(back, 1);
    EXPECT_EQ(written.count("CurrentMove"), 1u) << "the program's own mark of the shown move";
    written.erase("CurrentMove");
    // The tags every game has are written as unknown where the file had none.
    for (const char* name : {"White", "Black", "Round"}) EXPECT_EQ(written[name], "?") << name;
    EXPECT_EQ(written["Date"], "????.??.??");
    for (const char* name : {"White", "Black", "Round", "Date"}) written.erase(name);
    EXPECT_EQ(written, read) << text;
    EXPECT_NE(text.find(" Mate the king. }"), std::string::npos) << "the comment before the first move";
}

} // namespace
