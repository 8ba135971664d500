/*
 * Puts two function-local static hosts into the shared host table, sets up the sound effects with
 * callbacks for the setting and the beep, and takes the sound part down again when the application
 * is about to quit.
 */
#include "shell/mediahosts.h"

#include <QApplication>

#include <memory>

#include "platform/sound/soundeffects.h"
#include "platform/sound/tdirsound.h"
#include "shell/machineprobehost.h"
#include "shell/settings.h"
#include "shell/soundhost.h"

namespace pm {

void installMediaHosts() {
    static SoundHost sound;
    static MachineProbeHost machine;
    InstallSoundEffects(
        std::make_unique<TDirSound>(nullptr), [] { return int(settings().sound); },
        [] { QApplication::beep(); });
    host().sound = &sound;
    host().machine = &machine;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        // The table entry is cleared before the effects are freed, so no caller reaches them
        // through it afterwards.
        host().sound = nullptr;
        FreeSoundEffects();
    });
}

} // namespace pm
