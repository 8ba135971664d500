#pragma once
// Solids the default meshes are made of, added to a mesh builder with one
// material index: lathe-turned profiles, boxes and extruded convex outlines.
#include <utility>
#include <vector>

#include "platform/rm/meshbuilder.h"

namespace pm::meshes {

// A profile of (radius, height) points from the bottom axis to the top axis,
// turned about the z axis in the given number of segments.
void addLathe(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& profile, int segments, int material);
void addBox(rm::MeshBuilder& m, rm::Vec3 lo, rm::Vec3 hi, int material);
// A convex outline in the y-z plane extruded from x = -half to x = +half.
void addPrism(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& yz, float half, int material);

} // namespace pm::meshes
