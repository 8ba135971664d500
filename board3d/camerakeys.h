#pragma once
// The keys that move the camera of a 3D window: the arrows across the view,
// the keypad's + and - along it. The main keyboard's + and - type text (a
// move such as "e2-e4") and leave the camera where it is.
#include <optional>

#include "platform/rm/vec3.h"

class QKeyEvent;

namespace pm::b3d {

// The camera's velocity for the key, from its direction and up vector (both
// relative to the scene); none when the key does not move the camera.
std::optional<pm::rm::Vec3> CameraKeyVelocity(const QKeyEvent& key, pm::rm::Vec3 direction, pm::rm::Vec3 up);

} // namespace pm::b3d
