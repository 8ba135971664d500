#pragma once
// A 16-byte identifier of a program, a session instance or a service provider,
// with its braced text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" that keeps
// a chosen provider in the settings.
#include <cstdint>
#include <string>

namespace pm::play {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0, data3 = 0;
    uint8_t data4[8] = {};

    bool operator==(const Guid&) const = default;
    bool isNull() const { return *this == Guid{}; }
    // The 16 bytes in storage order (fields little-endian), and back.
    void toBytes(uint8_t out[16]) const;
    static Guid fromBytes(const uint8_t in[16]);
    // A fresh random identifier for a session instance.
    static Guid random();
};

} // namespace pm::play

using pm::play::Guid;

// Writes the 38-character upper-case text form into out; returns 38.
int FormatGuidText(const Guid* guid, std::string& out);

// Reads the text form: 0 on success, E_FAIL without the opening brace (the
// guid untouched) or without the closing one (the guid zeroed). A digit that
// is not hexadecimal counts as 0 and a '-' where a byte begins is skipped.
int32_t ParseGuidText(const std::string& text, Guid* out);

int GuidEqual(const Guid* a, const Guid* b);
