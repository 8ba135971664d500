#include "tools/meshes/meshshapes.h"

#include <cmath>

namespace pm::meshes {

using rm::Vec3;
using rm::Vertex;

namespace {

uint32_t add(rm::MeshBuilder& m, Vec3 p, Vec3 n, float u = 0, float v = 0) {
    m.vertices.push_back(Vertex{p, rm::normalized(n), u, v});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A flat polygon with its own vertices so its edges stay sharp; its normal
// points away from a point inside the convex solid.
void addFlat(rm::MeshBuilder& m, const std::vector<Vec3>& pts, Vec3 inside, int material) {
    Vec3 n = rm::normalized(rm::cross(pts[1] - pts[0], pts[2] - pts[0]));
    if (rm::dot(n, pts[0] - inside) < 0) n = -n;
    std::vector<uint32_t> idx;
    for (Vec3 p : pts) idx.push_back(add(m, p, n));
    m.addPolygon(idx, material);
}

} // namespace

void addLathe(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& profile, int segments, int material) {
    const float kPi = 3.14159265f;
    size_t bands = profile.size() - 1;
    std::vector<std::pair<float, float>> bandNormal(bands); // (radial, z)
    for (size_t b = 0; b < bands; ++b) {
        float dr = profile[b + 1].first - profile[b].first, dz = profile[b + 1].second - profile[b].second;
        float l = std::sqrt(dr * dr + dz * dz);
        bandNormal[b] = l > 0 ? std::pair{dz / l, -dr / l} : std::pair{0.0f, 1.0f};
    }
    // Neighbouring bands less than ~40 degrees apart share a smooth normal.
    auto ringNormal = [&](size_t b, size_t ring) {
        auto n = bandNormal[b];
        size_t other = ring == b ? b - 1 : b + 1;
        if ((ring == b && b == 0) || other >= bands) return n;
        auto o = bandNormal[other];
        if (n.first * o.first + n.second * o.second > 0.76f) n = {n.first + o.first, n.second + o.second};
        return n;
    };
    for (size_t b = 0; b < bands; ++b) {
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (size_t ring = b; ring <= b + 1; ++ring) {
            auto n = ringNormal(b, ring);
            for (int s = 0; s <= segments; ++s) {
                float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                float c = std::cos(a), sn = std::sin(a), r = profile[ring].first;
                add(m, {r * c, r * sn, profile[ring].second}, {n.first * c, n.first * sn, n.second},
                    static_cast<float>(s) / static_cast<float>(segments), profile[ring].second);
            }
        }
        uint32_t row = static_cast<uint32_t>(segments + 1);
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
            m.addPolygon({base + s, base + s + 1, base + row + s + 1, base + row + s}, material);
    }
}

void addBox(rm::MeshBuilder& m, Vec3 lo, Vec3 hi, int material) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (auto& f : faces) addFlat(m, {c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, (lo + hi) * 0.5f, material);
}

void addPrism(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& yz, float half, int material) {
    std::vector<Vec3> left, right;
    Vec3 inside;
    for (auto [y, z] : yz) inside += Vec3{0, y, z} / static_cast<float>(yz.size());
    for (auto [y, z] : yz) {
        left.push_back({-half, y, z});
        right.push_back({half, y, z});
    }
    std::vector<Vec3> reversed(left.rbegin(), left.rend());
    addFlat(m, right, inside, material);
    addFlat(m, reversed, inside, material);
    for (size_t i = 0; i < yz.size(); ++i) {
        size_t j = (i + 1) % yz.size();
        addFlat(m, {left[i], left[j], right[j], right[i]}, inside, material);
    }
}

} // namespace pm::meshes
