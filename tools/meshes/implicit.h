#pragma once
// Sculpted shapes as signed distance functions (negative inside), blended
// with smooth unions and turned into meshes by a surface-nets polygoniser:
// the knights' heads and every other form a lathe cannot turn.
#include <functional>

#include "platform/rm/meshbuilder.h"

namespace pm::meshes {

using rm::Vec3;
using Sdf = std::function<float(Vec3)>;

float sdSphere(Vec3 p, Vec3 c, float r);
// An ellipsoid with radii r along x, y, z (a close bound, not exact).
float sdEllipsoid(Vec3 p, Vec3 c, Vec3 r);
// A cone between two spheres: radius ra at a, rb at b.
float sdRoundCone(Vec3 p, Vec3 a, Vec3 b, float ra, float rb);
float sdCapsule(Vec3 p, Vec3 a, Vec3 b, float r);
// A box of half-sizes h with edges rounded by r.
float sdRoundBox(Vec3 p, Vec3 c, Vec3 h, float r);
// A disc about the z axis: radius r, half-height h, edges rounded by e.
float sdDisc(Vec3 p, Vec3 c, float r, float h, float e);
float sdTorus(Vec3 p, Vec3 c, float major, float minor);

// Blends within k of the seam.
float smoothUnion(float a, float b, float k);
float smoothSubtract(float a, float from, float k);
float smoothIntersect(float a, float b, float k);

// Polygonises the zero surface inside the box lo-hi with cubes of the given
// size; normals come from the field's gradient. Texture coordinates are a
// side projection: u along y, v along z, both times uvScale.
rm::MeshBuilder polygonise(const Sdf& f, Vec3 lo, Vec3 hi, float cell, int material, float uvScale = 1.0f);

// Appends src to dst, its vertex indices shifted and materials kept.
void append(rm::MeshBuilder& dst, const rm::MeshBuilder& src);

} // namespace pm::meshes
