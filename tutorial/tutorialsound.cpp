#include "tutorial/tutorialsound.h"

#include <algorithm>

#include "platform/core/lcgrandom.h"
#include "tutorial/lessonmedia.h"
#include "tutorial/tutorialsettings.h"

namespace {
// The comments that French speech opens with an interjection.
const char* const kHehoFiles[] = {"0079", "0083", "0087", "0092", "0096", "0100",
                                  "0103", "0106", "0110", "0079", "0168"};

bool isHeho(const std::string& name) {
    return std::any_of(std::begin(kHehoFiles), std::end(kHehoFiles),
                       [&](const char* f) { return name == f; });
}
} // namespace

TutorialSound::TutorialSound(SoundDevice* device, const TutorialSettings& settings, Finder find, int langue)
    : device_(device), settings_(settings), find_(std::move(find)), langue_(langue) {}

void TutorialSound::JoueSon(int channel, const std::string& name, bool wait) {
    if (channel < 0 || channel >= kChannels || !works()) return;
    // 1. Gate: speech by its option, every other channel by the effects option.
    if (channel == kSpeech ? !settings_.UseCommentaire : !settings_.UseSound) return;
    if (!IsSafeSoundName(name)) return;
    // 2.-3. A French comment may open with an interjection, played to its end.
    if (langue_ == 0 && isHeho(name)) {
        static pm::TutorialRandom random;
        const char* heho = random.next() % 2 == 0 ? "h1" : random.next() % 2 == 0 ? "h2" : "h3";
        JoueSon(kSpeech, heho, true);
    }
    // 4. The file; a comment missing in the language is taken from English.
    std::string path;
    if (!find_(SoundPath(langue_, name), path) && IsSpeechName(name))
        find_(SoundPath(langue_, name, true), path);
    // 5.-6. The channel's old sound gives way to the new one.
    unsigned& slot = slots_[static_cast<size_t>(channel)];
    if (slot) device_->release(slot);
    slot = path.empty() ? 0 : device_->load(path);
    if (!slot) return;
    // 7. A setting of 0 leaves the buffer at full volume.
    const int setting = channel == kSpeech ? settings_.SpeechVolume : settings_.FxVolume;
    if (setting != 0) device_->setVolume(slot, volumeOf(setting));
    // 8. Channel 0 loops and is never waited for.
    device_->play(slot, channel == 0, channel != 0 && wait);
}

void TutorialSound::stop(int channel) {
    if (channel >= 0 && channel < kChannels && works() && slots_[static_cast<size_t>(channel)])
        device_->stop(slots_[static_cast<size_t>(channel)]);
}

void TutorialSound::stopLessonChannels() {
    for (int c = 0; c <= 9; ++c)
        stop(c);
}

void TutorialSound::applyVolumes() {
    if (!works()) return;
    for (int c = 0; c <= 9; ++c)
        if (const unsigned slot = slots_[static_cast<size_t>(c)])
            device_->setVolume(slot, volumeOf(c == kSpeech ? settings_.SpeechVolume : settings_.FxVolume));
}

bool TutorialSound::playing(int channel) const {
    if (channel < 0 || channel >= kChannels || !works()) return false;
    const unsigned slot = slots_[static_cast<size_t>(channel)];
    return slot && device_->playing(slot);
}
