#pragma once
// The game model's sound effects, played as the "Sound" setting says.
#include "gamestate/hostservices.h"

namespace pm {

class SoundHost : public ISoundHost {
public:
    void playSoundEffect(int id) override;
};

// Makes the program's sound object and installs the host; the effects are
// freed when the application quits.
void installSoundHost();

} // namespace pm
