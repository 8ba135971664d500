#include "board3d/clockrules.h"

#include <cmath>

namespace pm::b3d {

HandAngles HandAnglesFor(int h, int m, int s) {
    // Six degrees a minute and thirty an hour, in the radians the dials use.
    const float sec = static_cast<float>(s), min = static_cast<float>(m), hour = static_cast<float>(h);
    return {sec * 0.1047f, (min + sec / 60) * 0.1047f, (hour + min / 60 + sec / 3600) * 0.5236f};
}

rm::Vec3 HandUp(float angle) { return {-std::sin(angle), std::cos(angle), 0}; }

ButtonUps PoseUps(ButtonPose pose) {
    switch (pose) {
    case ButtonPose::Black: return {{-0.15f, 1, 0}, {0, 1, 0}};
    case ButtonPose::White: return {{0, 1, 0}, {0.15f, 1, 0}};
    case ButtonPose::Stopped: break;
    }
    return {{-0.075f, 1, 0}, {0.075f, 1, 0}};
}

ButtonPose PoseForRunningSide(int runningSide) {
    if (runningSide == -1) return ButtonPose::Stopped;
    return runningSide == 0 ? ButtonPose::White : ButtonPose::Black;
}

int ClickStartsSide(int handling, ClockButton button, int sideToMove, bool sideToMoveHuman) {
    if (handling == 2) return button == ClockButton::B ? 1 : 0;
    if (handling != 3 || sideToMoveHuman) return -1;
    // In the simulation a button starts the side to move's clock for a player not at the board.
    if (button == ClockButton::B) return sideToMove == 1 ? 1 : -1;
    return sideToMove == 0 ? 0 : -1;
}

int ClockSpinMilliseconds(int speedFactor) {
    if (speedFactor == 1) return 1500;
    return speedFactor == 2 ? 1200 : 1000;
}

} // namespace pm::b3d
