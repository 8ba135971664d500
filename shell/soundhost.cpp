/*
 * Forwards the game model's sound requests to the platform's sound code.
 */
#include "shell/soundhost.h"

#include "platform/sound/soundeffects.h"

namespace pm {

void SoundHost::playSoundEffect(int id) {
    PlaySoundEffect(id);
}

} // namespace pm
