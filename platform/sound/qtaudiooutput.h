#pragma once
// The sound card through Qt Multimedia. The sink runs in a thread of its own
// that pulls the mix, so a caller blocked waiting for a sound to end (or the
// engine's search) does not starve it.
#include <memory>

#include <QAudioDevice>

#include "platform/sound/audiooutput.h"

class QThread;

namespace pm {

class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput(SoundMixer& mixer, const QAudioDevice& device);
    ~QtAudioOutput() override;
    void pump() override {}

private:
    QThread* thread_ = nullptr;
};

} // namespace pm
