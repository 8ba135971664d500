/*
 * Pins down the byte form of a saved game record: which offset each field has, that numbers are
 * little-endian, and that reserved bytes are zero. The first tests share one sample, whose values
 * differ enough to expose swapped fields or a lost sign. The others cover the values that do not
 * pass through unchanged: network players and overlong window lists.
 */
#include "shell/gameinfos.h"

#include <gtest/gtest.h>

namespace {

pm::GameInfos sample() {
    pm::GameInfos g;
    g.endStatus = 1;
    g.started = 1;
    g.whiteType = 2;
    g.blackType = 1;
    g.windows2D = {1, 2, 0};
    g.windows3D = {3, 0};
    g.whiteTime = 123456;
    g.blackTime = -5;
    g.clockMode = 3;
    g.periodMoves = {40, -1, -9999};
    g.periodMinutes = {120, 60, 30};
    g.timePerMove = 50;
    g.gameMinutes = 5;
    g.gameSeconds = 30;
    g.incrementKind = 2;
    g.increment = 12;
    g.delay = 3;
    g.maxDepth = -1;
    // The last value has four different bytes, so it shows the byte order: it must be stored as 4,
    // 3, 2, 1.
    g.pieceValues = {100, 300, 310, 500, 900, 0x01020304};
    g.hashTable = 1;
    g.kingSafety = 0;
    g.pawnStructure = 1;
    g.mobility = 0;
    return g;
}

TEST(GameInfos, FieldsLieAtTheirOffsetsLittleEndian) {
    pm::GameInfosBytes b = pm::encodeGameInfos(sample());
    struct Case {
        // Negative numbers are in two's complement: -5 is FB FF FF FF, and the depth of -1 takes
        // just two bytes, FF FF.
        size_t offset;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, {1, 0, 0, 0}},
        {4, {1, 0, 0, 0}},
        {8, {2, 1}},
        {10, {1, 2, 0}},
        {26, {3, 0}},
        {42, {0, 0}},                       // reserved
        {44, {0x40, 0xE2, 0x01, 0x00}},     // 123456
        {48, {0xFB, 0xFF, 0xFF, 0xFF}},     // -5
        {52, {3, 0, 0, 0}},                 // clock mode, then reserved
        {56, {40, 0, 0, 0}},
        {60, {0xFF, 0xFF, 0xFF, 0xFF}},     // -1
        {64, {0xF1, 0xD8, 0xFF, 0xFF}},     // -9999
        {68, {120, 0, 0, 0}},
        {76, {30, 0, 0, 0}},
        {80, {50, 0, 0, 0}},
        {84, {5, 0, 0, 0}},
        {88, {30, 0, 0, 0}},
        {92, {2, 0, 0, 0}},                 // increment kind, then reserved
        {96, {12, 0, 0, 0}},
        {100, {3, 0, 0, 0}},
        {104, {0xFF, 0xFF, 0, 0}},          // depth -1, then reserved
        {108, {100, 0, 0, 0}},
        {128, {4, 3, 2, 1}},
        {132, {1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        for (size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(b[c.offset + i], c.bytes[i]) << "byte " << i;
    }
}

TEST(GameInfos, RoundTripIsExact) {
    pm::GameInfos g = sample();
    EXPECT_EQ(pm::decodeGameInfos(pm::encodeGameInfos(g)), g);
    // The way from bytes to record and back is checked as well, which shows that decoding drops
    // nothing that encoding wrote.
    pm::GameInfosBytes b = pm::encodeGameInfos(g);
    EXPECT_EQ(pm::encodeGameInfos(pm::decodeGameInfos(b)), b);
}

TEST(GameInfos, NetworkPlayersAreStoredAsHuman) {
    pm::GameInfos g;
    // Type 3 for either side is written as 1, so this record does not survive a round trip.
    g.whiteType = 3;
    g.blackType = 3;
    pm::GameInfosBytes b = pm::encodeGameInfos(g);
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(b[9], 1);
}

TEST(GameInfos, WindowListsHoldFifteenOrdinalsAndTheirEnd) {
    std::array<uint8_t, pm::kWindowListBytes> list{};
    // Twenty ordinals are offered to a list with room for fifteen. The surplus is dropped, and the
    // last byte stays 0 to mark the end.
    for (int n = 1; n <= 20; ++n) pm::appendWindowOrdinal(list, n);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(list[15], 0);
}

} // namespace
