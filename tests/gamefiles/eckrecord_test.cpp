/*
 * Checks the byte format of .eck files apart from any game: a record is written to a byte vector
 * and read back, an older layout is read from a hand-made fixture, and damaged input has to be
 * refused with a reason. The tests fix byte offsets as well as values, because a writer and reader
 * that shared the same wrong offset would still agree with each other. Whether the position or the
 * moves make chess sense is not judged at this level.
 */
#include "gamefiles/eckrecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The values differ from one another where they can, so that two swapped fields show up. The move
// index must stay one below the number of moves: 2 here for three moves.
EckRecord sample() {
    EckRecord r;
    r.playerTypes[0] = 1;
    r.playerTypes[1] = 2;
    r.expectedReply = {31, 51, 0x1234};
    r.demiCoupCourant = 2;
    r.dernierCoupMoteur = 2;
    r.trait = 1;
    r.optStructurePions = 0;
    r.utiliseLivre = 1;
    r.politiqueLivre = 2;
    r.clockIncrementKind = 1;
    r.clockIncrement = 12;
    r.clockDelay = 3;
    r.profondeurMax = 99;
    r.modeCadence = 3;
    r.coupsParPeriode = 40;
    r.minutesParPeriode = 120;
    r.tempsOperateur = 5;
    r.coupsRestants[0] = 38;
    r.coupsRestants[1] = 39;
    r.tempsRestant[0] = 70000;
    r.tempsRestant[1] = -1;
    // The cast wraps above 255, so square 37 holds 259 - 256 = 3. As 7 is odd, no value repeats
    // within 120 squares, and a board shifted by a byte cannot pass.
    for (int i = 0; i < 120; ++i) r.echiquier[i] = static_cast<uint8_t>(i * 7);
    r.moves = {{35, 55, 0x00C0}, {85, 65, 0x00F0}, {22, 43, 0x0102}};
    r.couleurMoteur = 1;
    r.roquesBlancs = 3;
    r.caseEnPassant = 66;
    return r;
}

TEST(EckRecord, RoundTripAndLayout) {
    EckRecord r = sample();
    std::vector<uint8_t> bytes = WriteEckRecord(r);
    // The fixed part is 218 bytes and each move takes 4, so three moves end at 230; with the
    // trailer the file has 294 bytes.
    EXPECT_EQ(bytes.size(), 218u + 4 * 3 + 8 + 8 * 3 + 2 + 1 + 2 + 4 + 3 + 2 + 6 * 3);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "PM_WindowsGame", 14));
    EXPECT_EQ(bytes[32], 2); // N, little-endian int32
    EXPECT_EQ(bytes[54], 12);
    EXPECT_EQ(bytes[98], r.echiquier[0]);
    EXPECT_EQ(bytes[218], 35);
    EXPECT_EQ(bytes[220], 0xC0);
    auto back = ReadEckRecord(bytes, 500);
    ASSERT_TRUE(back.ok()) << back.error();
    const EckRecord& b = *back;
    EXPECT_FALSE(b.olderLayout);
    EXPECT_EQ(b.expectedReply.flags, 0x1234);
    EXPECT_EQ(b.moves.size(), 3u);
    EXPECT_EQ(b.moves[2].to, 43);
    EXPECT_EQ(b.moves[2].flags, 0x0102);
    EXPECT_EQ(b.tempsRestant[1], -1);
    EXPECT_EQ(b.coupsRestants[1], 39);
    EXPECT_EQ(b.politiqueLivre, 2);
    EXPECT_EQ(b.clockDelay, 3);
    EXPECT_EQ(0, std::memcmp(b.echiquier, r.echiquier, 120));
    EXPECT_TRUE(b.hasTrailer);
    EXPECT_EQ(b.caseEnPassant, 66);
    // sample() sets no times, yet the reader gives two entries for each of the three moves.
    EXPECT_EQ(b.times, std::vector<int32_t>(6, 0));
}

TEST(EckRecord, OlderLayoutFixture) {
    // In this layout the moves start at 226 and take 8 bytes each, with the flags 4 bytes in: the
    // second move is at 234 and its flags at 238.
    std::vector<uint8_t> f(226 + 8 * 2, 0);
    std::memcpy(f.data(), "PMGA", 4);
    f[8] = 85, f[9] = 65, f[12] = 0x34, f[13] = 0x12; // expected reply
    f[27] = 0;                                          // book off
    f[28] = 1, f[29] = 1, f[30] = 0, f[31] = 1;
    f[60] = 3, f[61] = 1;
    f[66] = 1;                 // DemiCoupCourant
    f[68] = 1;                 // DernierCoupMoteur
    f[74] = 2;                 // ModeCadence
    f[78] = 12;                // ProfondeurMax
    f[86] = 0x10, f[87] = 0x27; // 10000 tenths for White
    f[94] = 255;
    f[214] = 1; // Black to move
    f[226] = 35, f[227] = 55, f[230] = 0xC0;
    f[234] = 85, f[235] = 65, f[238] = 0xF0, f[239] = 0x01;
    auto r = ReadEckRecord(f, 500);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->olderLayout);
    EXPECT_EQ(r->expectedReply.from, 85);
    EXPECT_EQ(r->expectedReply.flags, 0x1234);
    EXPECT_TRUE(r->bookOffInOlder);
    EXPECT_EQ(r->politiqueLivre, 1);
    EXPECT_EQ(r->optStructurePions, 0);
    EXPECT_EQ(r->roquesBlancs, 3);
    EXPECT_EQ(r->modeCadence, 2);
    EXPECT_EQ(r->profondeurMax, 12);
    EXPECT_EQ(r->tempsRestant[0], 10000);
    EXPECT_EQ(r->echiquier[0], 255);
    EXPECT_EQ(r->trait, 1);
    ASSERT_EQ(r->moves.size(), 2u);
    EXPECT_EQ(r->moves[1].from, 85);
    EXPECT_EQ(r->moves[1].flags, 0x01F0);
}

TEST(EckRecord, MalformedFilesAreRefusedWithAReason) {
    std::vector<uint8_t> good = WriteEckRecord(sample());
    size_t movesEnd = 218 + 4 * 3;
    // Every possible length is tried. At 229 the last move lacks a byte and the file is refused;
    // from 230 on only the trailer is short, and the record still loads.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        auto r = ReadEckRecord(part, 500);
        EXPECT_EQ(r.ok(), cut >= movesEnd) << cut;
        if (!r.ok()) {
            EXPECT_FALSE(r.error().empty());
        }
    }
    std::vector<uint8_t> many = good;
    // 0x01F3 is 499, the index of the last move. The file is also far too short for that many: 218
    // + 500 * 4 = 2218 bytes.
    many[32] = 0xF3, many[33] = 0x01; // 500 moves
    EXPECT_FALSE(ReadEckRecord(many, 500).ok());
    many[32] = 0xFE, many[33] = 0xFF, many[34] = 0xFF, many[35] = 0xFF; // -2
    EXPECT_FALSE(ReadEckRecord(many, 500).ok());
    // Bytes 33 and 34 still hold 0xFF from the case before, which makes the count 0x7FFFFFFF.
    many[32] = 0xFF, many[35] = 0x7F; // the largest count, which one more must not overflow
    EXPECT_FALSE(ReadEckRecord(many, 500).ok());
    std::vector<uint8_t> other(good);
    other[3] = 'X';
    EXPECT_FALSE(ReadEckRecord(other, 500).ok());
    std::mt19937 rng(9);
    // Damaged bytes may still form a readable record, so success is allowed and only the move
    // limit is checked. About half the rounds take the older signature, to send the same bytes
    // through the other layout.
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> b = good;
        for (int k = 0; k < 6; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
        if (rng() % 2) std::memcpy(b.data(), "PMGA", 4);
        auto r = ReadEckRecord(b, 500);
        if (r.ok()) {
            EXPECT_LE(r->moves.size(), 500u);
        }
    }
    std::vector<uint8_t> older(100, 0);
    std::memcpy(older.data(), "PMGA", 4);
    EXPECT_FALSE(ReadEckRecord(older, 500).ok());
}

} // namespace
