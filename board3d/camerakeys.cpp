/*
 * Turns a key press into a camera velocity, or into no value for a key that leaves the camera
 * alone.
 */
#include "board3d/camerakeys.h"

#include <QKeyEvent>

namespace pm::b3d {

std::optional<rm::Vec3> CameraKeyVelocity(const QKeyEvent& key, rm::Vec3 d, rm::Vec3 u) {
    // A quarter unit across, one unit along the view.
    const rm::Vec3 r = rm::cross(u, d) / 4;
    // Scaled only after the cross product, which needs the full u; otherwise r would shrink to a
    // sixteenth.
    u = u / 4;
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Left: return -r;
    case Qt::Key_Right: return r;
    case Qt::Key_Up: return u;
    case Qt::Key_Down: return -u;
    case Qt::Key_Plus: return keypad ? std::optional<rm::Vec3>(d) : std::nullopt;
    case Qt::Key_Minus: return keypad ? std::optional<rm::Vec3>(-d) : std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace pm::b3d
