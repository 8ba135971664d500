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
#if defined(__i386__) || defined(__x86_64__)
        EXPECT_EQ(type, 586);
#else
        EXPECT_EQ(type, 0);
#endif
    }
    // Without a cycle counter the counted loop: reads 1 to 9 of the clock spin nine
    // turns, the tenth ends the spin and the eleventh gives 11 ms: 9 / 11 / 2.2.
    now = 0;
    g_machineSpeedFactor = 1;
    double loop = -1;
    pm::measureProcessorSpeed(nullptr, &loop, 10, {});
    EXPECT_DOUBLE_EQ(loop, 9.0 / 11.0 / 2.2);
    EXPECT_EQ(g_machineSpeedFactor, 1);
    g_machineSpeedFactor = 2;
    // Nothing sets the factor back.
    pm::measureProcessorSpeed(nullptr, nullptr, 0, [] { return uint64_t(0); });
    EXPECT_EQ(g_machineSpeedFactor, 2);
    pm::setTickSource({});
    g_machineSpeedFactor = 1;
}

TEST(MachineProbe, RealMeasureGivesAPlausibleSpeed) {
    int type = 0;
    double mhz = 0;
    g_machineSpeedFactor = 1;
    MeasureProcessorSpeed(&type, &mhz, 5);
    // Any machine that builds this program runs well above 180 MHz and below 20 GHz.
    EXPECT_GT(mhz, 180.0);
    EXPECT_LT(mhz, 20000.0);
    EXPECT_EQ(g_machineSpeedFactor, 2);
    g_machineSpeedFactor = 1;
}
