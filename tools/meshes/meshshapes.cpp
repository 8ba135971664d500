/*
 * Adds turned bodies, boxes, frustums and prisms to a mesh, and moves or retextures parts of it.
 * The adders append at the end, so a caller can note the vertex count first and pass it as
 * firstVertex to transform, rotateX or mapFront, which change everything from there to the last
 * vertex. ProfileBuilder collects the (radius, z) outlines that the two lathes spin about the z
 * axis. Sharp edges come from giving neighbouring faces their own vertices, smooth ones from
 * sharing or averaging normals.
 */
#include "tools/meshes/meshshapes.h"

#include <cmath>

namespace pm::meshes {

using rm::Vec3;
using rm::Vertex;

namespace {

constexpr float kPi = 3.14159265f;

// Normalises n, so callers may pass plain sums of normals. The returned index is what polygons
// refer to.
uint32_t add(rm::MeshBuilder& m, Vec3 p, Vec3 n, float u = 0, float v = 0) {
    m.vertices.push_back(Vertex{p, rm::normalized(n), u, v});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A flat polygon with its own vertices so its edges stay sharp; its normal
// points away from a point inside the convex solid.
void addFlat(rm::MeshBuilder& m, const std::vector<Vec3>& pts, Vec3 inside, int material) {
    // The first three points set the plane, so they must not lie on one line, and the others have
    // to lie in the same plane.
    Vec3 n = rm::normalized(rm::cross(pts[1] - pts[0], pts[2] - pts[0]));
    if (rm::dot(n, pts[0] - inside) < 0) n = -n;
    // Planar texture coordinates across the face's larger extent.
    bool side = std::fabs(n.z) < 0.7f;
    std::vector<uint32_t> idx;
    for (Vec3 p : pts) {
        // A steep face takes v from the height and u from the horizontal axis it faces least: a
        // normal along x gives u from y. A level face uses x and y. The halving below then maps -1
        // to 0 and 1 to 1.
        float u = side ? (std::fabs(n.x) > std::fabs(n.y) ? p.y : p.x) : p.x, v = side ? 1 - p.z : p.y;
        idx.push_back(add(m, p, n, u * 0.5f + 0.5f, v * 0.5f + 0.5f));
    }
    m.addPolygon(idx, material);
}

} // namespace

void addLathe(rm::MeshBuilder& m, const Profile& profile, int segments, int material, float vScale) {
    // The profile must not be empty, or the subtraction wraps round to a huge count. A single
    // point gives no bands and draws nothing.
    size_t bands = profile.size() - 1;
    std::vector<std::pair<float, float>> bandNormal(bands); // (radial, z)
    for (size_t b = 0; b < bands; ++b) {
        float dr = profile[b + 1].first - profile[b].first, dz = profile[b + 1].second - profile[b].second;
        float l = std::sqrt(dr * dr + dz * dz);
        // The band's direction turned by a right angle. Going up from (1, 0) to (1, 2) gives the
        // normal (1, 0), away from the axis, so an outer wall has to be listed from bottom to top.
        bandNormal[b] = l > 0 ? std::pair{dz / l, -dr / l} : std::pair{0.0f, 1.0f};
    }
    // Neighbouring bands less than ~40 degrees apart share a smooth normal.
    auto ringNormal = [&](size_t b, size_t ring) {
        auto n = bandNormal[b];
        // A band's first ring is shared with the band before and its second with the band after.
        // For band 0 the subtraction wraps, but the next line returns before the index is used.
        size_t other = ring == b ? b - 1 : b + 1;
        if ((ring == b && b == 0) || other >= bands) return n;
        auto o = bandNormal[other];
        // 0.76 is about the cosine of 40 degrees. At a right-angled corner the product is 0, so
        // each band keeps its own normal and the edge stays sharp. The sum is left unscaled
        // because add normalises it.
        if (n.first * o.first + n.second * o.second > 0.76f) n = {n.first + o.first, n.second + o.second};
        return n;
    };
    for (size_t b = 0; b < bands; ++b) {
        // A repeated profile point makes a band without area, which is left out.
        if (profile[b] == profile[b + 1]) continue;
        // Every band stores both of its rings, so the same ring can carry different normals for
        // the bands on either side.
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (size_t ring = b; ring <= b + 1; ++ring) {
            auto n = ringNormal(b, ring);
            // Runs to segments inclusive: the last column repeats the first position but with u =
            // 1 instead of 0, so the texture doesn't run backwards across the seam.
            for (int s = 0; s <= segments; ++s) {
                float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                float c = std::cos(a), sn = std::sin(a), r = profile[ring].first;
                add(m, {r * c, r * sn, profile[ring].second}, {n.first * c, n.first * sn, n.second},
                    static_cast<float>(s) / static_cast<float>(segments), profile[ring].second * vScale);
            }
        }
        uint32_t row = static_cast<uint32_t>(segments + 1);
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
            m.addPolygon({base + s, base + s + 1, base + row + s + 1, base + row + s}, material);
    }
}

// Like addLathe, but shape may change the radius and angle at each point. Each ring is stored once
// and shared by the bands on both sides of it.
void addShapedLathe(rm::MeshBuilder& m, const Profile& profile, int segments, int material, const LatheShape& shape,
                    float vScale) {
    // Remembers where this body starts, so the normals of earlier parts of the mesh are left
    // alone.
    size_t firstVertex = m.vertices.size(), firstTriangle = m.triangles.size();
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (const auto& [r0, z] : profile)
        for (int s = 0; s <= segments; ++s) {
            // The modulo gives the last column the very angle of the first, so shape returns the
            // same for both and the seam closes exactly.
            float a = 2 * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
            auto [k, shift] = shape(a, z);
            float r = r0 * k, b = a + shift;
            // The upward normal is only a placeholder, since the real one depends on neighbouring
            // points that shape may have moved. generateNormals comes after all polygons are in.
            add(m, {r * std::cos(b), r * std::sin(b), z}, {0, 0, 1}, static_cast<float>(s) / static_cast<float>(segments),
                z * vScale);
        }
    for (uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        uint32_t base = static_cast<uint32_t>(firstVertex) + ring * row;
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
            m.addPolygon({base + s, base + s + 1, base + row + s + 1, base + row + s}, material);
    }
    m.generateNormals(firstVertex, firstTriangle);
    // The seam's twin vertices share one normal, so it does not show.
    for (uint32_t ring = 0; ring < profile.size(); ++ring) {
        // Must follow generateNormals: the twins are separate vertices, each with faces on one
        // side only, until their normals are averaged here.
        Vertex& a = m.vertices[firstVertex + ring * row];
        Vertex& b = m.vertices[firstVertex + ring * row + segments];
        a.normal = b.normal = rm::normalized(a.normal + b.normal);
    }
}

void addBox(rm::MeshBuilder& m, Vec3 lo, Vec3 hi, int material) {
    Vec3 c[8];
    // Bits 0, 1 and 2 of i choose hi over lo in x, y and z, so corner 5 is (hi.x, lo.y, hi.z). The
    // face table relies on this numbering.
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (auto& f : faces) addFlat(m, {c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, (lo + hi) * 0.5f, material);
}

// bx and by are half-widths at z0, tx and ty at z1, both around (cx, cy).
void addFrustum(rm::MeshBuilder& m, float cx, float cy, float bx, float by, float z0, float tx, float ty, float z1,
                int material) {
    Vec3 b[4] = {{cx - bx, cy - by, z0}, {cx + bx, cy - by, z0}, {cx + bx, cy + by, z0}, {cx - bx, cy + by, z0}};
    Vec3 t[4] = {{cx - tx, cy - ty, z1}, {cx + tx, cy - ty, z1}, {cx + tx, cy + ty, z1}, {cx - tx, cy + ty, z1}};
    Vec3 inside{cx, cy, (z0 + z1) / 2};
    addFlat(m, {b[0], b[1], b[2], b[3]}, inside, material);
    // With both top half-widths at 0 or below, the top is one point: the cap is left out and the
    // sides become triangles.
    bool apex = tx <= 0 && ty <= 0;
    if (!apex) addFlat(m, {t[0], t[1], t[2], t[3]}, inside, material);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        if (apex)
            addFlat(m, {b[i], b[j], Vec3{cx, cy, z1}}, inside, material);
        else
            addFlat(m, {b[i], b[j], t[j], t[i]}, inside, material);
    }
}

// Extends a convex outline in y and z from x = -half to half. It has to be convex, because the
// mean of its points serves as the inside point that turns the normals outwards.
void addPrism(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& yz, float half, int material) {
    std::vector<Vec3> left, right;
    Vec3 inside;
    for (auto [y, z] : yz) inside += Vec3{0, y, z} / static_cast<float>(yz.size());
    for (auto [y, z] : yz) {
        left.push_back({-half, y, z});
        right.push_back({half, y, z});
    }
    // The left cap faces the other way from the right one, so its points run in the opposite
    // order.
    std::vector<Vec3> reversed(left.rbegin(), left.rend());
    addFlat(m, right, inside, material);
    addFlat(m, reversed, inside, material);
    for (size_t i = 0; i < yz.size(); ++i) {
        // The modulo joins the last point to the first and closes the side wall.
        size_t j = (i + 1) % yz.size();
        addFlat(m, {left[i], left[j], right[j], right[i]}, inside, material);
    }
}

// Scales first, then turns about z, then shifts. With scale 2 and a quarter turn, (1, 0, 0) goes
// to (0, 2, 0) before the shift. No scale may be 0, because the normals are divided by it.
void transform(rm::MeshBuilder& m, size_t firstVertex, Vec3 scale, float angleZ, Vec3 shift) {
    float c = std::cos(angleZ), s = std::sin(angleZ);
    for (size_t i = firstVertex; i < m.vertices.size(); ++i) {
        Vertex& v = m.vertices[i];
        Vec3 p{v.position.x * scale.x, v.position.y * scale.y, v.position.z * scale.z};
        // Normals take the inverse scale so they stay normal to the surface.
        Vec3 n{v.normal.x / scale.x, v.normal.y / scale.y, v.normal.z / scale.z};
        v.position = Vec3{p.x * c - p.y * s, p.x * s + p.y * c, p.z} + shift;
        v.normal = rm::normalized({n.x * c - n.y * s, n.x * s + n.y * c, n.z});
    }
}

// Turns about the x axis through the origin, y towards z for a positive angle. A rotation keeps
// lengths, so the normals need no rescaling.
void rotateX(rm::MeshBuilder& m, size_t firstVertex, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    for (size_t i = firstVertex; i < m.vertices.size(); ++i) {
        Vertex& v = m.vertices[i];
        v.position = {v.position.x, v.position.y * c - v.position.z * s, v.position.y * s + v.position.z * c};
        v.normal = {v.normal.x, v.normal.y * c - v.normal.z * s, v.normal.y * s + v.normal.z * c};
    }
}

// Replaces the texture coordinates with a projection along y, so front and back show the same part
// of the picture. x = 0 falls on its middle, u = 0.5.
void mapFront(rm::MeshBuilder& m, size_t firstVertex, float scale) {
    for (size_t i = firstVertex; i < m.vertices.size(); ++i) {
        m.vertices[i].u = m.vertices[i].position.x * scale + 0.5f;
        m.vertices[i].v = 1 - m.vertices[i].position.z * scale;
    }
}

ProfileBuilder& ProfileBuilder::to(float r, float z) {
    p_.push_back({r, z});
    return *this;
}

// Angles are in degrees, 0 pointing away from the axis and 90 up. steps must be at least 1.
ProfileBuilder& ProfileBuilder::arc(float cr, float cz, float radius, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
        // Rounding can put a point meant for the axis slightly below radius 0, so it is held at 0.
        float r = std::max(0.0f, cr + radius * std::cos(a)), z = cz + radius * std::sin(a);
        // Skips the first point when the profile already ends there, which avoids a band without
        // area.
        if (i == 0 && !p_.empty() && std::fabs(p_.back().first - r) < 1e-5f && std::fabs(p_.back().second - z) < 1e-5f)
            continue;
        to(r, z);
    }
    return *this;
}

ProfileBuilder& ProfileBuilder::curve(float cr, float cz, float r, float z, int steps) {
    // Bends from the last point towards (cr, cz) and ends at (r, z), so the profile needs a point
    // already. The copy matters, since to() may move the stored points as the list grows.
    auto [r0, z0] = p_.back();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
        // Halfway, at t = 0.5, the point is a quarter start, half control point and a quarter end.
        to(u * u * r0 + 2 * u * t * cr + t * t * r, u * u * z0 + 2 * u * t * cz + t * t * z);
    }
    return *this;
}

ProfileBuilder& ProfileBuilder::bead(float r, float z0, float z1, int steps) {
    // A half circle of radius h bulging out to r. With r = 0.3, z0 = 0 and z1 = 0.1 it leaves
    // (0.25, 0), peaks at (0.3, 0.05) and returns to (0.25, 0.1).
    float h = (z1 - z0) / 2;
    to(r - h, z0);
    return arc(r - h, z0 + h, h, -90, 90, steps);
}

} // namespace pm::meshes
