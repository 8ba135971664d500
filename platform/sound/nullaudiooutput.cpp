#include "platform/sound/nullaudiooutput.h"

#include <algorithm>
#include <vector>

#include "platform/core/tickclock.h"
#include "platform/sound/soundmixer.h"

namespace pm {

NullAudioOutput::NullAudioOutput(SoundMixer& mixer) : mixer_(mixer), last_(tickCount()) {}

void NullAudioOutput::pump() {
    uint32_t now = tickCount();
    uint64_t elapsed = now - last_;
    last_ = now;
    // No sound lasts long enough for more than a minute to matter at once.
    uint64_t frames = std::min<uint64_t>(elapsed, 60000) * SoundMixer::kOutputRate / 1000;
    std::vector<int16_t> scratch(4096 * 2);
    while (frames > 0 && mixer_.anyPlaying()) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(frames, 4096));
        std::fill(scratch.begin(), scratch.end(), int16_t(0));
        mixer_.mix(scratch.data(), n);
        frames -= n;
    }
}

} // namespace pm
