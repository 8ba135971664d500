#pragma once
// Solids the meshes are made of, added to a mesh builder with one material
// index: lathe-turned profiles, boxes, frusta and extruded convex outlines.
#include <functional>
#include <utility>
#include <vector>

#include "platform/rm/meshbuilder.h"

namespace pm::meshes {

using Profile = std::vector<std::pair<float, float>>;

// A profile of (radius, height) points from the bottom axis to the top axis,
// turned about the z axis in the given number of segments. Texture
// coordinates: u round the axis, v = height x vScale.
void addLathe(rm::MeshBuilder& m, const Profile& profile, int segments, int material, float vScale = 1.0f);
// A lathe whose radius is scaled and angle shifted by shape(angle, height),
// with smooth normals throughout (fluted, twisted or lobed forms).
using LatheShape = std::function<std::pair<float, float>(float angle, float z)>;
void addShapedLathe(rm::MeshBuilder& m, const Profile& profile, int segments, int material, const LatheShape& shape,
                    float vScale = 1.0f);
void addBox(rm::MeshBuilder& m, rm::Vec3 lo, rm::Vec3 hi, int material);
// A solid between an axis-aligned rectangle of half-sizes (bx, by) at z0 and
// one of (tx, ty) at z1, centred on (cx, cy); a zero top makes a pyramid.
void addFrustum(rm::MeshBuilder& m, float cx, float cy, float bx, float by, float z0, float tx, float ty, float z1,
                int material);
// A convex outline in the y-z plane extruded from x = -half to x = +half.
void addPrism(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& yz, float half, int material);

// Vertices moved by scale, then turned about z by angle, then shifted.
void transform(rm::MeshBuilder& m, size_t firstVertex, rm::Vec3 scale, float angleZ, rm::Vec3 shift);
// Turns vertices about the x axis (y towards z) by angle.
void rotateX(rm::MeshBuilder& m, size_t firstVertex, float angle);
// Gives vertices planar texture coordinates: u along x, v along z.
void mapFront(rm::MeshBuilder& m, size_t firstVertex, float scale);

// Builds a profile from strokes.
class ProfileBuilder {
public:
    ProfileBuilder& to(float r, float z);
    // An arc about (cr, cz) from angle a0 to a1 (degrees, 0 pointing out).
    ProfileBuilder& arc(float cr, float cz, float radius, float a0, float a1, int steps);
    // A quadratic curve from the last point through control c to (r, z).
    ProfileBuilder& curve(float cr, float cz, float r, float z, int steps);
    // A half-round bead standing out to radius r between heights z0 and z1.
    ProfileBuilder& bead(float r, float z0, float z1, int steps = 6);
    Profile done() const { return p_; }

private:
    Profile p_;
};

} // namespace pm::meshes
