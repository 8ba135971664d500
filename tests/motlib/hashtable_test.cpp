// Key generation, table geometry, the marking of the game's positions and
// the probe and store of the transposition table.
#include "motlib/hashtable.h"
#include "motlib/pawnhash.h"
#include "tests/motlib/searchaide.h"

#include <cstring>

namespace {

using namespace motlibtest;

TEST(HashKeys, ShiftRegistersAndPawnTerms) {
    const uint32_t r7[] = {1, 2, 4, 8, 16, 32, 64, 3};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(RegistreR7(n), r7[n]);
    EXPECT_EQ(RegistreR10(9), 512u);
    EXPECT_EQ(RegistreR10(10), 9u);
    GenereCles();
    // A white and a black pawn on a2 carry different terms, as on every square.
    for (int s = 31; s <= 88; ++s) {
        if (s % 10 == 0 || s % 10 == 9) continue;
        EXPECT_NE(PawnKeyTable[0][s], PawnKeyTable[1][s]) << s;
    }
    EXPECT_NE(CleTrait, 0u);
}

TEST(HashKeys, FullKeysOfTheEnginePosition) {
    Position(kStart);
    GenereCles();
    CalculeCles();
    const uint32_t start = HashIndexKey, startCheck = HashCheckKey, pawns = PawnHashKey;
    for (auto [f, t] : {std::pair{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}}) {
        Coup c = Trouve(Sq(f), Sq(t));
        JoueCoup(&c);
    }
    CalculeCles();
    EXPECT_EQ(HashIndexKey, start);
    EXPECT_EQ(HashCheckKey, startCheck);
    Position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
    CalculeCles();
    EXPECT_EQ(HashIndexKey, start);  // the side to move is the probe's term
    Position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kkq - 0 1");
    CalculeCles();
    EXPECT_EQ(HashIndexKey, start ^ CleRoqueBlancDame);
    EXPECT_EQ(PawnHashKey, pawns);
    // The search board's root keys never come from what a search left behind.
    HashIndexKey = HashCheckKey = 12345;
    BuildSearchBoard();
    EXPECT_EQ(KeyStack[0].index, start ^ CleRoqueBlancDame);
    EXPECT_EQ(KeyStack[0].check, startCheck);
}

struct SizeCase {
    int32_t units;
    int32_t taken;
    int64_t entries;
    uint32_t mask;
};

TEST(HashTable, SizesInUnitsOf64KB) {
    const SizeCase cases[] = {
        {1, 1, 4096, 4095},
        {3, 3, 12288, 16383},
        {0, 1, 4096, 4095},
        {-1, 1, 4096, 4095},
        {4, 4, 16384, 16383},
        {2147483647, kTailleHashMax, int64_t{kTailleHashMax} * 4096, (1u << 26) - 1},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.units);
        TailleHash = c.units;
        DimensionneHash();
        EXPECT_EQ(TailleHash, c.taken);
        EXPECT_EQ(NombreEntreesHash, c.entries);
        EXPECT_EQ(HashHomeCount, c.entries - 16);
        EXPECT_EQ(HashMask, c.mask);
    }
    TailleHash = 1;
    DimensionneHash();
    EXPECT_EQ(HashHomeIndex(0x12345000u | 4085u), 5);
    EXPECT_EQ(HashHomeIndex(4079), 4079);
    EXPECT_EQ(TailleEntreeHash(), 16);
}

class Table : public ::testing::Test {
protected:
    void SetUp() override {
        SearchPosition(kStart);
        TailleHash = 1;
        ASSERT_EQ(AlloueHash(), 1);
        ASSERT_EQ(HashPresente, 1);
        PrepareHash();
        for (int64_t i = 0; i < NombreEntreesHash; ++i) TableHash[i] = EntreeHash{};
        RootMoveBonus = 0;
        Contempt = 0;
        ArretRecherche = 0;
    }
    void TearDown() override {
        LibereHash();
        ArretRecherche = 0;
        Contempt = 0;
        RootMoveBonus = 0;
    }
    // A node at ply with these keys, window and depth.
    static void node(int ply, uint32_t index, uint32_t check, int depth) {
        KeyStack[ply] = KeyPair{index, check};
        NodeDepth[ply] = static_cast<int8_t>(depth);
    }
    static void store(int ply, int32_t side, int bound, int32_t score, PlyMove move) {
        NodeFlags[ply] = static_cast<uint8_t>(bound);
        PlyBest[ply] = score;
        StoreHash(ply, side, move);
    }
    static int marked() {
        int n = 0;
        for (int64_t i = 0; i < NombreEntreesHash; ++i) n += TableHash[i].depth() == kHashOnPath;
        return n;
    }
};

TEST_F(Table, PrepareMarksTheGameSinceItsLastIrreversibleMove) {
    Position(kStart);
    PrepareHash();
    EXPECT_EQ(marked(), 1);
    const char* game[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"d8", "d5"},
                             {"b1", "c3"}, {"d5", "d8"}, {"g1", "f3"}, {"g8", "f6"}};
    for (auto& m : game) {
        Coup c = Trouve(Sq(m[0]), Sq(m[1]));
        JoueCoup(&c);
    }
    uint8_t board[120];
    std::memcpy(board, Echiquier, sizeof board);
    PrepareHash();
    EXPECT_EQ(marked(), 5);
    EXPECT_EQ(DemiCoupCourant, 7);
    EXPECT_EQ(std::memcmp(board, Echiquier, sizeof board), 0);
    // The current position meets its own mark: a repetition, worth a draw.
    Contempt = 25;
    KeyStack[1] = KeyPair{HashIndexKey, HashCheckKey};
    NodeDepth[1] = 3;
    const HashProbe p = ProbeHash(1, kSearchWhite);
    EXPECT_TRUE(p.hit);
    EXPECT_EQ(p.depth, kHashOnPath);
    EXPECT_EQ(p.score, -25);
    EXPECT_EQ(HashEntryOfPly[1], nullptr);
    EXPECT_TRUE(HashCutoff(1, p.score, p.bound));
    // A position repeated in the game since then is one entry.
    for (auto [f, t] : {std::pair{"f3", "g1"}, {"f6", "g8"}, {"g1", "f3"}, {"g8", "f6"}}) {
        Coup c = Trouve(Sq(f), Sq(t));
        JoueCoup(&c);
    }
    PrepareHash();
    EXPECT_EQ(marked(), 6);
}

TEST_F(Table, ScoresInStoredForm) {
    EXPECT_EQ(HashScoreToStored(9993, 4, true), 9997);
    EXPECT_EQ(HashScoreFromStored(9997, 2, true), 9995);
    EXPECT_EQ(HashScoreToStored(-9994, 6, false), -10000);
    EXPECT_EQ(HashScoreFromStored(-10000, 3, false), -9997);
    EXPECT_EQ(HashScoreToStored(-20000, 5, true), -20000);
    EXPECT_EQ(HashScoreFromStored(-20000, 5, true), -20000);
    RootMoveBonus = 7;
    EXPECT_EQ(HashScoreToStored(100, 3, true), 93);
    EXPECT_EQ(HashScoreToStored(100, 3, false), 107);
    EXPECT_EQ(HashScoreFromStored(93, 1, true), 100);
    EXPECT_EQ(HashScoreFromStored(107, 1, false), 100);

    // Through the table: a mate found at ply 4 read back at ply 2.
    node(4, 0xABC, 0x123, 3);
    EXPECT_FALSE(ProbeHash(4, kSearchWhite).hit);
    store(4, kSearchWhite, 0, 9993, PlyMove{70, 110});
    node(2, 0xABC, 0x123, 1);
    const HashProbe p = ProbeHash(2, kSearchWhite);
    ASSERT_TRUE(p.hit);
    EXPECT_EQ(p.score, 9995);
    EXPECT_EQ(p.depth, 3);
    EXPECT_EQ(p.move.from, 70);
    EXPECT_EQ(p.move.to, 110);
}

TEST_F(Table, SideToMoveKeyAndNoTable) {
    node(1, 0x5555, 0x7777, 2);
    ProbeHash(1, kSearchWhite);
    store(1, kSearchWhite, 0, 40, PlyMove{62, 82});
    node(2, 0x5555, 0x7777, 1);
    EXPECT_FALSE(ProbeHash(2, kSearchBlack).hit);  // the null move's child misses its parent
    node(2, 0x5555, 0x7777, 1);
    EXPECT_TRUE(ProbeHash(2, kSearchWhite).hit);

    HashPresente = 0;
    node(3, 0x5555, 0x7777, 1);
    EXPECT_FALSE(ProbeHash(3, kSearchWhite).hit);
    EXPECT_EQ(HashEntryOfPly[3], nullptr);
    StoreHash(3, kSearchWhite, PlyMove{});
    HashPresente = 1;
}

TEST_F(Table, ReplacementDepthsAndMoves) {
    // Three positions sharing a home index fill i, i+1 and i+4.
    const uint32_t base = 100;
    for (uint32_t k = 0; k < 3; ++k) {
        node(1, base + (k << 20), k + 1, 4 + k);
        EXPECT_FALSE(ProbeHash(1, kSearchWhite).hit);
        store(1, kSearchWhite, 0, 10, PlyMove{42, 62});
    }
    EXPECT_EQ(TableHash[100].depth(), 4);
    EXPECT_EQ(TableHash[101].depth(), 5);
    EXPECT_EQ(TableHash[104].depth(), 6);
    // A fourth, no deeper than the shallowest, claims nothing.
    node(1, base + (7u << 20), 9, 4);
    ProbeHash(1, kSearchWhite);
    EXPECT_EQ(HashEntryOfPly[1], nullptr);
    // A deeper one takes over the shallowest; a node on the path (127) is never taken.
    node(1, base + (7u << 20), 9, 5);
    ProbeHash(1, kSearchWhite);
    EXPECT_EQ(HashEntryOfPly[1], &TableHash[100]);
    EXPECT_EQ(TableHash[100].depth(), kHashOnPath);
    node(2, base + (8u << 20), 10, 126);
    ProbeHash(2, kSearchWhite);
    EXPECT_EQ(HashEntryOfPly[2], &TableHash[101]);
    // An upper bound keeps the move an earlier store left.
    node(3, base + (2u << 20), 3, 2);
    ASSERT_TRUE(ProbeHash(3, kSearchWhite).hit);
    store(3, kSearchWhite, 1, -30, PlyMove{44, 64});
    EXPECT_EQ(TableHash[104].from, 42);
    EXPECT_EQ(TableHash[104].depth(), 2);  // a shallower node rewrites a deeper entry
    EXPECT_EQ(TableHash[104].bound, 1);
}

TEST_F(Table, AbortLeavesNoResult) {
    node(1, 0x900, 1, 3);
    ProbeHash(1, kSearchWhite);
    store(1, kSearchWhite, 0, 55, PlyMove{42, 62});
    ArretRecherche = 1;
    // A hit gets its depth back.
    node(1, 0x900, 1, 5);
    ASSERT_TRUE(ProbeHash(1, kSearchWhite).hit);
    StoreHash(1, kSearchWhite, PlyMove{});
    EXPECT_EQ(TableHash[0x900].depth(), 3);
    EXPECT_EQ(TableHash[0x900].score, 55);
    // An entry taken over for another position is emptied.
    node(2, 0x901, 2, 4);
    ProbeHash(2, kSearchWhite);
    ASSERT_EQ(HashEntryOfPly[2], &TableHash[0x901]);
    StoreHash(2, kSearchWhite, PlyMove{});
    EXPECT_EQ(TableHash[0x901].depth(), kHashEmpty);
    EXPECT_EQ(TableHash[0x901].indexKey, 0u);
    ArretRecherche = 0;
    node(2, 0x901, 2, 1);
    EXPECT_FALSE(ProbeHash(2, kSearchWhite).hit);
}

// The next search finds an empty table, whether a search stored entries on a
// few of its pages or the mate search filled the whole memory with its nodes.
TEST_F(Table, PrepareEmptiesWhatThePreviousSearchLeft) {
    auto filled = [] {
        int n = 0;
        for (int64_t i = 0; i < NombreEntreesHash; ++i) n += TableHash[i].depth() != kHashEmpty;
        return n;
    };
    Position(kStart);
    // Homes on the table's first, fourth and last 4 KB page.
    for (uint32_t key : {0x010u, 0x345u, 0xFF0u}) {
        node(1, key, 7, 3);
        ProbeHash(1, kSearchWhite);
        store(1, kSearchWhite, 0, 20, PlyMove{42, 62});
    }
    EXPECT_EQ(filled(), 3);
    PrepareHash();
    EXPECT_EQ(filled(), 1);  // the start position's own mark
    EXPECT_EQ(marked(), 1);
    node(1, 0x345, 7, 1);
    EXPECT_FALSE(ProbeHash(1, kSearchWhite).hit);

    std::memset(static_cast<void*>(TableHash), 0x5A, static_cast<size_t>(NombreEntreesHash) * sizeof(EntreeHash));
    TableARefaire = true;
    PrepareHash();
    EXPECT_FALSE(TableARefaire);
    EXPECT_EQ(filled(), 1);
    EXPECT_EQ(marked(), 1);
}

struct CutoffCase {
    int bound;
    int32_t t;
    bool ends;
    int32_t alpha, beta, best;
};

TEST_F(Table, CutoffNarrowsOrEnds) {
    // Window (10, 50), best so far 0.
    const CutoffCase cases[] = {
        {2, 30, false, 30, 50, 30},  // lower bound inside: alpha rises
        {2, 5, false, 10, 50, 0},    // lower bound below alpha: nothing
        {2, 60, true, 10, 50, 60},   // lower bound at or above beta
        {1, 30, false, 10, 30, 0},   // upper bound inside: beta falls
        {1, 60, false, 10, 50, 0},   // upper bound above beta: nothing
        {1, 5, true, 10, 50, 5},     // upper bound at or below alpha
        {0, 20, true, 10, 50, 20},   // exact
    };
    for (const CutoffCase& c : cases) {
        SCOPED_TRACE(c.bound * 1000 + c.t);
        node(1, 0x777, 3, 2);
        ProbeHash(1, kSearchWhite);
        store(1, kSearchWhite, c.bound, c.t, PlyMove{42, 62});
        node(1, 0x777, 3, 2);
        const HashProbe p = ProbeHash(1, kSearchWhite);
        ASSERT_TRUE(p.hit);
        PlyAlpha[1] = 10;
        PlyBeta[1] = 50;
        PlyBest[1] = 0;
        NodeFlags[1] = 1;
        EXPECT_EQ(HashCutoff(1, p.score, p.bound), c.ends);
        EXPECT_EQ(PlyAlpha[1], c.alpha);
        EXPECT_EQ(PlyBeta[1], c.beta);
        EXPECT_EQ(PlyBest[1], c.best);
        EXPECT_EQ(TableHash[0x777].depth(), c.ends ? 2 : kHashOnPath);
        TableHash[0x777] = EntreeHash{};
    }
}

}  // namespace
