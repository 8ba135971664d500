// The engine's opening book in the game: found where the program ships it,
// played from the game's first move, and a missing book told at start.
#include "tests/gamestate/gamefixture.h"

#include "gamestate/engineresources.h"
#include "motlib/livre.h"
#include "platform/core/lcgrandom.h"
#include "platform/fs/datafilesearch.h"

#include <filesystem>

namespace {

class BookTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved_ = pm::dataRoots();
    }
    void TearDown() override {
        pm::dataRoots() = saved_;
        ArbreLivre.clear();
        NombreEco = -1;
        EngineTest::TearDown();
    }
    // The controller's book steps at start, over one data folder.
    void startUp(const std::string& install) {
        pm::dataRoots() = pm::DataRoots{};
        pm::dataRoots().install = install;
        ArbreLivre.clear();
        InitEngineBook();
        SetBookFolder("che\\");
        LoadEcoTable();
        HasardLivre.seed(5);
        host.log.clear();
    }
    // The engine (White) moves in game 1; true when it took the move from the book.
    bool engineMovesFromBook(CPartie& g) {
        const int before = g.bookMoves;
        g_currentGame = 1;
        Controleur().QueueGame(1);
        Controleur().RunGameQueue();
        return g.bookMoves == before + 1 && g.position.RecherchesHorsLivre == 0;
    }

    pm::DataRoots saved_;
};

TEST_F(BookTest, TheGamePlaysFromTheShippedBookFromItsFirstMove) {
    startUp(PM_SHARE_DIR);
    EXPECT_EQ(MissingBookFile(), "");
    ReportMissingBook();
    EXPECT_TRUE(host.log.lines().empty());

    CPartie& g = open(1);
    g.playerType[0] = PT_COMPUTER;
    g.SetLevel(10);
    ASSERT_EQ(g.bookOn, 1);
    ASSERT_TRUE(engineMovesFromBook(g));
    ASSERT_EQ(plies(g), 1);
    // A main-line answer keeps the engine in its book.
    const Coup first = g.position.Historique[0];
    const char* reply = first.to == Case(4, 3) ? "e7e5" : first.to == Case(3, 3) ? "d7d5" : "g8f6";
    play(g, reply);
    ASSERT_EQ(plies(g), 3) << "the engine answers " << reply;
    EXPECT_EQ(g.bookMoves, 2);
}

// The controller's start seeds the game's random sequence from the clock.
TEST_F(BookTest, TheStartSeedsTheRandomGenerator) {
    Controleur();
    EXPECT_TRUE(pm::gameRandom().seededFromTime());
}

TEST_F(BookTest, AMissingBookIsToldAndTheEngineSearches) {
    const std::string empty = ::testing::TempDir() + "nobook";
    std::filesystem::create_directories(empty);
    startUp(empty);
    EXPECT_EQ(MissingBookFile(), "book.ope");
    ReportMissingBook();
    ASSERT_EQ(host.log.lines().size(), 1u);
    EXPECT_NE(host.log.lines()[0].find("The opening book cannot be found (book.ope)"), std::string::npos);

    CPartie& g = open(1);
    g.playerType[0] = PT_COMPUTER;
    g.SetLevel(10);
    g.position.ProfondeurMax = 2;
    EXPECT_FALSE(engineMovesFromBook(g));
    EXPECT_EQ(plies(g), 1);

    // The tree alone, without the position books: the first position book is named.
    std::filesystem::create_directories(empty + "/che");
    std::filesystem::copy_file(std::string(PM_SHARE_DIR) + "/book.ope", empty + "/book.ope",
                               std::filesystem::copy_options::overwrite_existing);
    startUp(empty);
    EXPECT_EQ(MissingBookFile(), "che\\w20.che");
    std::filesystem::remove_all(empty);
}

} // namespace
