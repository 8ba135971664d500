/*
 * Turns the bytes of a RIFF WAVE file into a format and its sample bytes. The file version checks
 * the length, loads everything into memory and hands it to the memory version, which walks the
 * chunks once and stops at the first data chunk after a format. Failures come back as messages,
 * and those of the parser gain the path in front.
 */
#include "platform/sound/riffwave.h"

#include <cstring>
#include <fstream>

namespace pm {

namespace {

constexpr size_t kMaxFileSize = 256u << 20;

uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t u32(const uint8_t* p) {
    // Each byte is widened before its shift, since a plain int would overflow when a top byte of
    // 0x80 or more moves up 24 bits.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
bool tagIs(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace

Result<WaveData> readRiffWave(const uint8_t* bytes, size_t size) {
    // 1. The RIFF header of form type WAVE; its size may not claim more than the file.
    if (size < 12) return fail("too short for a RIFF header");
    if (!tagIs(bytes, "RIFF")) return fail("not a RIFF file");
    if (!tagIs(bytes + 8, "WAVE")) return fail("RIFF form is not WAVE");
    size_t end = size;
    uint64_t riffEnd = uint64_t(u32(bytes + 4)) + 8;
    // Bytes after the RIFF form are ignored: a size field of 36 ends the walk at byte 44 even in a
    // longer file. A larger claim leaves the end at the real size.
    if (riffEnd < end) end = static_cast<size_t>(riffEnd);

    // 2. The chunks in order: "fmt " must come before "data"; others are skipped.
    WaveData wave;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= end) {
        const uint8_t* chunk = bytes + pos;
        uint32_t chunkSize = u32(chunk + 4);
        // The loop condition keeps end - pos - 8 from going below zero, so the size is compared
        // without a sum that could wrap.
        if (chunkSize > end - pos - 8) {
            return fail("chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                        "' runs past the end of the file");
        }
        const uint8_t* body = chunk + 8;
        if (tagIs(chunk, "fmt ")) {
            if (chunkSize < 16) return fail("format chunk shorter than 16 bytes");
            WaveFormat& f = wave.format;
            f.formatTag = u16(body);
            f.channels = u16(body + 2);
            f.samplesPerSec = u32(body + 4);
            f.avgBytesPerSec = u32(body + 8);
            f.blockAlign = u16(body + 12);
            f.bitsPerSample = u16(body + 14);
            // A 16-byte PCM chunk has no extra-size word; nothing beyond the chunk is read.
            f.extraSize = chunkSize >= 18 ? u16(body + 16) : 0;
            if (f.channels == 0) return fail("format has no channels");
            if (f.samplesPerSec == 0) return fail("format has a sample rate of 0");
            if (f.blockAlign == 0) return fail("format has a block alignment of 0");
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (!haveFormat) return fail("data chunk before the format chunk");
            // Chunks after the data are not looked at, and an empty data chunk succeeds with no
            // samples.
            wave.samples.assign(body, body + chunkSize);
            return wave;
        }
        // Chunks are padded to an even size.
        pos += 8 + size_t(chunkSize) + (chunkSize & 1u);
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

Result<WaveData> readRiffWaveFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot open " + path);
    std::streamoff length = in.tellg();
    if (length < 0) return fail("cannot read " + path);
    if (static_cast<uint64_t>(length) > kMaxFileSize) return fail(path + " is too large for a wave");
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.seekg(0);
    // An empty file skips the read and is then refused by the parser as too short.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return fail("cannot read " + path);
    Result<WaveData> r = readRiffWave(bytes.data(), bytes.size());
    if (!r.ok()) return fail(path + ": " + r.error());
    return r;
}

} // namespace pm
