#include "platform/rm/viewport.h"

#include <algorithm>
#include <functional>

namespace pm::rm {

void Viewport::scales(float& sx, float& sy) const {
    // The field spans the shorter side; the longer side sees more.
    float w = static_cast<float>(std::max(width_, 1)), h = static_cast<float>(std::max(height_, 1));
    float s = std::min(w, h);
    sx = field_ * w / s;
    sy = field_ * h / s;
}

std::array<float, 16> Viewport::projection() const {
    float sx, sy;
    scales(sx, sy);
    float n = front_, f = back_;
    // Camera looks along +z; OpenGL clip space wants -z forward, so z is
    // mapped directly with w = z.
    return {1 / sx, 0, 0, 0, 0, 1 / sy, 0, 0, 0, 0, (f + n) / (f - n), 1, 0, 0, -2 * f * n / (f - n), 0};
}

void Viewport::ray(const Frame& camera, int x, int y, Vec3& origin, Vec3& dir) const {
    float sx, sy;
    scales(sx, sy);
    float nx = (2.0f * (static_cast<float>(x) + 0.5f) / static_cast<float>(std::max(width_, 1))) - 1;
    float ny = 1 - (2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(std::max(height_, 1)));
    Transform cam = camera.world();
    origin = cam.origin;
    dir = normalized(cam.rotate(Vec3{nx * sx, ny * sy, 1}));
}

bool Viewport::project(const Frame& camera, Vec3 world, float& x, float& y) const {
    Vec3 c = camera.world().toInner(world);
    if (c.z <= 1e-6f) return false;
    float sx, sy;
    scales(sx, sy);
    x = (c.x / (c.z * sx) + 1) * static_cast<float>(width_) / 2;
    y = (1 - c.y / (c.z * sy)) * static_cast<float>(height_) / 2;
    return true;
}

Pick Viewport::pick(Frame& scene, const Frame& camera, int x, int y) const {
    Vec3 o, d;
    ray(camera, x, y, o, d);
    Pick best;
    std::function<void(Frame&)> visit = [&](Frame& f) {
        if (&f != &camera && !f.visuals.empty()) {
            Transform w = f.world();
            // Mesh space ray; the transforms are rigid, so distances agree.
            Vec3 lo = w.toInner(o), ld = w.unrotate(d);
            for (const MeshPtr& m : f.visuals) {
                auto t = m->intersect(lo, ld);
                if (t && (!best.frame || *t < best.distance)) best = {&f, m.get(), *t};
            }
        }
        for (auto& c : f.children()) visit(*c);
    };
    visit(scene);
    return best;
}

std::array<float, 16> planarShadowMatrix(Vec3 l, Vec3 p0, Vec3 n) {
    // p' = p - l * (dot(p - p0, n) / dot(l, n))
    float ln = dot(l, n);
    if (std::fabs(ln) < 1e-6f) ln = ln < 0 ? -1e-6f : 1e-6f;
    float d = dot(p0, n);
    float m[3][4]; // rows x', y', z' as functions of (x, y, z, 1)
    const float lv[3] = {l.x, l.y, l.z}, nv[3] = {n.x, n.y, n.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m[r][c] = (r == c ? 1.0f : 0.0f) - lv[r] * nv[c] / ln;
        m[r][3] = lv[r] * d / ln;
    }
    return {m[0][0], m[1][0], m[2][0], 0, m[0][1], m[1][1], m[2][1], 0,
            m[0][2], m[1][2], m[2][2], 0, m[0][3], m[1][3], m[2][3], 1};
}

} // namespace pm::rm
