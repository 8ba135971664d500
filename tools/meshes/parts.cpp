/*
 * Builds small solids by appending vertices and polygons to a mesh, mostly as a lathe, frustum or
 * prism made about the origin and then moved into place. The moving helpers act on everything from
 * a given vertex index to the end of the mesh. So a function notes the vertex count first, adds
 * its solid, turns it and shifts it last, before anything else is added. Rounded blocks and ring
 * sectors compute their final positions directly, while the mitre is polygonised from a distance
 * function into a mesh of its own.
 */
#include "tools/meshes/parts.h"

#include <algorithm>
#include <cmath>

#include "tools/meshes/implicit.h"

namespace pm::meshes {

using rm::Vec3;

void addBall(rm::MeshBuilder& m, Vec3 centre, float radius, int material, int segments) {
    size_t first = m.vertices.size();
    // The half circle runs from pole to pole, so half as many steps as segments gives equal angles
    // both ways: 24 segments make 12 steps of 15 degrees.
    addLathe(m, ProfileBuilder().arc(0, 0, radius, -90, 90, segments / 2).done(), segments, material);
    shift(m, first, centre);
}

void addTorus(rm::MeshBuilder& m, Vec3 centre, float major, float minor, int material) {
    size_t first = m.vertices.size();
    // A full circle that starts and ends at the bottom of the tube, climbing on the outer side
    // first. The tube stays clear of the axis only while minor is less than major.
    addLathe(m, ProfileBuilder().arc(major, 0, minor, -90, 270, 16).done(), kSegments, material);
    shift(m, first, centre);
}

void addRoundBox(rm::MeshBuilder& m, Vec3 c, Vec3 h, float r, int material, int steps) {
    // Capping r at the smallest half-size keeps the inner box from turning inside out; at the cap
    // it is flat along that axis.
    r = std::min({r, h.x, h.y, h.z});
    const Vec3 inner = h - Vec3{r, r, r};
    // Grid coordinates of one axis: the flat middle and an arc at each edge.
    auto axis = [&](float hi, float in) {
        std::vector<float> v;
        // Sine spacing crowds the lines towards the outer edge. With hi 0.2, r 0.05 and 2 steps
        // the values are -0.2, -0.185, -0.15, 0.15, 0.185 and 0.2.
        for (int k = steps; k >= 1; --k) v.push_back(-in - r * std::sin(kPi / 2 * static_cast<float>(k) / steps));
        v.push_back(-in);
        v.push_back(in);
        for (int k = 1; k <= steps; ++k) v.push_back(in + r * std::sin(kPi / 2 * static_cast<float>(k) / steps));
        (void)hi;
        return v;
    };
    const std::vector<float> ax[3] = {axis(h.x, inner.x), axis(h.y, inner.y), axis(h.z, inner.z)};
    const float half[3] = {h.x, h.y, h.z}, in[3] = {inner.x, inner.y, inner.z};
    for (int face = 0; face < 6; ++face) {
        // The axes are taken in cyclic order, so a cross b points along +n. That is why the
        // negative faces below list their corners in reverse.
        const int n = face / 2, a = (n + 1) % 3, b = (n + 2) % 3;
        const float sign = face % 2 ? 1.0f : -1.0f;
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        const auto& ua = ax[a];
        const auto& ub = ax[b];
        for (float vb : ub)
            for (float va : ua) {
                float p[3];
                p[n] = sign * half[n];
                p[a] = va;
                p[b] = vb;
                float q[3];
                // The nearest point of the inner box is the centre of rounding: the vertex is
                // placed r away from it, along the direction that also serves as its normal.
                // Neighbouring faces compute the same border points, so the edges meet without
                // gaps.
                for (int i = 0; i < 3; ++i) q[i] = std::clamp(p[i], -in[i], in[i]);
                Vec3 d = rm::normalized({p[0] - q[0], p[1] - q[1], p[2] - q[2]});
                Vec3 pos = Vec3{q[0], q[1], q[2]} + d * r;
                m.vertices.push_back({pos + c, d, (va / half[a]) * 0.5f + 0.5f, 0.5f - (vb / half[b]) * 0.5f});
            }
        const uint32_t w = static_cast<uint32_t>(ua.size());
        for (uint32_t j = 0; j + 1 < ub.size(); ++j)
            for (uint32_t i = 0; i + 1 < w; ++i) {
                uint32_t v0 = base + j * w + i;
                if (sign > 0)
                    m.addPolygon({v0, v0 + 1, v0 + w + 1, v0 + w}, material);
                else
                    m.addPolygon({v0, v0 + w, v0 + w + 1, v0 + 1}, material);
            }
    }
}

void addSector(rm::MeshBuilder& m, float r0, float r1, float z0, float z1, float a0, float a1, int material) {
    // Matches the fineness of a full ring of kSegments, with at least two steps. A merlon of 0.11
    // turn gives 3.52, cut to 3, plus one: 4 steps. The angles must rise from a0 to a1, or the
    // faces wind against their normals.
    const int steps = std::max(2, static_cast<int>((a1 - a0) / (2 * kPi) * kSegments) + 1);
    auto point = [](float r, float a, float z) { return Vec3{r * std::cos(a), r * std::sin(a), z}; };
    auto quad = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n, float u0, float u1) {
        uint32_t b = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({p0, n, u0, 0});
        m.vertices.push_back({p1, n, u1, 0});
        m.vertices.push_back({p2, n, u1, 1});
        m.vertices.push_back({p3, n, u0, 1});
        m.addPolygon({b, b + 1, b + 2, b + 3}, material);
    };
    for (int i = 0; i < steps; ++i) {
        float s0 = a0 + (a1 - a0) * static_cast<float>(i) / steps, s1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / steps;
        Vec3 out0{std::cos(s0), std::sin(s0), 0}, out1{std::cos(s1), std::sin(s1), 0};
        float u0 = static_cast<float>(i) / steps, u1 = static_cast<float>(i + 1) / steps;
        // Outer and inner walls with their own normals at each edge.
        uint32_t b = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({point(r1, s0, z0), out0, u0, 1});
        m.vertices.push_back({point(r1, s1, z0), out1, u1, 1});
        m.vertices.push_back({point(r1, s1, z1), out1, u1, 0});
        m.vertices.push_back({point(r1, s0, z1), out0, u0, 0});
        m.addPolygon({b, b + 1, b + 2, b + 3}, material);
        b = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({point(r0, s0, z0), -out0, u0, 1});
        m.vertices.push_back({point(r0, s0, z1), -out0, u0, 0});
        m.vertices.push_back({point(r0, s1, z1), -out1, u1, 0});
        m.vertices.push_back({point(r0, s1, z0), -out1, u1, 1});
        m.addPolygon({b, b + 1, b + 2, b + 3}, material);
        // The top face. No face is made at z0, so a sector has to stand on another solid.
        quad(point(r0, s0, z1), point(r1, s0, z1), point(r1, s1, z1), point(r0, s1, z1), {0, 0, 1}, u0, u1);
    }
    // The end walls face away from the sector, against the turn at a0 and along it at a1; their
    // corner orders differ to match.
    Vec3 side0{std::sin(a0), -std::cos(a0), 0}, side1{-std::sin(a1), std::cos(a1), 0};
    quad(point(r0, a0, z0), point(r1, a0, z0), point(r1, a0, z1), point(r0, a0, z1), side0, 0, 1);
    quad(point(r0, a1, z0), point(r0, a1, z1), point(r1, a1, z1), point(r1, a1, z0), side1, 0, 1);
}

void addBattlement(rm::MeshBuilder& m, float r0, float r1, float z0, float z1, int count, float fill, int material,
                   float phase) {
    // With 5 merlons and a fill of 0.55 each share is 72 degrees: 39.6 of merlon, then 32.4 of
    // gap.
    const float share = 2 * kPi / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        float a = phase + share * static_cast<float>(i);
        addSector(m, r0, r1, z0, z1, a, a + share * fill, material);
    }
}

void addCross(rm::MeshBuilder& m, float z0, float height, float span, float thick, bool pattee, int material) {
    const float t = thick / 2, flare = pattee ? thick * 0.45f : 0;
    const float armZ = z0 + height * 0.62f;
    // The upright: narrow at the crossing, flared at its top end.
    addFrustum(m, 0, 0, t, t, z0, t, t, armZ, material);
    addFrustum(m, 0, 0, t, t, armZ, t + flare, t, z0 + height, material);
    // Two arms along x, each a frustum turned on its side.
    for (int side = -1; side <= 1; side += 2) {
        size_t first = m.vertices.size();
        // The arm is t shorter than span because it starts at the upright's side face. With span
        // 0.1 and thick 0.05 it is 0.075 long and runs from 0.025 to 0.1. The flare is given in x,
        // which the turn makes vertical.
        addFrustum(m, 0, 0, t, t, 0, t + flare, t, span - t, material);
        rotateY(m, first, side * kPi / 2);
        shift(m, first, {side * t, 0, armZ});
    }
}

void addFacingDisc(rm::MeshBuilder& m, Vec3 c, float radius, float half, int material) {
    size_t first = m.vertices.size();
    // The rim is a half circle centred 0.6 half inside radius, so the disc reaches radius + 0.4
    // half: 0.1512 for radius 0.14 and half 0.028.
    addLathe(m, ProfileBuilder().to(0, -half).to(radius - half * 0.6f, -half).arc(radius - half * 0.6f, 0, half, -90, 90, 4).to(0, half).done(),
             kSegments, material);
    // The negative quarter turn carries the lathe's top from +z to +y.
    rotateX(m, first, -kPi / 2);
    shift(m, first, c);
}

void addSlab(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& xy, float z0, float z1, int material) {
    // A prism along x of the outline read as (y, z), turned so its axis is z.
    std::vector<std::pair<float, float>> yz;
    // The pairs are swapped because the quarter turn below brings the prism's z to x and its x to
    // -z, while y stays. The outline's own x and y are thus kept.
    for (auto [x, y] : xy) yz.push_back({y, x});
    size_t first = m.vertices.size();
    addPrism(m, yz, (z1 - z0) / 2, material);
    rotateY(m, first, kPi / 2);
    shift(m, first, {0, 0, (z0 + z1) / 2});
}

rm::MeshBuilder mitreMesh(float z0, float h, bool ball, int material) {
    auto f = [z0, h](Vec3 p) {
        // The ellipsoid reaches 0.08 h below z0; the cut at z0 further down gives it a flat base.
        // The round cone draws the top out to a point.
        float d = sdEllipsoid(p, {0, 0, z0 + h * 0.42f}, {0.15f, 0.15f, h * 0.50f});
        d = smoothUnion(d, sdRoundCone(p, {0, 0, z0 + h * 0.55f}, {0, 0, z0 + h * 0.97f}, 0.105f, 0.018f), 0.05f);
        d = std::max(d, z0 - p.z);
        const Vec3 c{0, 0.02f, z0 + h * 0.63f}, n = rm::normalized({0, 0.8f, 0.6f});
        // A tilted slab 0.024 thick, kept only where y is above -0.05, so the cut opens at the
        // front and leaves the back whole.
        float slit = std::max(std::fabs(rm::dot(p - c, n)) - 0.012f, -(p.y + 0.05f));
        return smoothSubtract(slit, d, 0.006f);
    };
    // The sampled box must enclose the whole solid. The body's radius of about 0.15 leaves room
    // within 0.2, and the tip at 0.97 h + 0.018 stays under h + 0.03.
    rm::MeshBuilder m = polygonise(f, {-0.2f, -0.2f, z0 - 0.02f}, {0.2f, 0.2f, z0 + h + 0.03f}, 0.0135f, material, 1.4f);
    if (ball) {
        addLathe(m, ProfileBuilder().to(0, z0 + h * 0.93f).to(0.03f, z0 + h * 0.95f).done(), 20, material);
        addBall(m, {0, 0, z0 + h + 0.03f}, 0.038f, material);
    }
    return m;
}

void addPlate(rm::MeshBuilder& m, const std::vector<std::pair<float, float>>& xz, float y0, float y1, int material) {
    size_t first = m.vertices.size();
    // The heights are negated and swapped because the turn sends z to -y: a plate from -0.228 to
    // -0.204 starts as a slab from 0.204 to 0.228.
    addSlab(m, xz, -y1, -y0, material);
    rotateX(m, first, kPi / 2);
}

void rotateY(rm::MeshBuilder& m, size_t firstVertex, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    for (size_t i = firstVertex; i < m.vertices.size(); ++i) {
        auto& v = m.vertices[i];
        // The braces build the whole vector before it is assigned, so both sums read the old x and
        // z.
        v.position = {v.position.x * c + v.position.z * s, v.position.y, -v.position.x * s + v.position.z * c};
        v.normal = {v.normal.x * c + v.normal.z * s, v.normal.y, -v.normal.x * s + v.normal.z * c};
    }
}

void shift(rm::MeshBuilder& m, size_t firstVertex, Vec3 by) {
    // Normals are left alone, as a shift does not change directions.
    for (size_t i = firstVertex; i < m.vertices.size(); ++i) m.vertices[i].position += by;
}

} // namespace pm::meshes
