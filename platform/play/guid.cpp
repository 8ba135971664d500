/*
 * Converts identifiers between their fields, 16 raw bytes and braced text. Parsing first gathers
 * the digits in raw byte order and lets fromBytes build the fields, so both forms rest on one
 * layout. The fields are taken apart and joined by shifts, which makes the result independent of
 * the machine's byte order.
 */
#include "platform/play/guid.h"

#include "platform/play/netresult.h"

#include <cstdio>
#include <random>

namespace pm::play {

void Guid::toBytes(uint8_t out[16]) const {
    // Low byte first: 0x36E95EE0 is stored as E0 5E E9 36.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(data1 >> (8 * i));
    out[4] = static_cast<uint8_t>(data2);
    out[5] = static_cast<uint8_t>(data2 >> 8);
    out[6] = static_cast<uint8_t>(data3);
    out[7] = static_cast<uint8_t>(data3 >> 8);
    for (int i = 0; i < 8; ++i) out[8 + i] = data4[i];
}

Guid Guid::fromBytes(const uint8_t in[16]) {
    Guid g;
    g.data1 = uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
    g.data2 = static_cast<uint16_t>(in[4] | in[5] << 8);
    g.data3 = static_cast<uint16_t>(in[6] | in[7] << 8);
    for (int i = 0; i < 8; ++i) g.data4[i] = in[8 + i];
    return g;
}

Guid Guid::random() {
    static std::random_device device;
    static std::mt19937_64 generator(device());
    uint8_t bytes[16];
    // Two 64-bit draws fill the 16 bytes, eight each.
    for (int i = 0; i < 16; i += 8) {
        uint64_t v = generator();
        for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    return fromBytes(bytes);
}

} // namespace pm::play

int FormatGuidText(const Guid* guid, std::string& out) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid->data1, guid->data2,
                  guid->data3, guid->data4[0], guid->data4[1], guid->data4[2], guid->data4[3], guid->data4[4],
                  guid->data4[5], guid->data4[6], guid->data4[7]);
    out = text;
    return 38;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Reads the next byte of the text at pos, skipping one '-' before it.
uint8_t readByte(const std::string& text, size_t& pos) {
    if (pos < text.size() && text[pos] == '-') ++pos;
    int hi = pos < text.size() ? hexValue(text[pos]) : 0;
    int lo = pos + 1 < text.size() ? hexValue(text[pos + 1]) : 0;
    // Moves on by two even past the end, where digits read as 0. A text that is too short thus
    // leaves pos beyond its end, and ParseGuidText finds no closing brace.
    pos += 2;
    return static_cast<uint8_t>(hi << 4 | lo);
}

} // namespace

int32_t ParseGuidText(const std::string& text, Guid* out) {
    if (text.empty() || text[0] != '{') return E_FAIL;
    size_t pos = 1;
    // Filled in the order fromBytes expects: for a text starting {36E95EE0 the bytes 36, E9, 5E
    // and E0 go to b[3], b[2], b[1] and b[0].
    uint8_t b[16];
    // The three first fields are written most significant byte first.
    for (int i = 3; i >= 0; --i) b[i] = readByte(text, pos);
    for (int i = 5; i >= 4; --i) b[i] = readByte(text, pos);
    for (int i = 7; i >= 6; --i) b[i] = readByte(text, pos);
    for (int i = 8; i < 16; ++i) b[i] = readByte(text, pos);
    // In the full form pos is 37 here, after the opening brace, 32 digits and 4 hyphens. Text
    // behind the closing brace is not looked at.
    if (pos < text.size() && text[pos] == '}') {
        *out = Guid::fromBytes(b);
        return S_OK;
    }
    *out = Guid{};
    return E_FAIL;
}

// Both pointers are dereferenced unchecked, so neither may be null.
int GuidEqual(const Guid* a, const Guid* b) { return *a == *b ? 1 : 0; }
