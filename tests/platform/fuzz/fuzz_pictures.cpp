// libFuzzer entry: the bytes as a BMP file and as a texture (BMP or PPM).
// A picture read is written again and must read back the same; a small
// texture goes through the colour reduction.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/bmpcodec.h"
#include "platform/rm/texture.h"
#include "tests/support/fuzzentry.h"

namespace {

using pm::fuzz::Seeds;

std::string text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// At the 7 by 5 used for the seeds no channel wraps: red peaks at 6 * 37 = 222, green at 4 * 53 =
// 212 and blue at 7 * 20 = 140.
QImage sample(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x ^ y) * 20 % 256));
    return image;
}

// A file of another depth than our writer's: header of `headerSize` bytes.
std::string handMade(int w, int h, int bpp, uint32_t headerSize, uint32_t compression, const std::vector<uint32_t>& extra,
                     size_t rowBytes) {
    std::string b = "BM";
    auto p16 = [&](uint32_t v) { b += char(v & 0xFF), b += char((v >> 8) & 0xFF); };
    auto p32 = [&](uint32_t v) { p16(v & 0xFFFF), p16(v >> 16); };
    // The 12-byte header goes with three-byte table entries, the longer ones with four-byte
    // entries; the offset below and the loop that writes the table both depend on this size.
    const uint32_t entry = headerSize == 12 ? 3 : 4;
    // Pixels start after the 14-byte file header, the info header and the table: 14 + 12 + 3 * 3 =
    // 35 for the four-bit seed.
    const uint32_t offset = 14 + headerSize + uint32_t(extra.size()) * entry;
    p32(offset + uint32_t(rowBytes)), p32(0), p32(offset), p32(headerSize);
    if (headerSize == 12) {
        p16(uint32_t(w)), p16(uint32_t(h)), p16(1), p16(uint32_t(bpp));
    } else {
        p32(uint32_t(w)), p32(uint32_t(h)), p16(1), p16(uint32_t(bpp)), p32(compression), p32(0), p32(0), p32(0);
        // At 16 bits `extra` holds channel masks, not colours, so the colour count stays 0.
        p32(bpp <= 8 ? uint32_t(extra.size()) : 0), p32(0);
        // Pads a header longer than 40 bytes with zeros, so a 108-byte one ends at byte 122; at 40
        // nothing changes.
        b.resize(14 + headerSize, '\0');
    }
    for (uint32_t v : extra) {
        p16(v & 0xFFFF);
        if (entry == 4) p16(v >> 16);
        else b += char(v >> 16);
    }
    for (size_t i = 0; i < rowBytes; ++i) b += char(i * 29 + 7);
    return b;
}

Seeds seeds() {
    const QImage image = sample(7, 5);
    return {
        {"true-colour.bmp", text(pm::gdi::writeBmp(image))},
        {"palette.bmp", text(pm::gdi::writeBmp(image, {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 0, 0), qRgb(0, 90, 200)}))},
        {"one-bit.bmp", handMade(9, 2, 1, 40, 0, {0x000000, 0xFFFFFF}, 8)},
        {"four-bit-os2.bmp", handMade(3, 2, 4, 12, 0, {0x102030, 0x405060, 0x708090}, 8)},
        {"bit-fields-565.bmp", handMade(2, 2, 16, 40, 3, {0xF800, 0x07E0, 0x001F}, 8)},
        {"top-down-32.bmp", handMade(2, -2, 32, 108, 0, {}, 16)},
        {"binary.ppm", "P6\n2 2\n255\n" + std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x80\x80\x80", 12)},
        {"text.ppm", "P3\n# two pixels\n2 1 15\n15 0 0   0 0 15\n"},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    auto bmp = pm::gdi::readBmp(bytes);
    if (bmp) {
        const QImage& image = bmp->image;
        // An abort is what libFuzzer records as a crash; bytes the reader refuses just go on to
        // the texture step.
        if (image.isNull() || image.width() > pm::gdi::kMaxBmpSide || image.height() > pm::gdi::kMaxBmpSide) std::abort();
        const auto& table = bmp->colorTable;
        // A table of over 256 entries does not fit an 8-bit palette, so such a picture is written
        // as true colour.
        auto again = pm::gdi::readBmp(pm::gdi::writeBmp(image, table.size() <= 256 ? table : std::vector<QRgb>{}));
        if (!again || again->image.size() != image.size()) std::abort();
        // Pixels are compared only without a table, since writing with one maps each pixel to its
        // nearest entry and may change it.
        if (table.empty() && again->image != image) std::abort();
    }
    auto texture = pm::rm::textureFromBytes(bytes, "fuzz");
    if (texture) {
        const QImage& image = (*texture)->image;
        // The input's length picks the arguments: 81 bytes give 1 + 81 % 40 = 2 and false.
        if (image.width() * image.height() <= 64 * 64) pm::rm::reduceColors(image, 1 + int(size % 40), size % 2 == 0);
    }
    return 0;
}
