#pragma once
// The saved view of a 3D board window: camera and board placement, colours
// and render options, 92 bytes little-endian in the settings file.
#include <array>
#include <cstdint>

#include "platform/core/result.h"
#include "platform/rm/material.h"
#include "platform/rm/vec3.h"

namespace pm::b3d {

constexpr size_t kSceneViewRecordBytes = 92;

struct SceneViewRecord {
    rm::Vec3 cameraPosition, boardPosition, cameraDirection, cameraUp, boardDirection, boardUp;
    uint32_t background = 0, blackPieces = 0, whitePieces = 0; // 0xAARRGGBB
    int8_t designType = 2;
    uint8_t shadeMode = 1, shadows = 0, rgb = 0, linear = 0, dither = 0;

    std::array<uint8_t, kSceneViewRecordBytes> encode() const;
    static Result<SceneViewRecord> decode(const uint8_t* bytes, size_t size);
};

uint32_t toD3DColor(rm::Color c);
rm::Color fromD3DColor(uint32_t c);

} // namespace pm::b3d
