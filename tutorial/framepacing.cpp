/*
 * Paces the tutorial's animation with a timed wait and a step size chosen from the measured
 * processor type.
 */
#include "tutorial/framepacing.h"

#include <chrono>
#include <thread>

#include "platform/core/tickclock.h"
#include "platform/video/machineprobe.h"

void vsynchro() {
    const uint32_t start = pm::tickCount();
    while (pm::tickCount() - start < 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int SpriteStepFor(int processorType) {
    switch (processorType) {
    case 386:
        return 8;
    case 486:
        return 4;
    case 586:
        return 2;
    default:
        return 5;
    }
}

int SetVitesse() {
    int type = 0;
    double mhz = 0;
    // A type left at 0 falls to the default step of 5.
    MeasureProcessorSpeed(&type, &mhz, 0);
    return SpriteStepFor(type);
}
