#pragma once
// The game model's sound effects, played as the "Sound" setting says.
#include "gamestate/hostservices.h"

namespace pm {

class SoundHost : public ISoundHost {
public:
    void playSoundEffect(int id) override;
};

} // namespace pm
