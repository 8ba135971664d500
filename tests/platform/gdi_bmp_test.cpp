/*
 * Checks the BMP reader and writer against each other and against files built byte by byte. Round
 * trips cover what the writer produces, while makeBmp supplies the depths, layouts and damage it
 * does not. The damage is done by overwriting header fields at fixed offsets, so poke32 and the
 * test cases depend on the 40-byte header makeBmp lays out. The last test corrupts a written file
 * at random and asks that the reader either refuses it or returns a real picture.
 */
#include "platform/gdi/bmpcodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using pm::gdi::readBmp;
using pm::gdi::writeBmp;

namespace {

// A hand-made file: 40-byte header, the given depth, colour table and rows.
std::vector<uint8_t> makeBmp(int w, int h, int bpp, const std::vector<uint32_t>& table, const std::vector<uint8_t>& rows,
                             uint32_t compression = 0) {
    std::vector<uint8_t> b;
    auto p16 = [&](uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
    auto p32 = [&](uint32_t v) { p16(v & 0xFFFF), p16(v >> 16); };
    // The file header of 14 bytes and the info header of 40 make 54; each table entry adds four,
    // so two colours put the pixels at 62.
    const uint32_t offset = 54 + uint32_t(table.size()) * 4;
    b.push_back('B'), b.push_back('M');
    p32(offset + uint32_t(rows.size())), p32(0), p32(offset);
    // Resulting offsets, which the tests below overwrite: header size 14, width 18, height 22,
    // planes 26, depth 28, compression 30 and colour count 46. The pixel offset written before
    // them is at 10.
    p32(40), p32(uint32_t(w)), p32(uint32_t(h)), p16(1), p16(uint32_t(bpp)), p32(compression), p32(0), p32(0), p32(0);
    p32(uint32_t(table.size())), p32(0);
    for (uint32_t c : table) p32(c);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// Writes little-endian with no bounds check, so the vector must already reach at + 4 bytes.
void poke32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Seven pixels of three bytes make 21, so a 24-bit row needs three bytes of padding; red differs
// in each column and green in each row, which exposes swapped or shifted rows.
QImage sample() {
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) image.setPixel(x, y, qRgb(x * 30, y * 50, (x + y) & 1 ? 255 : 1));
    return image;
}

} // namespace

TEST(BmpCodec, TrueColourRoundTripKeepsEveryPixelAndRowOrder) {
    const QImage image = sample();
    auto read = readBmp(writeBmp(image));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->bitsPerPixel, 24);
    // The reader may choose another pixel format, so the picture is converted before it is
    // compared.
    EXPECT_EQ(read->image.convertToFormat(QImage::Format_RGB32), image);
}

TEST(BmpCodec, PaletteRoundTripTakesNearestEntries) {
    const std::vector<QRgb> table = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 0, 0)};
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(250, 250, 250));
    // Off by 10, 10 and 5 from the table's red, far nearer than black or white; the fill of 250
    // likewise goes to white and the 3s below to black.
    image.setPixel(0, 0, qRgb(190, 10, 5));
    image.setPixel(2, 1, qRgb(3, 3, 3));
    auto read = readBmp(writeBmp(image, table));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->bitsPerPixel, 8);
    EXPECT_EQ(read->colorTable, table);
    EXPECT_EQ(read->image.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(read->image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(read->image.pixel(2, 1), qRgb(0, 0, 0));
}

TEST(BmpCodec, DecodesLowDepthsBitFieldsAndTopDown) {
    // 1 bit: 9 pixels, row padded to 4 bytes; bottom row first.
    auto one = readBmp(makeBmp(9, 2, 1, {0x000000, 0xFFFFFF}, {0x80, 0x80, 0, 0, 0x7F, 0x00, 0, 0}));
    // Bits run from the high end: 0x80 0x80 sets pixels 0 and 8 of the bottom row, and 0x7F 0x00
    // sets pixels 1 to 7 of the top one.
    ASSERT_TRUE(one.ok()) << one.error();
    EXPECT_EQ(one->image.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(one->image.pixel(8, 1), qRgb(255, 255, 255));
    EXPECT_EQ(one->image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(one->image.pixel(1, 0), qRgb(255, 255, 255));
    // 4 bits with an index past a short table: drawn black, not read out of bounds.
    auto four = readBmp(makeBmp(2, 1, 4, {0x102030, 0x405060}, {0x1F, 0, 0, 0}));
    // In 0x1F the high nibble comes first: entry 1, then index 15, which a table of two does not
    // have.
    ASSERT_TRUE(four.ok()) << four.error();
    EXPECT_EQ(four->image.pixel(0, 0), qRgb(0x40, 0x50, 0x60));
    EXPECT_EQ(four->image.pixel(1, 0), qRgb(0, 0, 0));
    // 16 bits 5-5-5.
    auto sixteen = readBmp(makeBmp(1, 1, 16, {}, {0x00, 0x7C, 0, 0}));
    // The two bytes read as 0x7C00, where the five red bits are all set; 31 must widen to 255, not
    // to 248.
    ASSERT_TRUE(sixteen.ok()) << sixteen.error();
    EXPECT_EQ(sixteen->image.pixel(0, 0), qRgb(255, 0, 0));
    // Top-down (negative height) 24 bits.
    auto top = makeBmp(1, 2, 24, {}, {0, 0, 255, 0, 0, 255, 0, 0});
    // Turning the height from 2 to -2 leaves the rows as they are, so the first one stored, red in
    // blue-green-red order, becomes the top.
    poke32(top, 22, uint32_t(-2));
    auto topRead = readBmp(top);
    ASSERT_TRUE(topRead.ok()) << topRead.error();
    EXPECT_EQ(topRead->image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(topRead->image.pixel(0, 1), qRgb(0, 255, 0));
}

TEST(BmpCodec, MalformedFilesGiveErrors) {
    // Two pixels take six bytes, padded to eight, so two rows need exactly 16 and the file is 70
    // bytes long; losing one byte is already too short.
    const auto good = makeBmp(2, 2, 24, {}, std::vector<uint8_t>(16, 7));
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // Some cases aim at arithmetic: the offset 0xFFFFFFF0 plus 16 pixel bytes wraps to 0 in 32
    // bits, and 16384 rows of eight bytes ask for 131072 bytes where 16 exist.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"no signature", [](auto& b) { b[0] = 'X'; }},
        {"unknown header size", [](auto& b) { poke32(b, 14, 41); }},
        {"header cut short", [](auto& b) { poke32(b, 14, 124); b.resize(60); }},
        {"zero planes", [](auto& b) { b[26] = 0; }},
        {"depth 7", [](auto& b) { b[28] = 7; }},
        {"zero width", [](auto& b) { poke32(b, 18, 0); }},
        {"negative width", [](auto& b) { poke32(b, 18, uint32_t(-5)); }},
        {"huge", [](auto& b) { poke32(b, 18, 60000); poke32(b, 22, 60000); }},
        {"pixels cut short", [](auto& b) { b.resize(b.size() - 1); }},
        {"pixel offset past the end", [](auto& b) { poke32(b, 10, 0xFFFFFFF0u); }},
        {"pixel offset inside the header", [](auto& b) { poke32(b, 10, 20); }},
        {"run-length compression", [](auto& b) { poke32(b, 30, 1); }},
        {"bit fields on 24 bits", [](auto& b) { poke32(b, 30, 3); }},
        {"tall rows overflow", [](auto& b) { poke32(b, 22, 16384); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own copy, so one kind of damage cannot hide behind another.
        auto bytes = good;
        c.spoil(bytes);
        auto read = readBmp(bytes);
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.error().empty());
    }
    auto table = makeBmp(1, 1, 8, std::vector<uint32_t>(2, 0), {0, 0, 0, 0});
    poke32(table, 46, 257); // more colours than 8 bits allow
    EXPECT_FALSE(readBmp(table).ok());
    // Two hundred entries need 800 bytes, while the whole file has 54 + 8 + 4 = 66.
    poke32(table, 46, 200); // table runs past the end
    EXPECT_FALSE(readBmp(table).ok());
}

TEST(BmpCodec, RandomlyCorruptedFilesNeverCrash) {
    const auto good = writeBmp(sample(), {qRgb(0, 0, 0), qRgb(9, 9, 9), qRgb(255, 0, 0)});
    // A fixed seed makes a failing round repeat on the next run.
    std::mt19937 random(1234);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        auto bytes = good;
        const int changes = 1 + int(random() % 6);
        // Changes stay within the first 60 bytes, where the header fields lie, as damage to pixel
        // values would seldom be refused.
        for (int i = 0; i < changes; ++i) bytes[random() % 60] = uint8_t(random());
        if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        auto read = readBmp(bytes);
        if (read.ok()) {
            ++accepted;
            EXPECT_FALSE(read->image.isNull());
        }
    }
    // Guards against a reader that refuses everything, which would pass the loop without testing a
    // decoded picture.
    EXPECT_GT(accepted, 0);
}
