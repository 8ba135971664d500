#pragma once
// The device used when there is no sound card: it consumes the mix at the
// rate of the tick clock and discards it, so buffers play for their true
// length and tests can drive time with a fake clock.
#include <cstdint>

#include "platform/sound/audiooutput.h"

namespace pm {

class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(SoundMixer& mixer);
    void pump() override;

private:
    SoundMixer& mixer_;
    uint32_t last_;
};

} // namespace pm
