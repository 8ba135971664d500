// The boards: 64 squares, each cut from its own part of the picture, an
// inlaid line, and a frame swept round them along a moulding profile.
#include <cmath>

#include "tools/meshes/designs.h"
#include "tools/meshes/parts.h"

namespace pm::meshes {

using rm::Vec3;

namespace {

float rand01(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
}

uint32_t vertex(rm::MeshBuilder& m, Vec3 p, Vec3 n, float u, float v) {
    m.vertices.push_back({p, n, u, v});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A square's top as a quad with its own window of the picture, turned a
// quarter for every other square as a cabinet-maker lays the grain.
void squareTop(rm::MeshBuilder& m, const Vec3 c[4], int material, uint32_t& rng, bool turn) {
    const float u0 = rand01(rng) * 0.5f, v0 = rand01(rng) * 0.5f, w = 0.5f;
    const float uv[4][2] = {{u0, v0 + w}, {u0 + w, v0 + w}, {u0 + w, v0}, {u0, v0}};
    uint32_t idx[4];
    for (int i = 0; i < 4; ++i) {
        int j = turn ? (i + 1) % 4 : i;
        idx[i] = vertex(m, c[i], {0, 0, 1}, uv[j][0], uv[j][1]);
    }
    m.addPolygon({idx[0], idx[3], idx[2], idx[1]}, material);
}

// The walls of a quad prism from its top outline down to z = bottom.
void walls(rm::MeshBuilder& m, const Vec3 c[4], float bottom, int material) {
    for (int i = 0; i < 4; ++i) {
        Vec3 a = c[i], b = c[(i + 1) % 4];
        Vec3 n = rm::normalized(rm::cross(b - a, Vec3{0, 0, -1}));
        Vec3 mid = (a + b) * 0.5f;
        if (rm::dot(n, mid) < 0) n = -n;
        uint32_t i0 = vertex(m, a, n, 0, 0), i1 = vertex(m, b, n, 1, 0);
        uint32_t i2 = vertex(m, {b.x, b.y, bottom}, n, 1, 0.1f), i3 = vertex(m, {a.x, a.y, bottom}, n, 0, 0.1f);
        m.addPolygon({i0, i1, i2, i3}, material);
    }
}

// A profile of (outward distance, height) points swept round the square of
// half-size h, mitred at the corners, each band flat-shaded.
void sweep(rm::MeshBuilder& m, float h, const std::vector<std::pair<float, float>>& profile, int material) {
    const Vec3 sideOut[4] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    auto corner = [&](int k, float d, float z) {
        // Corners in order round the square: (-,-), (+,-), (+,+), (-,+).
        const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
        return Vec3{sx[k % 4] * (h + d), sy[k % 4] * (h + d), z};
    };
    float along = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        auto [d0, z0] = profile[i];
        auto [d1, z1] = profile[i + 1];
        float len = std::hypot(d1 - d0, z1 - z0);
        for (int side = 0; side < 4; ++side) {
            // Outward normal of the band: (-dz along the side's out, dd up).
            Vec3 n = rm::normalized(sideOut[side] * (-(z1 - z0)) + Vec3{0, 0, d1 - d0});
            Vec3 p0 = corner(side, d0, z0), p1 = corner(side + 1, d0, z0);
            Vec3 p2 = corner(side + 1, d1, z1), p3 = corner(side, d1, z1);
            // Grain runs along each side of the frame.
            auto u = [&](Vec3 p) { return (side % 2 ? p.y : p.x) * 0.11f + 0.5f; };
            uint32_t a = vertex(m, p0, n, u(p0), along * 0.35f), b = vertex(m, p1, n, u(p1), along * 0.35f);
            uint32_t c = vertex(m, p2, n, u(p2), (along + len) * 0.35f), d = vertex(m, p3, n, u(p3), (along + len) * 0.35f);
            m.addPolygon({a, b, c, d}, material);
        }
        along += len;
    }
}

} // namespace

rm::MeshBuilder makeBoardMesh(const BoardStyle& s) {
    rm::MeshBuilder m;
    uint32_t rng = s.seed;
    const float half = 4.0f, depth = 0.06f, g = s.gap / 2;
    // Square corners, shared by neighbours so that jittered squares still tile.
    std::vector<Vec3> grid(81);
    for (int j = 0; j <= 8; ++j)
        for (int i = 0; i <= 8; ++i) {
            Vec3 p{static_cast<float>(i) - half, static_cast<float>(j) - half, 0};
            if (s.jitter > 0 && i > 0 && i < 8 && j > 0 && j < 8)
                p += Vec3{(rand01(rng) - 0.5f) * s.jitter, (rand01(rng) - 0.5f) * s.jitter, 0};
            grid[j * 9 + i] = p;
        }
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            // Board x runs from h (file a) to a (x = 3.5 - file); a1 is dark.
            const int i = 7 - file, j = rank;
            Vec3 c[4] = {grid[j * 9 + i], grid[j * 9 + i + 1], grid[(j + 1) * 9 + i + 1], grid[(j + 1) * 9 + i]};
            Vec3 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
            for (Vec3& p : c) p = p + rm::normalized(centre - p) * (g * 1.4142f);
            const int material = (file + rank) % 2 == 0 ? 1 : 0;
            squareTop(m, c, material, rng, (file + rank) % 2 == 1);
            if (g > 0 || s.jitter > 0) walls(m, c, -depth, material);
        }
    // The bed under the squares shows in the grooves.
    addBox(m, {-half, -half, -s.thickness}, {half, half, g > 0 ? -depth * 0.6f : -0.01f}, g > 0 ? 3 : 2);
    float inner = half;
    if (s.inlay) {
        sweep(m, half, {{0, 0}, {0.07f, 0}, {0.07f, -depth}, {0, -depth}}, 3);
        inner += 0.07f;
    }
    // The frame's moulding: an inner lip, the rise, a flat, the chamfer, the wall.
    const float b = s.border, r = s.frameRise, t = s.thickness, bv = std::min(s.bevel, b * 0.5f);
    std::vector<std::pair<float, float>> profile;
    if (s.steps > 0) {
        profile.push_back({0, r});
        const float w = b / static_cast<float>(s.steps), drop = (r + t * 0.55f) / static_cast<float>(s.steps);
        float z = r;
        for (int k = 0; k < s.steps; ++k) {
            profile.push_back({w * static_cast<float>(k + 1), z});
            z -= drop;
            profile.push_back({w * static_cast<float>(k + 1), z});
        }
        profile.push_back({b, -t});
    } else {
        profile = {{0, 0}, {0, r}, {0.04f, r + 0.03f}, {b - bv, r + 0.03f}, {b, r + 0.03f - bv}, {b, -t}};
        if (r <= 0) profile = {{0, 0}, {0.02f, 0.02f}, {b - bv, 0.02f}, {b, 0.02f - bv}, {b, -t}};
    }
    profile.push_back({0, -t});
    sweep(m, inner, profile, 2);
    if (s.feet) {
        const float e = inner + b - 0.3f;
        for (int k = 0; k < 4; ++k) {
            const float x = k & 1 ? e : -e, y = k & 2 ? e : -e;
            size_t first = m.vertices.size();
            addLathe(m, ProfileBuilder().to(0, -0.14f).to(0.16f, -0.14f).curve(0.24f, -0.08f, 0.18f, 0, 5).to(0, 0).done(),
                     24, 4);
            shift(m, first, {x, y, -t});
        }
    }
    return m;
}

} // namespace pm::meshes
