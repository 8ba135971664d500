#pragma once
// Small parts the piece sets share: balls, rings, rounded blocks, the sectors
// of battlements, crosses, and turning whole parts into place.
#include "platform/rm/meshbuilder.h"
#include "tools/meshes/meshshapes.h"

namespace pm::meshes {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 32;

void addBall(rm::MeshBuilder& m, rm::Vec3 centre, float radius, int material, int segments = 24);
// A ring about the z axis through centre.
void addTorus(rm::MeshBuilder& m, rm::Vec3 centre, float major, float minor, int material);
// A block of half-sizes h whose edges and corners are rounded by r.
void addRoundBox(rm::MeshBuilder& m, rm::Vec3 centre, rm::Vec3 h, float r, int material, int steps = 3);
// A piece of a ring between radii r0 and r1, heights z0 and z1 and angles a0
// and a1 (radians): the merlons of a battlement.
void addSector(rm::MeshBuilder& m, float r0, float r1, float z0, float z1, float a0, float a1, int material);
// Merlons round a rim: count of them, each filling `fill` of its share.
void addBattlement(rm::MeshBuilder& m, float r0, float r1, float z0, float z1, int count, float fill, int material,
                   float phase = 0);
// A cross of square section standing on (0, 0, z0): arms reach `span` out,
// the whole is `height` tall; pattee flares the arms' ends.
void addCross(rm::MeshBuilder& m, float z0, float height, float span, float thick, bool pattee, int material);
// A convex outline of (x, y) points extruded along z from z0 to z1.
void addSlab(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& xy, float z0, float z1, int material);
// A convex outline of (x, z) points standing upright, from y0 to y1 thick.
void addPlate(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& xz, float y0, float y1, int material);
// A flat disc facing +y (a sun, a badge), centred on c.
void addFacingDisc(rm::MeshBuilder& m, rm::Vec3 c, float radius, float half, int material);

// A bishop's mitre from z0, h tall, its slit cut down the front; ball adds
// a finial.
rm::MeshBuilder mitreMesh(float z0, float h, bool ball, int material);

// Turns vertices from firstVertex about the y axis (z towards x) by angle.
void rotateY(rm::MeshBuilder& m, size_t firstVertex, float angle);
void shift(rm::MeshBuilder& m, size_t firstVertex, rm::Vec3 by);

} // namespace pm::meshes
