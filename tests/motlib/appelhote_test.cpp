// The engine calls its host by time in every kind of work, whatever the node
// budget, and where the calls come from changes nothing it finds.
#include "motlib/appelhote.h"
#include "motlib/cherchemat.h"
#include "tests/motlib/aidechoix.h"

#include <array>

namespace {

using namespace motlibtest;

// A clock that moves on by a whole stretch at each reading, or stands still.
int64_t gNowUs = 0;
int64_t gStepUs = 0;
int64_t readClock() { return gNowUs += gStepUs; }

std::array<int, kSitesAppel> gCalls{};
int countCall(int32_t site) {
    ++gCalls.at(static_cast<size_t>(site));
    return 0;
}

struct Outcome {
    int32_t nodes;
    int from, to;
    int mate;
};

class HostCalls : public ::testing::Test {
protected:
    void TearDown() override {
        InstalleHorlogeAppels(HorlogeAppelsSysteme);
        PollCallback = AttenteDefaut;
    }
    // The engine with a node budget no search reaches and the clock moving by step.
    void engine(const char* fen, int64_t stepUs) {
        Moteur(fen);
        PollInterval = 1 << 30;
        PollCallback = countCall;
        gCalls.fill(0);
        gStepUs = stepUs;
        InstalleHorlogeAppels(readClock);
    }
    Outcome search(int64_t stepUs) {
        engine(kKiwipete, stepUs);
        ProfondeurMax = 3;
        ChoisitCoup(0);
        const Coup& m = Historique[DemiCoupCourant];
        return {NodeCnt, m.from, m.to, 0};
    }
    Outcome mate(int64_t stepUs) {
        // Mate in three: Qg6+ Kg4 Qf5+ Kh5 Qh3#.
        engine("2r3k1/p4p2/3Rp2p/1p2P1pK/8/1P4P1/P3Q2P/1q6 b - - 0 1", stepUs);
        const int moves = ChercheMat(3);
        return {NodeCnt, ListeCoups[BornesCoups[1]].from, ListeCoups[BornesCoups[1]].to, moves};
    }
};

TEST_F(HostCalls, TheSearchCallsByTimeAndFindsWhatItFindsWithout) {
    const Outcome still = search(0);
    EXPECT_LE(gCalls[kAppelRecherche], 1) << "the node budget alone calls at the first node only";
    const Outcome moving = search(kEcartHoteUs);
    EXPECT_GT(gCalls[kAppelRecherche], 100);
    EXPECT_GT(gCalls[kAppelRacine], 0) << "the root analysis and the tables before the search";
    EXPECT_EQ(moving.nodes, still.nodes);
    EXPECT_EQ(moving.from, still.from);
    EXPECT_EQ(moving.to, still.to);
}

TEST_F(HostCalls, TheMateFinderCallsByTimeAndFindsWhatItFindsWithout) {
    const Outcome still = mate(0);
    ASSERT_EQ(still.mate, 3);
    EXPECT_EQ(gCalls[kAppelMat], 0);
    const Outcome moving = mate(kEcartHoteUs);
    EXPECT_GT(gCalls[kAppelMat], 10);
    EXPECT_EQ(moving.mate, 3);
    EXPECT_EQ(moving.nodes, still.nodes);
    EXPECT_EQ(moving.from, still.from);
    EXPECT_EQ(moving.to, still.to);
}

} // namespace
