#include <gtest/gtest.h>

#include "platform/core/tickclock.h"
#include "platform/video/machineprobe.h"

TEST(MachineProbe, EstimatesFromCyclesAndMarksFastMachines) {
    // Every read of the clock moves it 1 ms on; the counter runs with the clock
    // at the wanted cycles per millisecond.
    struct Case {
        uint64_t cyclesPerRead;
        int factorAfter;
    } cases[] = {{150000, 1}, {180000, 1}, {200000, 2}};
    uint32_t now = 0;
    pm::setTickSource([&now] { return now++; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cyclesPerRead);
        g_machineSpeedFactor = 1;
        int type = -1;
        double mhz = -1;
        pm::measureProcessorSpeed(&type, &mhz, 1, [&] { return uint64_t(now) * c.cyclesPerRead; });
        EXPECT_NEAR(mhz, c.cyclesPerRead * 0.001, 1e-6);
        EXPECT_EQ(g_machineSpeedFactor, c.factorAfter);
        EXPECT_GE(type, 0);
    }
    // Nothing sets the factor back.
    pm::measureProcessorSpeed(nullptr, nullptr, 0, [] { return uint64_t(0); });
    EXPECT_EQ(g_machineSpeedFactor, 2);
    pm::setTickSource({});
    g_machineSpeedFactor = 1;
}

TEST(MachineProbe, RealMeasureGivesAPlausibleSpeed) {
    int type = 0;
    double mhz = 0;
    MeasureProcessorSpeed(&type, &mhz, 5);
    EXPECT_GT(mhz, 1.0);
    EXPECT_LT(mhz, 100000.0);
    g_machineSpeedFactor = 1;
}
