#include <gtest/gtest.h>

#include "tutorial/spritestep.h"
#include "tutorial/stepplan.h"

namespace {

// How far each frame moved along x.
std::vector<int> moves(StepPoint from, const std::vector<StepPoint>& frames) {
    std::vector<int> out;
    for (const StepPoint& f : frames) {
        out.push_back(f.x - from.x);
        from = f;
    }
    return out;
}

TEST(StepPlan, PieceFlightsTakeTheirCountedFrames) {
    // Step 1 over 100 pixels: 101 frames, the last standing still on arrival.
    auto frames = PlanPieceFlight({0, 0}, {100, 0}, 1, 1);
    ASSERT_EQ(frames.size(), 101u);
    EXPECT_EQ(frames[99], (StepPoint{100, 0}));
    EXPECT_EQ(frames[100], (StepPoint{100, 0}));

    // Step 8: twelve frames of 8 pixels, one of 4, seven standing still.
    frames = PlanPieceFlight({10, 20}, {110, 20}, 8, 8);
    std::vector<int> expected(12, 8);
    expected.push_back(4);
    expected.insert(expected.end(), 7, 0);
    EXPECT_EQ(moves({10, 20}, frames), expected);

    // A diagonal flight: each axis arrives on its own and then stands.
    frames = PlanPieceFlight({0, 0}, {-30, 12}, 8, 8);
    EXPECT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames[1], (StepPoint{-16, 12}));
    EXPECT_EQ(frames.back(), (StepPoint{-30, 12}));

    // Shorter than the step: n frames of at most n - 1 pixels, arrival first.
    frames = PlanPieceFlight({0, 0}, {5, 0}, 8, 8);
    EXPECT_EQ(moves({0, 0}, frames), (std::vector<int>{5, 0, 0, 0, 0}));
    frames = PlanPieceFlight({0, 0}, {8, 0}, 8, 8);
    EXPECT_EQ(moves({0, 0}, frames), (std::vector<int>{7, 1, 0, 0, 0, 0, 0, 0}));

    // While a clip plays a script's piece has a longer last stretch.
    frames = PlanPieceFlight({0, 0}, {100, 0}, 8, 16);
    EXPECT_EQ(frames.size(), 28u);
    EXPECT_EQ(moves({0, 0}, frames)[11], 12);
}

TEST(StepPlan, TheHandWalksToTheCornerAndStops) {
    // Two squares: twice the step, halved with no clip playing.
    auto frames = PlanHandMove({0, 0}, {78, 0}, 4, 2.0, false);
    EXPECT_EQ(frames.front(), (StepPoint{0, 0}));
    EXPECT_EQ(frames.size(), 1u + 20u);
    EXPECT_EQ(frames[1], (StepPoint{4, 0}));
    EXPECT_EQ(frames.back(), (StepPoint{78, 0}));
    // Far apart and with a clip: three times the step.
    frames = PlanHandMove({0, 273}, {273, 0}, 4, 7.07, true);
    EXPECT_EQ(frames[1], (StepPoint{12, 261}));
    EXPECT_EQ(frames.size(), 1u + 23u);
    EXPECT_EQ(frames.back(), (StepPoint{273, 0}));
}

TEST(StepPlan, SpriteStepFromTheProcessor) {
    EXPECT_EQ(SpriteStepFor(386), 8);
    EXPECT_EQ(SpriteStepFor(486), 4);
    EXPECT_EQ(SpriteStepFor(586), 2);
    EXPECT_EQ(SpriteStepFor(8664), 5);
}

} // namespace
