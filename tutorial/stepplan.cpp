/*
 * Lists the positions of a moving picture, frame by frame. The piece and hand planners choose
 * step, threshold and count, and PlanSteps moves each axis on its own, so a path bends once the
 * shorter axis arrives.
 */
#include "tutorial/stepplan.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One axis's move this frame.
int advance(int at, int target, int step, int threshold) {
    const int remaining = std::abs(target - at);
    if (remaining == 0) return at;
    // The last stretch is covered in one jump: from 0 to 10 with step and threshold 4, the
    // positions are 4, 8, 10.
    const int move = remaining < threshold ? std::max(1, remaining) : std::min(step, remaining);
    return at + (target > at ? move : -move);
}

} // namespace

std::vector<StepPoint> PlanSteps(StepPoint from, StepPoint to, int step, int threshold,
                                 std::optional<int> count) {
    std::vector<StepPoint> frames;
    step = std::max(1, step);
    StepPoint at = from;
    // Without a count the picture cannot take more frames than pixels.
    const int limit = count ? *count : std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 0; i < limit; ++i) {
        if (!count && at == to) break;
        at = {advance(at.x, to.x, step, threshold), advance(at.y, to.y, step, threshold)};
        frames.push_back(at);
    }
    return frames;
}

std::vector<StepPoint> PlanPieceFlight(StepPoint from, StepPoint to, int speed, int threshold) {
    speed = std::max(1, speed);
    const int n = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    // With n 100, speed 4 and threshold 8 this gives 33 frames; the piece arrives on the 25th and
    // then rests.
    if (threshold < n) return PlanSteps(from, to, speed, threshold, threshold + n / speed);
    return PlanSteps(from, to, std::max(1, n - 1), threshold, n);
}

std::vector<StepPoint> PlanHandMove(StepPoint from, StepPoint to, int speed, double squares,
                                    bool clipPlaying) {
    int step = (squares > 4 ? 3 : 2) * std::max(1, speed);
    if (!clipPlaying) step = std::max(1, step / 2);
    // The start is included, so the list is never empty.
    std::vector<StepPoint> frames{from};
    const std::vector<StepPoint> rest = PlanSteps(from, to, step, step);
    frames.insert(frames.end(), rest.begin(), rest.end());
    return frames;
}
