#pragma once
// The positions an animated picture takes on its way from one point to
// another, one per display frame: the pieces moved by the lesson and by the
// pupil's drop, and the pointing hand.
#include <optional>
#include <vector>

struct StepPoint {
    int x = 0;
    int y = 0;
    bool operator==(const StepPoint&) const = default;
};

// The picture moves `step` pixels a frame along each axis toward `to`; a
// remaining distance below `threshold` becomes the frame's step (at least
// 1), and an axis that has arrived stands still. With a count, exactly that
// many frames follow (the last ones may stand still); without, the frames
// end on arrival.
std::vector<StepPoint> PlanSteps(StepPoint from, StepPoint to, int step, int threshold,
                                 std::optional<int> count = std::nullopt);

// A piece's flight: speed is the sprite step, threshold the larger of it and
// the clip allowance (twice the step while a clip plays, for script moves).
// Over a distance n (the longer axis) it takes threshold + n / speed frames
// when the threshold is below n, else n frames of at most n - 1 pixels.
std::vector<StepPoint> PlanPieceFlight(StepPoint from, StepPoint to, int speed, int threshold);

// The hand's steps between two squares' corners, `squares` apart (the
// straight-line distance in squares): twice the sprite step, three times
// beyond four squares, halved while no clip plays.
std::vector<StepPoint> PlanHandMove(StepPoint from, StepPoint to, int speed, double squares,
                                    bool clipPlaying);
