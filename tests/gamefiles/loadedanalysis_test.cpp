// Analyse game on a game read from a file, whose moves are stored as the
// reader found them rather than as they were played.
#include "gamefiles/pgnmovetextreader.h"

#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "tests/gamefiles/filesfixture.h"

namespace {

// A clock that jumps a second at each look, so that each search stops after
// its first iterations.
int64_t fastClock() {
    static int64_t now = 0;
    return now += 1000;
}

class LoadedAnalysis : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        pm::host().pump = &pump;
        PollInterval = 10;
        ProfondeurIteration = -1;
        CoupAttendu = CoupVide;
        g_currentGame = 1;
    }
    void TearDown() override {
        HorlogeMoteur = HorlogeSysteme;
        Controleur().queueRunning = 0;
        pm::host().pump = nullptr;
        PollInterval = 50000;
        FilesTest::TearDown();
    }
    pm::testing::ScriptedPump pump;
};

// Where the engine would play the move of the file, the report says there is
// no better move; it never offers the move played as better than itself. The
// games keep castling rights to the end, as most games' first moves do.
TEST_F(LoadedAnalysis, TheMovePlayedIsNeverTheBetterMove) {
    for (const char* text : {"1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6 5. d3 O-O",
                             "1. e4 e5 2. Nf3 d6 3. Bc4 Bg4 4. Nc3 g6 5. Nxe5 Bxd1 6. Bxf7+ Ke7 7. Nd5# 1-0"}) {
        SCOPED_TRACE(text);
        game().NewGame();
        ASSERT_EQ(ReadMoveText(game(), text, [](const UnknownToken&) { return false; }).unknownTokens, 0);
        game().bookOn = 0;
        HorlogeMoteur = fastClock;
        game().StartAnalysisRun(1, 20, 1, 1, 1, 2);
        HorlogeMoteur = HorlogeSysteme;
        int engineAgreed = 0;
        for (const MoveNode* n = game().treeRoot; n; n = n->continuation) {
            SCOPED_TRACE(n->text);
            EXPECT_NE(n->Analysis().bestMoveText, n->text);
            if (n->playedNodes[0] > 0 && n->Analysis().bestMoveText.empty()) ++engineAgreed;
        }
        EXPECT_GT(engineAgreed, 0);
    }
}

} // namespace
