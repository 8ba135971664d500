/*
 * Calls the engine's host and measures the time since it last returned, so that long work can tell
 * when to call again.
 */
#include "motlib/appelhote.h"

#include "motlib/recherche.h"

#include <chrono>

int32_t TestsAvantHorloge = 16;

int64_t HorlogeAppelsSysteme() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t (*HorlogeAppels)() = HorlogeAppelsSysteme;

namespace {

int64_t finDernierAppel = 0;
bool dansAppel = false;

} // namespace

void InstalleHorlogeAppels(int64_t (*horloge)()) {
    HorlogeAppels = horloge;
    finDernierAppel = horloge();
}

void AppelleHote(int32_t site) {
    if (dansAppel || !PollCallback) return;
    dansAppel = true;
    PollCallback(site);
    dansAppel = false;
    // Read after the host returns, so time spent inside the callback does not count towards the
    // next stretch.
    finDernierAppel = HorlogeAppels();
}

bool HoteEnAttente() {
    return HorlogeAppels() - finDernierAppel >= kEcartHoteUs;
}
