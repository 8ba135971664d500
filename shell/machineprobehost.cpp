/*
 * Reads the machine's figures, then replaces processor family and speed with measured values,
 * dropping fractions of a megahertz.
 */
#include "shell/machineprobehost.h"

#include "platform/video/machineprobe.h"

namespace pm {

MachineFigures MachineProbeHost::measure() {
    MachineFigures f = readMachineFigures();
    int type = 0;
    double mhz = 0;
    MeasureProcessorSpeed(&type, &mhz, 50);
    f.processorFamily = type;
    f.processorMhz = static_cast<int>(mhz);
    return f;
}

} // namespace pm
