/*
 * Decodes BMP bytes into 32-bit RGB pixels with an optional colour table, and encodes an image as
 * an uncompressed 24-bit or 8-bit BMP. Reading goes through header, bit masks, colour table and
 * pixel rows; later stages rely on sizes checked earlier, so their order matters. The file
 * functions only move bytes between the disk and these two in-memory codecs. The little-endian
 * read helpers check no bounds, so a length test must come before each use.
 */
#include "platform/gdi/bmpcodec.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pm::gdi {

namespace {

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
int32_t s32(const uint8_t* p) { return int32_t(u32(p)); }

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    explicit Channel(uint32_t m) : mask(m) {
        // A zero mask has no set bit for the loop below to stop at; max stays 0 and value() then
        // returns 0 instead of dividing by it.
        if (!mask) return;
        while (!((mask >> shift) & 1)) ++shift;
        max = mask >> shift;
    }
    int value(uint32_t pixel) const {
        if (!max) return 0;
        // Adding half of max rounds to the nearest value. Mask 0x7C00 gives shift 10 and max 31,
        // so a field of 16 becomes (4080 + 15) / 31 = 132.
        return int((((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

} // namespace

Result<BmpImage> readBmp(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    // The 14-byte file header and the smallest info header; this covers the reads at offsets 10
    // and 14 below.
    if (size < 14 + 12) return fail("BMP: file too short");
    if (b[0] != 'B' || b[1] != 'M') return fail("BMP: no BM signature");
    const uint32_t pixelOffset = u32(b + 10);
    const uint32_t headerSize = u32(b + 14);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return fail("BMP: unknown header size " + std::to_string(headerSize));
    // Covers the field reads that follow: the last one ends at byte 36 of the info header and is
    // made only for sizes of 40 and up.
    if (14 + uint64_t(headerSize) > size) return fail("BMP: header cut short");

    // 1. Header fields.
    int64_t width = 0, height = 0;
    int planes = 0, bpp = 0;
    uint32_t compression = 0, colorsUsed = 0;
    const uint8_t* h = b + 14;
    if (headerSize == 12) {
        width = u16(h + 4);
        height = int16_t(u16(h + 6));
        planes = u16(h + 8);
        bpp = u16(h + 10);
    } else {
        width = s32(h + 4);
        height = s32(h + 8);
        planes = u16(h + 12);
        bpp = u16(h + 14);
        compression = u32(h + 16);
        colorsUsed = u32(h + 32);
    }
    if (planes != 1) return fail("BMP: planes must be 1");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail("BMP: unsupported depth " + std::to_string(bpp));
    const bool topDown = height < 0;
    // Height is held in 64 bits, so even -2147483648 can be negated; the size limit then rejects
    // it.
    if (topDown) height = -height;
    if (width <= 0 || height <= 0) return fail("BMP: empty or negative size");
    // The side limit alone is not enough: 16384 x 16384 passes it but has 268435456 pixels, four
    // times the allowed count.
    if (width > kMaxBmpSide || height > kMaxBmpSide || width * height > kMaxBmpPixels)
        return fail("BMP: picture too large");

    // 2. Bit fields of 16- and 32-bit pixels.
    uint32_t masks[3] = {0, 0, 0};
    if (compression == 3) {
        if (bpp != 16 && bpp != 32) return fail("BMP: bit fields need 16 or 32 bits per pixel");
        // Headers of 52 bytes and more contain the masks at their byte 40, while a 40-byte header
        // is followed by them; both come to file offset 54.
        const uint64_t at = headerSize >= 52 ? 14 + 40 : 14 + uint64_t(headerSize);
        if (at + 12 > size) return fail("BMP: bit fields cut short");
        for (int i = 0; i < 3; ++i) masks[i] = u32(b + at + 4 * i);
    } else if (compression != 0) {
        return fail("BMP: compression " + std::to_string(compression) + " not supported");
    } else if (bpp == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bpp == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }

    // 3. Colour table.
    BmpImage out;
    out.bitsPerPixel = bpp;
    if (bpp <= 8) {
        const uint32_t maxColors = 1u << bpp;
        // A count of 0 stands for the full table, 256 colours at 8 bits; the 12-byte header has no
        // such field and also ends up here with 0.
        uint32_t count = colorsUsed ? colorsUsed : maxColors;
        if (count > maxColors) return fail("BMP: colour table larger than the depth allows");
        // Entries are blue, green, red, with a fourth unused byte except after the 12-byte header.
        const int entry = headerSize == 12 ? 3 : 4;
        const uint64_t at = 14 + uint64_t(headerSize) + (compression == 3 ? 12 : 0);
        if (at + uint64_t(count) * entry > size) return fail("BMP: colour table cut short");
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* c = b + at + i * entry;
            out.colorTable.push_back(qRgb(c[2], c[1], c[0]));
        }
    }

    // 4. Pixel rows, each padded to 4 bytes.
    const uint64_t stride = ((uint64_t(width) * bpp + 31) / 32) * 4;
    if (pixelOffset < 14 + headerSize) return fail("BMP: pixel data overlaps the header");
    // The offset is tested first, because size - pixelOffset would wrap round if the offset were
    // larger.
    if (pixelOffset > size || stride * uint64_t(height) > size - pixelOffset) return fail("BMP: pixel data cut short");
    out.image = QImage(int(width), int(height), QImage::Format_RGB32);
    if (out.image.isNull()) return fail("BMP: out of memory");
    const Channel r(masks[0]), g(masks[1]), bl(masks[2]);
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = b + pixelOffset + stride * uint64_t(row);
        // Rows are stored bottom up unless the height was negative: row 0 of a 10-row file goes to
        // y = 9.
        const int y = int(topDown ? row : height - 1 - row);
        auto* dst = reinterpret_cast<QRgb*>(out.image.scanLine(y));
        for (int64_t x = 0; x < width; ++x) {
            QRgb px = 0;
            if (bpp <= 8) {
                const int perByte = 8 / bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits per pixel, x = 0 shifts
                // by 4 and x = 1 by 0.
                const int shift = 8 - bpp * int(x % perByte + 1);
                const uint32_t index = (src[x / perByte] >> shift) & ((1u << bpp) - 1);
                // An index past the table draws black, as the display does.
                px = index < out.colorTable.size() ? out.colorTable[index] : qRgb(0, 0, 0);
            } else if (bpp == 24) {
                const uint8_t* p = src + 3 * x;
                px = qRgb(p[2], p[1], p[0]);
            } else {
                const uint32_t v = bpp == 16 ? u16(src + 2 * x) : u32(src + 4 * x);
                px = qRgb(r.value(v), g.value(v), bl.value(v));
            }
            // Forces the top byte to opaque, so a fourth byte in 32-bit pixels has no effect.
            dst[x] = px | 0xFF000000u;
        }
    }
    return out;
}

Result<BmpImage> readBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("BMP: cannot open " + path);
    in.seekg(0, std::ios::end);
    const auto length = in.tellg();
    // A failed tellg gives -1, which must be caught before the length becomes a vector size.
    if (length < 0 || length > std::streamoff(kMaxBmpPixels * 4 + 65536)) return fail("BMP: file too large " + path);
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    if (!in) return fail("BMP: cannot read " + path);
    return readBmp(bytes);
}

namespace {

int nearestIndex(const std::vector<QRgb>& table, QRgb c) {
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const long dr = qRed(table[i]) - qRed(c), dg = qGreen(table[i]) - qGreen(c), db = qBlue(table[i]) - qBlue(c);
        // Squared distance with green weighted most and blue least; on a tie the lower index
        // stays, since only a smaller distance replaces it.
        const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = int(i);
        if (d == 0) break;
    }
    return best;
}

} // namespace

std::vector<uint8_t> writeBmp(const QImage& source, const std::vector<QRgb>& colorTable) {
    // The conversion lets the row loop read every source format as QRgb.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // More than 256 entries do not fit a one-byte index, so such a table is ignored and 24 bits
    // are written.
    const bool indexed = !colorTable.empty() && colorTable.size() <= 256;
    const int bpp = indexed ? 8 : 24;
    const uint32_t w = uint32_t(image.width()), h = uint32_t(image.height());
    const uint32_t stride = ((w * bpp + 31) / 32) * 4;
    const uint32_t tableBytes = indexed ? uint32_t(colorTable.size()) * 4 : 0;
    // Must equal the bytes pushed before the first row: 14 and 40 for the headers plus the table,
    // so 1078 with 256 colours.
    const uint32_t offset = 14 + 40 + tableBytes;
    std::vector<uint8_t> out;
    out.reserve(offset + stride * h);
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + stride * h);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, w);
    // A positive height announces bottom-up rows, which is why the row loop below runs from the
    // last line to the first.
    put32(out, h);
    put16(out, 1);
    put16(out, uint32_t(bpp));
    put32(out, 0);
    put32(out, stride * h);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, indexed ? uint32_t(colorTable.size()) : 0);
    put32(out, 0);
    for (size_t i = 0; indexed && i < colorTable.size(); ++i) {
        out.push_back(uint8_t(qBlue(colorTable[i])));
        out.push_back(uint8_t(qGreen(colorTable[i])));
        out.push_back(uint8_t(qRed(colorTable[i])));
        out.push_back(0);
    }
    for (int y = int(h) - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const size_t start = out.size();
        QRgb lastColor = 0;
        // -1 forces a search for the first pixel, since lastColor 0 is also real black; after
        // that, a run of one colour searches the table only once.
        int lastIndex = -1;
        for (uint32_t x = 0; x < w; ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            if (indexed) {
                if (lastIndex < 0 || c != lastColor) lastIndex = nearestIndex(colorTable, c), lastColor = c;
                out.push_back(uint8_t(lastIndex));
            } else {
                out.push_back(uint8_t(qBlue(c)));
                out.push_back(uint8_t(qGreen(c)));
                out.push_back(uint8_t(qRed(c)));
            }
        }
        // Pads the row with zeros to the stride, which the sizes in the header already count.
        out.resize(start + stride, 0);
    }
    return out;
}

Result<void> writeBmpFile(const std::string& path, const QImage& image, const std::vector<QRgb>& colorTable) {
    const std::vector<uint8_t> bytes = writeBmp(image, colorTable);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail("BMP: cannot create " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return fail("BMP: cannot write " + path);
    return {};
}

} // namespace pm::gdi
