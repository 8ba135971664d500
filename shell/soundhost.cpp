#include "shell/soundhost.h"

#include <QApplication>

#include <memory>

#include "platform/sound/soundeffects.h"
#include "platform/sound/tdirsound.h"
#include "shell/settings.h"

namespace pm {

void SoundHost::playSoundEffect(int id) { PlaySoundEffect(id); }

void installSoundHost() {
    static SoundHost sound;
    InstallSoundEffects(
        std::make_unique<TDirSound>(nullptr), [] { return int(settings().sound); }, [] { QApplication::beep(); });
    host().sound = &sound;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        host().sound = nullptr;
        FreeSoundEffects();
    });
}

} // namespace pm
