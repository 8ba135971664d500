#pragma once
// The 3D clock's arithmetic apart from any window: hand angles from a dial
// time, the buttons' poses, what a click on a button does under the "Clock
// handling" setting, and the length of the closing spin.
#include "platform/rm/vec3.h"

namespace pm::b3d {

struct HandAngles {
    float second, minute, hour; // radians from twelve o'clock
};
HandAngles HandAnglesFor(int hours, int minutes, int seconds);
// The up vector that points a hand at its angle (angle 0: the clock's +y).
rm::Vec3 HandUp(float angle);

enum class ButtonPose { Black, White, Stopped };
struct ButtonUps {
    rm::Vec3 a, b; // button A (over Black's dial) and button B (over White's)
};
ButtonUps PoseUps(ButtonPose pose);
// The pose that shows a clock's running side (0 White, 1 Black, -1 stopped).
ButtonPose PoseForRunningSide(int runningSide);

enum class ClockButton { A, B };
// The side whose clock a left click starts (-1: the click does nothing), by
// "Clock handling" (1 automatic, 2 free, 3 tournament simulation), the side
// to move and whether that side is played by a person at this machine.
int ClickStartsSide(int handling, ClockButton button, int sideToMove, bool sideToMoveHuman);

// The closing spin's time by the fast-machine factor.
int ClockSpinMilliseconds(int speedFactor);

} // namespace pm::b3d
