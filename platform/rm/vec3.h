#pragma once
// Three-component vectors and rigid transforms of the retained-mode layer.
// Points are row vectors (p' = p * R + t) and axes are left-handed: x right,
// y up, z into the screen, so x = y × z.
#include <array>
#include <cmath>

namespace pm::rm {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    bool operator==(const Vec3&) const = default;
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalized(Vec3 a) {
    float l = length(a);
    return l > 0 ? a / l : a;
}

// A rotation (rows are the local x, y, z axes in the outer space) and a
// translation; toOuter maps local points out, toInner maps them back.
struct Transform {
    std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    Vec3 origin;

    Vec3 rotate(Vec3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
    Vec3 unrotate(Vec3 v) const { return {dot(v, axes[0]), dot(v, axes[1]), dot(v, axes[2])}; }
    Vec3 toOuter(Vec3 p) const { return rotate(p) + origin; }
    Vec3 toInner(Vec3 p) const { return unrotate(p - origin); }
    // this applied after inner: local of inner -> outer of this.
    Transform compose(const Transform& inner) const {
        Transform t;
        for (int i = 0; i < 3; ++i) t.axes[i] = rotate(inner.axes[i]);
        t.origin = toOuter(inner.origin);
        return t;
    }
    Transform inverse() const {
        Transform t;
        t.axes = {Vec3{axes[0].x, axes[1].x, axes[2].x}, Vec3{axes[0].y, axes[1].y, axes[2].y},
                  Vec3{axes[0].z, axes[1].z, axes[2].z}};
        t.origin = -t.rotate(origin);
        return t;
    }
    // Column-major 4x4 matrix for OpenGL (column vectors: M * p).
    std::array<float, 16> glMatrix() const {
        return {axes[0].x, axes[0].y, axes[0].z, 0, axes[1].x, axes[1].y, axes[1].z, 0,
                axes[2].x, axes[2].y, axes[2].z, 0, origin.x,  origin.y,  origin.z,  1};
    }
};

// Axes whose z points along dir and y along the part of up normal to it.
inline std::array<Vec3, 3> axesFromDirUp(Vec3 dir, Vec3 up) {
    Vec3 z = normalized(dir);
    Vec3 y = up - z * dot(up, z);
    if (length(y) < 1e-6f) y = std::fabs(z.y) < 0.9f ? Vec3{0, 1, 0} - z * z.y : Vec3{1, 0, 0} - z * z.x;
    y = normalized(y);
    return {cross(y, z), y, z};
}

// Rotation of v about an axis by angle (radians); about z, x turns towards y.
inline Vec3 rotateAbout(Vec3 v, Vec3 axis, float angle) {
    Vec3 k = normalized(axis);
    float c = std::cos(angle), s = std::sin(angle);
    return v * c + cross(k, v) * s + k * (dot(k, v) * (1 - c));
}

} // namespace pm::rm
