/*
 * Turns the measured processor type into an animation step; a type left at 0 gives 5.
 */
#include "tutorial/spritestep.h"

#include "platform/video/machineprobe.h"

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
    MeasureProcessorSpeed(&type, &mhz, 0);
    return SpriteStepFor(type);
}
