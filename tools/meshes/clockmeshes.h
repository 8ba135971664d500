#pragma once
// The 3D clock's meshes: a two-dial chess clock whose front lies on z = 0
// facing +z, dials centred at x = -1.61 (White) and x = 1.61 (Black), with
// its buttons' seats on top at y = 1.9; hands and buttons as separate meshes
// that point along +y from their pivot.
#include <filesystem>

#include "platform/rm/meshbuilder.h"

namespace pm::meshes {

rm::MeshBuilder clockBody();
rm::MeshBuilder hourHand();
rm::MeshBuilder minuteHand();
rm::MeshBuilder clockButton();

// clock01.x, cheure.x, cminute.x and clocbout.x with their pictures.
bool writeClockMeshes(const std::filesystem::path& folder);

} // namespace pm::meshes
