/*
 * Packs a saved 3D view into a fixed block of bytes and reads it back, and converts between float
 * colours and packed colour words. Six vectors take the first 72 bytes, three colour words follow,
 * and one-byte options run from 84 to 89. encode and decode hold the same offsets separately, so a
 * change to one needs the same change in the other. Reading refuses geometry that cannot be used,
 * but replaces an option out of range with a default.
 */
#include "board3d/sceneviewrecord.h"

#include <cmath>
#include <cstring>

namespace pm::b3d {
namespace {

void put32(uint8_t* p, uint32_t v) {
    // Shifting instead of copying memory gives the same bytes on every host: 0x11223344 is stored
    // as 44 33 22 11.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void putVec(uint8_t* p, rm::Vec3 v) {
    for (float f : {v.x, v.y, v.z}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        put32(p, bits);
        p += 4;
    }
}
rm::Vec3 getVec(const uint8_t* p) {
    float f[3];
    for (int i = 0; i < 3; ++i) {
        uint32_t bits = get32(p + 4 * i);
        std::memcpy(&f[i], &bits, 4);
    }
    return {f[0], f[1], f[2]};
}
bool finite(rm::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

std::array<uint8_t, kSceneViewRecordBytes> SceneViewRecord::encode() const {
    // The zero fill also settles bytes 90 and 91, which no field uses and decode does not read.
    std::array<uint8_t, kSceneViewRecordBytes> b{};
    putVec(&b[0], cameraPosition);
    putVec(&b[12], boardPosition);
    putVec(&b[24], cameraDirection);
    putVec(&b[36], cameraUp);
    putVec(&b[48], boardDirection);
    putVec(&b[60], boardUp);
    put32(&b[72], background);
    put32(&b[76], blackPieces);
    put32(&b[80], whitePieces);
    b[84] = static_cast<uint8_t>(designType);
    b[85] = shadeMode;
    b[86] = shadows;
    b[87] = rgb;
    b[88] = linear;
    b[89] = dither;
    return b;
}

Result<SceneViewRecord> SceneViewRecord::decode(const uint8_t* b, size_t size) {
    if (!b || size != kSceneViewRecordBytes) return fail("a scene record has 92 bytes");
    SceneViewRecord r;
    r.cameraPosition = getVec(&b[0]);
    r.boardPosition = getVec(&b[12]);
    r.cameraDirection = getVec(&b[24]);
    r.cameraUp = getVec(&b[36]);
    r.boardDirection = getVec(&b[48]);
    r.boardUp = getVec(&b[60]);
    for (rm::Vec3 v : {r.cameraPosition, r.boardPosition, r.cameraDirection, r.cameraUp, r.boardDirection, r.boardUp})
        if (!finite(v)) return fail("a scene record with a position that is not a number");
    // A zero direction cannot orient a frame.
    if (rm::length(r.cameraDirection) == 0 || rm::length(r.boardDirection) == 0)
        return fail("a scene record without directions");
    r.background = get32(&b[72]);
    r.blackPieces = get32(&b[76]);
    r.whitePieces = get32(&b[80]);
    // Read as signed: a byte of 200 becomes -56, falls outside 1 to 3 and turns into type 2.
    r.designType = static_cast<int8_t>(b[84]);
    if (r.designType < 1 || r.designType > 3) r.designType = 2;
    r.shadeMode = b[85] <= 2 ? b[85] : 1;
    r.shadows = b[86] != 0;
    r.rgb = b[87] != 0;
    r.linear = b[88] != 0;
    r.dither = b[89] != 0;
    return r;
}

uint32_t toD3DColor(rm::Color c) {
    // fmax returns the other operand for a NaN, so a NaN channel becomes 0; 0.5 gives 127.5 and
    // rounds to 128.
    auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255)); };
    return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

rm::Color fromD3DColor(uint32_t c) {
    return {static_cast<float>((c >> 16) & 0xFF) / 255, static_cast<float>((c >> 8) & 0xFF) / 255,
            static_cast<float>(c & 0xFF) / 255, 1};
}

} // namespace pm::b3d
