#pragma once
// The engine's machine figures: the processor measured by the probe, the
// memory as the system reports it.
#include "gamestate/hostservices.h"

namespace pm {

class MachineProbeHost : public IMachineProbe {
public:
    MachineFigures measure() override;
};

} // namespace pm
