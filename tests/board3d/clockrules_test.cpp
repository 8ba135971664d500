// The 3D clock's hands, button poses and click rules.
#include <gtest/gtest.h>

#include "board3d/clockrules.h"

using namespace pm::b3d;
using pm::rm::Vec3;

namespace {

void expectVec(Vec3 v, Vec3 want) {
    EXPECT_NEAR(v.x, want.x, 1e-5f);
    EXPECT_NEAR(v.y, want.y, 1e-5f);
    EXPECT_NEAR(v.z, want.z, 1e-5f);
}

} // namespace

TEST(ClockRules, HandsOf1h23m45sPointWhereTheDialSays) {
    const HandAngles a = HandAnglesFor(1, 23, 45);
    EXPECT_NEAR(a.second, 4.7115f, 1e-4f);
    EXPECT_NEAR(a.minute, 2.4866f, 1e-4f);
    EXPECT_NEAR(a.hour, 0.7309f, 1e-4f);
    // Twelve o'clock is the clock's +y; a quarter turn points along -x.
    expectVec(HandUp(0), {0, 1, 0});
    expectVec(HandUp(1.5708f), {-1, 0, 0});
}

TEST(ClockRules, ButtonsLeanToTheRunningSideAndHalfWayWhenStopped) {
    struct Row {
        int running;
        ButtonPose pose;
        Vec3 a, b;
    } rows[] = {
        {1, ButtonPose::Black, {-0.15f, 1, 0}, {0, 1, 0}},
        {0, ButtonPose::White, {0, 1, 0}, {0.15f, 1, 0}},
        {-1, ButtonPose::Stopped, {-0.075f, 1, 0}, {0.075f, 1, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.running);
        EXPECT_EQ(PoseForRunningSide(r.running), r.pose);
        expectVec(PoseUps(r.pose).a, r.a);
        expectVec(PoseUps(r.pose).b, r.b);
    }
}

TEST(ClockRules, ClickRulesByClockHandling) {
    struct Row {
        int handling;
        ClockButton button;
        int sideToMove;
        bool human;
        int starts;
    } rows[] = {
        // Automatic: the buttons never act.
        {1, ClockButton::A, 0, false, -1},
        {1, ClockButton::B, 1, false, -1},
        // Free: B always starts Black's clock, A White's.
        {2, ClockButton::B, 0, true, 1},
        {2, ClockButton::B, 1, false, 1},
        {2, ClockButton::A, 1, true, 0},
        // Tournament simulation: only for the side to move, when not a person here.
        {3, ClockButton::B, 1, false, 1},
        {3, ClockButton::B, 0, false, -1},
        {3, ClockButton::B, 1, true, -1},
        {3, ClockButton::A, 0, false, 0},
        {3, ClockButton::A, 1, false, -1},
        {3, ClockButton::A, 0, true, -1},
        // An unknown setting does nothing.
        {0, ClockButton::A, 0, false, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ClickStartsSide(r.handling, r.button, r.sideToMove, r.human), r.starts)
            << r.handling << " " << (r.button == ClockButton::A ? "A" : "B") << " " << r.sideToMove << r.human;
}

TEST(ClockRules, TheClosingSpinIsShorterOnFasterMachines) {
    EXPECT_EQ(ClockSpinMilliseconds(1), 1500);
    EXPECT_EQ(ClockSpinMilliseconds(2), 1200);
    EXPECT_EQ(ClockSpinMilliseconds(0), 1000);
    EXPECT_EQ(ClockSpinMilliseconds(3), 1000);
}
