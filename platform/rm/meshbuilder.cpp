/*
 * Fills and queries a triangle mesh held in the object's own public vectors. Faces are stored as
 * index triples, so their vertices may come before or after them, but must be in place before
 * normals are generated or a ray is tested, since the indices are used unchecked.
 */
#include "platform/rm/meshbuilder.h"

#include <limits>

namespace pm::rm {

// All triangles share the first index: 4, 5, 6, 7 gives (4, 5, 6) and (4, 6, 7), which suits
// convex polygons; fewer than three indices add nothing.
void MeshBuilder::addPolygon(const std::vector<uint32_t>& indices, int material) {
    for (size_t i = 2; i < indices.size(); ++i)
        triangles.push_back({{indices[0], indices[i - 1], indices[i]}, material});
}

void MeshBuilder::generateNormals(size_t firstVertex, size_t firstTriangle) {
    for (size_t i = firstVertex; i < vertices.size(); ++i) vertices[i].normal = {};
    for (size_t k = firstTriangle; k < triangles.size(); ++k) {
        const Triangle& t = triangles[k];
        Vec3 a = vertices[t.v[0]].position, b = vertices[t.v[1]].position, c = vertices[t.v[2]].position;
        // Left-handed: a clockwise face seen from outside has its normal towards the viewer.
        Vec3 n = cross(b - a, c - a);
        // The cross product is twice the triangle's area long, so bigger faces weigh more. A
        // vertex before firstVertex would gather sums that are not normalised afterwards.
        for (uint32_t i : t.v) vertices[i].normal += n;
    }
    for (size_t i = firstVertex; i < vertices.size(); ++i) vertices[i].normal = normalized(vertices[i].normal);
}

void MeshBuilder::setMaterialPower(float power) {
    if (materials.empty()) materials.push_back(Material{color});
    for (Material& m : materials) m.power = power;
}

bool MeshBuilder::bounds(Vec3& lo, Vec3& hi) const {
    if (vertices.empty()) return false;
    lo = hi = vertices[0].position;
    for (const Vertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    return true;
}

std::optional<float> MeshBuilder::intersect(Vec3 origin, Vec3 dir) const {
    float best = std::numeric_limits<float>::max();
    bool hit = false;
    for (const Triangle& t : triangles) {
        // Moller-Trumbore, both faces.
        Vec3 a = vertices[t.v[0]].position;
        Vec3 e1 = vertices[t.v[1]].position - a, e2 = vertices[t.v[2]].position - a;
        Vec3 p = cross(dir, e2);
        float det = dot(e1, p);
        // A ray parallel to the triangle's plane, or a triangle without area, leaves no usable
        // determinant to divide by.
        if (std::fabs(det) < 1e-9f) continue;
        float inv = 1 / det;
        Vec3 s = origin - a;
        float u = dot(s, p) * inv;
        if (u < 0 || u > 1) continue;
        Vec3 q = cross(s, e1);
        float v = dot(dir, q) * inv;
        if (v < 0 || u + v > 1) continue;
        float d = dot(e2, q) * inv;
        // d counts in lengths of dir; the lower limit drops hits behind or at the origin.
        if (d > 1e-6f && d < best) {
            best = d;
            hit = true;
        }
    }
    if (!hit) return std::nullopt;
    return best;
}

} // namespace pm::rm
