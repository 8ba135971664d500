#pragma once
// A chrome wrap: the frame's texture is mapped by the direction in which the
// viewer's line of sight reflects off each point, as a sphere map seen from a
// reference frame (the camera), so the picture shines and slides as the
// object turns.
#include "platform/rm/vec3.h"

namespace pm::rm {

class Frame;

struct ChromeWrap {
    const Frame* reference = nullptr; // null: the scene
    // The wrap's axes relative to the reference: the sphere map's pole lies
    // along direction, its v axis along up.
    Vec3 direction{0, 0, 1}, up{0, 1, 0};
    float originU = 0, originV = 0, scaleU = 1, scaleV = 1;

    // Texture coordinates for a reflected direction given in world axes.
    void map(const Transform& referenceWorld, Vec3 reflected, float& u, float& v) const {
        auto axes = axesFromDirUp(referenceWorld.rotate(direction), referenceWorld.rotate(up));
        Vec3 r = normalized(reflected);
        Vec3 w{dot(r, axes[0]), dot(r, axes[1]), dot(r, axes[2])};
        float m = 2 * std::sqrt(w.x * w.x + w.y * w.y + (w.z + 1) * (w.z + 1));
        if (m < 1e-6f) m = 1e-6f;
        u = originU + scaleU * (w.x / m + 0.5f);
        v = originV + scaleV * (w.y / m + 0.5f);
    }
};

} // namespace pm::rm
