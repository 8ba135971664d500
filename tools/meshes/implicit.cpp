/*
 * Evaluates signed distances to simple shapes, blends them, and turns such a field into triangles.
 * Shapes and blends agree that negative means inside, and polygonise relies on that sign to find
 * the surface. It samples the field on a grid, puts one vertex in each cell with mixed corners,
 * then links the vertices of the four cells around each crossed grid edge. The finished mesh can
 * be joined to another with append.
 */
#include "tools/meshes/implicit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pm::meshes {

using rm::dot;
using rm::length;

namespace {

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
float mix(float a, float b, float t) { return a + (b - a) * t; }
Vec3 absv(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec3 maxv(Vec3 v, float m) { return {std::max(v.x, m), std::max(v.y, m), std::max(v.z, m)}; }

// Takes central differences, six calls of f in all. The result is normalised, so the division by
// 2e is left out. It points outwards, because the field grows in that direction.
Vec3 gradient(const Sdf& f, Vec3 p, float e) {
    Vec3 g{f({p.x + e, p.y, p.z}) - f({p.x - e, p.y, p.z}), f({p.x, p.y + e, p.z}) - f({p.x, p.y - e, p.z}),
           f({p.x, p.y, p.z + e}) - f({p.x, p.y, p.z - e})};
    return rm::normalized(g);
}

} // namespace

float sdSphere(Vec3 p, Vec3 c, float r) { return length(p - c) - r; }

// k0 is the distance from the centre measured in radii, and k1 corrects for how fast that measure
// changes. For radii of 2 and a point 3 away, k0 = 1.5 and k1 = 0.75, giving 1.5 * 0.5 / 0.75 = 1.
// At the centre k1 is 0, so the smallest radius is used instead. No radius may be 0.
float sdEllipsoid(Vec3 p, Vec3 c, Vec3 r) {
    Vec3 q = p - c;
    float k0 = length({q.x / r.x, q.y / r.y, q.z / r.z});
    float k1 = length({q.x / (r.x * r.x), q.y / (r.y * r.y), q.z / (r.z * r.z)});
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({r.x, r.y, r.z});
}

float sdRoundCone(Vec3 p, Vec3 a, Vec3 b, float ra, float rb) {
    // The cone tangent to both spheres; each end is its sphere.
    Vec3 ba = b - a;
    // The ends must differ, since il2 divides by their squared distance, and neither sphere may
    // contain the other, or a2 is no longer positive.
    float l2 = dot(ba, ba), rr = ra - rb, a2 = l2 - rr * rr, il2 = 1 / l2;
    Vec3 pa = p - a;
    float y = dot(pa, ba), z = y - l2;
    // Lengths are kept multiplied by l2 to put off the square roots; il2 takes the factor out
    // again in the returns.
    Vec3 xv = pa * l2 - ba * y;
    float x2 = dot(xv, xv), y2 = y * y * l2, z2 = z * z * l2;
    float k = (rr >= 0 ? 1.0f : -1.0f) * rr * rr * x2;
    // Beyond the slanted side near b, the nearest surface is b's sphere. With a at the origin, b
    // at z = 1, rb = 0.1 and a point at z = 2, this gives 1 - 0.1 = 0.9. The next test does the
    // same for a, and what is left belongs to the side.
    if ((z >= 0 ? 1.0f : -1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
    if ((y >= 0 ? 1.0f : -1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
}

float sdCapsule(Vec3 p, Vec3 a, Vec3 b, float r) {
    Vec3 pa = p - a, ba = b - a;
    // h is the place of the nearest point on the segment, clamped so that points past an end
    // measure to that end.
    float h = clamp01(dot(pa, ba) / dot(ba, ba));
    return length(pa - ba * h) - r;
}

float sdRoundBox(Vec3 p, Vec3 c, Vec3 h, float r) {
    // The box is shrunk by r here and grown by r on return, so h stays the outer half-size. r
    // should not exceed the smallest half-size.
    Vec3 q = absv(p - c) - h + Vec3{r, r, r};
    // The first term measures outside the shrunken box and is 0 inside it; the second is negative
    // inside and 0 outside.
    return length(maxv(q, 0)) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - r;
}

// Works like sdRoundBox in two dimensions, distance from the axis and height, so r and h are outer
// sizes too.
float sdDisc(Vec3 p, Vec3 c, float r, float h, float e) {
    Vec3 q = p - c;
    float dx = std::sqrt(q.x * q.x + q.y * q.y) - r + e, dz = std::fabs(q.z) - h + e;
    return std::min(std::max(dx, dz), 0.0f) + std::sqrt(std::pow(std::max(dx, 0.0f), 2.0f) +
                                                        std::pow(std::max(dz, 0.0f), 2.0f)) - e;
}

// The ring lies flat, around a line through c parallel to z.
float sdTorus(Vec3 p, Vec3 c, float major, float minor) {
    Vec3 q = p - c;
    float ring = std::sqrt(q.x * q.x + q.y * q.y) - major;
    return std::sqrt(ring * ring + q.z * q.z) - minor;
}

// Where a and b differ by k or more, h is 0 or 1 and the result is the plain minimum. Where they
// are equal it is lower by k / 4, which fills the seam: two zeros with k = 0.08 give -0.02. k must
// not be 0.
float smoothUnion(float a, float b, float k) {
    float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return mix(b, a, h) - k * h * (1 - h);
}

// The shape to cut away comes first and the body second; swapping them gives another solid. Away
// from the seam this is the larger of from and -a.
float smoothSubtract(float a, float from, float k) {
    float h = clamp01(0.5f - 0.5f * (from + a) / k);
    return mix(from, -a, h) + k * h * (1 - h);
}

// The counterpart of smoothUnion: the larger value, raised by up to k / 4 near the seam.
float smoothIntersect(float a, float b, float k) {
    float h = clamp01(0.5f - 0.5f * (b - a) / k);
    return mix(b, a, h) + k * h * (1 - h);
}

rm::MeshBuilder polygonise(const Sdf& f, Vec3 lo, Vec3 hi, float cell, int material, float uvScale) {
    rm::MeshBuilder m;
    // Counts grid points, one more than cells. A width of 0.52 with cell 0.0135 needs 39 cells and
    // so 40 points. Rounding up may carry the grid slightly past hi.
    const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / cell)) + 1;
    const int ny = static_cast<int>(std::ceil((hi.y - lo.y) / cell)) + 1;
    const int nz = static_cast<int>(std::ceil((hi.z - lo.z) / cell)) + 1;
    auto at = [&](int i, int j, int k) { return lo + Vec3{i * cell, j * cell, k * cell}; };
    // x runs fastest, then y, then z. The cast makes the product size_t, so a fine grid can't
    // overflow int.
    auto pid = [&](int i, int j, int k) { return (static_cast<size_t>(k) * ny + j) * nx + i; };
    std::vector<float> val(static_cast<size_t>(nx) * ny * nz);
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) val[pid(i, j, k)] = f(at(i, j, k));

    // 1. One vertex per cell the surface crosses: the mean of its edge crossings.
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // A cell is filed under the index of its lowest corner; -1 marks a cell without a vertex.
    std::vector<int> cellVertex(val.size(), -1);
    for (int k = 0; k + 1 < nz; ++k)
        for (int j = 0; j + 1 < ny; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                float v[8];
                Vec3 p[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    // Bits 0, 1 and 2 of c step along x, y and z, so corner 5 is +x +z. The pairs
                    // in kEdges depend on this numbering.
                    int ci = i + (c & 1), cj = j + ((c >> 1) & 1), ck = k + ((c >> 2) & 1);
                    v[c] = val[pid(ci, cj, ck)];
                    p[c] = at(ci, cj, ck);
                    // A value of exactly 0 counts as outside. The edge test below and the quad
                    // pass use the same comparison and have to keep agreeing, or quads would ask
                    // for missing vertices.
                    inside += v[c] < 0;
                }
                if (inside == 0 || inside == 8) continue;
                Vec3 sum;
                int n = 0;
                for (auto& e : kEdges) {
                    float a = v[e[0]], b = v[e[1]];
                    if ((a < 0) == (b < 0)) continue;
                    // Finds the crossing by linear interpolation: a = -1 and b = 3 give t = 0.25.
                    // The signs differ here, so a - b can't be 0.
                    float t = a / (a - b);
                    sum += p[e[0]] + (p[e[1]] - p[e[0]]) * t;
                    ++n;
                }
                // A cell with mixed corners has at least one crossed edge, so n is not 0.
                Vec3 q = sum / static_cast<float>(n);
                // Two steps towards the true surface sharpen the creases a little.
                for (int step = 0; step < 2; ++step) {
                    Vec3 g = gradient(f, q, cell * 0.25f);
                    // Moves against the gradient by the field's value, which is why a field that
                    // overstates distances would throw the vertex past the surface.
                    q = q - g * f(q);
                }
                // Taken anew, since the vertex has moved since the last gradient.
                Vec3 nrm = gradient(f, q, cell * 0.25f);
                cellVertex[pid(i, j, k)] = static_cast<int>(m.vertices.size());
                m.vertices.push_back({q, nrm, q.y * uvScale, 1 - q.z * uvScale});
            }

    // 2. A quad round every grid edge the surface crosses, facing outwards.
    auto addQuad = [&](int a, int b, int c, int d) {
        if (a < 0 || b < 0 || c < 0 || d < 0) return;
        uint32_t q[4] = {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c),
                         static_cast<uint32_t>(d)};
        auto pos = [&](int idx) { return m.vertices[q[idx]].position; };
        // Splits the quad along its shorter diagonal, which avoids thin slivers on bent quads.
        bool diagonal02 = length(pos(0) - pos(2)) <= length(pos(1) - pos(3));
        int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
        if (!diagonal02) {
            int alt[2][3] = {{0, 1, 3}, {1, 2, 3}};
            std::copy(&alt[0][0], &alt[0][0] + 6, &tris[0][0]);
        }
        for (auto& t : tris) {
            rm::Triangle tri{{q[t[0]], q[t[1]], q[t[2]]}, material};
            Vec3 p0 = m.vertices[tri.v[0]].position, p1 = m.vertices[tri.v[1]].position,
                 p2 = m.vertices[tri.v[2]].position;
            Vec3 nrm = m.vertices[tri.v[0]].normal + m.vertices[tri.v[1]].normal + m.vertices[tri.v[2]].normal;
            // The four cells are passed in the same order whichever side is inside, so the winding
            // is settled here by comparing it with the vertex normals.
            if (dot(rm::cross(p1 - p0, p2 - p0), nrm) < 0) std::swap(tri.v[1], tri.v[2]);
            m.triangles.push_back(tri);
        }
    };
    auto cv = [&](int i, int j, int k) { return cellVertex[pid(i, j, k)]; };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                bool in = val[pid(i, j, k)] < 0;
                // Each point looks after its edges towards +x, +y and +z. An edge on the border of
                // the grid has fewer than four cells around it and is skipped, which is why a
                // surface reaching the box stays open there.
                if (i + 1 < nx && j > 0 && k > 0 && j + 1 < ny && k + 1 < nz && in != (val[pid(i + 1, j, k)] < 0))
                    addQuad(cv(i, j - 1, k - 1), cv(i, j, k - 1), cv(i, j, k), cv(i, j - 1, k));
                if (j + 1 < ny && i > 0 && k > 0 && i + 1 < nx && k + 1 < nz && in != (val[pid(i, j + 1, k)] < 0))
                    addQuad(cv(i - 1, j, k - 1), cv(i, j, k - 1), cv(i, j, k), cv(i - 1, j, k));
                if (k + 1 < nz && i > 0 && j > 0 && i + 1 < nx && j + 1 < ny && in != (val[pid(i, j, k + 1)] < 0))
                    addQuad(cv(i - 1, j - 1, k), cv(i, j - 1, k), cv(i, j, k), cv(i - 1, j, k));
            }
    return m;
}

void append(rm::MeshBuilder& dst, const rm::MeshBuilder& src) {
    // Must be read before the insert, as src's vertex 0 ends up at this index. src has to be a
    // different mesh from dst, because a vector can't insert its own range.
    uint32_t base = static_cast<uint32_t>(dst.vertices.size());
    dst.vertices.insert(dst.vertices.end(), src.vertices.begin(), src.vertices.end());
    for (rm::Triangle t : src.triangles) {
        for (uint32_t& i : t.v) i += base;
        dst.triangles.push_back(t);
    }
}

} // namespace pm::meshes
