// The transposition table's memory: handed out by the system before a search
// writes it, whatever the table held, and kept once the mate search's nodes
// are written over.
#include "motlib/appelhote.h"
#include "motlib/hashtable.h"
#include "tests/motlib/aidechoix.h"

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {

using namespace motlibtest;

// Pages of the table the system holds for the process.
size_t residentPages() {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t bytes = static_cast<size_t>(NombreEntreesHash) * sizeof(EntreeHash);
    std::vector<unsigned char> in((bytes + page - 1) / page);
    if (mincore(TableHash, bytes, in.data()) != 0) return 0;
    size_t n = 0;
    for (unsigned char c : in) n += c & 1;
    return n;
}

size_t tablePages() {
    return static_cast<size_t>(NombreEntreesHash) * sizeof(EntreeHash) / static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// What the first call of the search proper found.
bool readyAtFirstSearchCall = false;
int searchCalls = 0;
int noteSearchCall(int32_t site) {
    if (site == kAppelRecherche && searchCalls++ == 0) readyAtFirstSearchCall = TableHashPrete();
    return 0;
}

class HashMemory : public ::testing::Test {
protected:
    void SetUp() override {
        Moteur(kKiwipete);
        LibereHash();
        TailleHash = 256; // 16 MB: several slices
        ASSERT_EQ(AlloueHash(), 256);
    }
    void TearDown() override {
        LibereHash();
        TailleHash = -1;
    }
};

TEST_F(HashMemory, SlicesHandOutTheMemoryAndKeepWhatItHolds) {
    EXPECT_FALSE(TableHashPrete());
    EXPECT_LT(residentPages(), tablePages());
    // An entry a search stored on a page not yet handed out in order.
    EntreeHash& last = TableHash[NombreEntreesHash - 1];
    last.checkKey = 0x1234;
    last.setDepth(5);
    while (!AvanceTableHash(0)) {
    }
    EXPECT_TRUE(TableHashPrete());
    EXPECT_EQ(residentPages(), tablePages());
    EXPECT_EQ(last.checkKey, 0x1234u);
    EXPECT_EQ(last.depth(), 5);
    // The memory of the mate search's nodes is written over, not given back.
    TableARefaire = true;
    PrepareHash();
    EXPECT_EQ(residentPages(), tablePages());
    EXPECT_EQ(last.depth(), kHashEmpty);
}

TEST_F(HashMemory, FirstSearchOfAFreshTableFindsItReady) {
    PollCallback = noteSearchCall;
    PollInterval = 1;
    searchCalls = 0;
    readyAtFirstSearchCall = false;
    ProfondeurMax = 2;
    ChoisitCoup(0);
    ASSERT_GT(searchCalls, 0);
    EXPECT_TRUE(readyAtFirstSearchCall);
    EXPECT_EQ(residentPages(), tablePages());
}

} // namespace
