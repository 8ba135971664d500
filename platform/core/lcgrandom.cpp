/*
 * Holds the shared game generator and seeds it from the clock once.
 */
#include "platform/core/lcgrandom.h"

#include <ctime>

namespace pm {

void GameRandom::seedFromTimeOnce() {
    if (seeded_) return;
    seeded_ = true;
    seed(static_cast<uint32_t>(std::time(nullptr)));
}

GameRandom& gameRandom() {
    static GameRandom r;
    return r;
}

} // namespace pm
