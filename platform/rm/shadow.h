#pragma once
// A piece's shadow: its mesh flattened onto a plane along the main light.
#include <memory>

#include "platform/rm/meshbuilder.h"

namespace pm::rm {

class Frame;

struct Shadow {
    MeshPtr mesh;
    const Frame* light = nullptr; // the light's frame; it shines along its z axis
    Vec3 point;                   // plane point and normal in world space
    Vec3 normal;
};

} // namespace pm::rm
