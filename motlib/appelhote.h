#pragma once
// The engine's calls of its host, bounded in time. Besides the search's node
// budget (PollInterval), every kind of engine work calls PollCallback again
// once kEcartHoteUs have passed since the host last returned, so that no
// stretch of work holds the host's windows, whatever a node or a table costs
// on this machine or in this build. Where the calls come from changes nothing
// the engine computes.
#include <cstdint>

// Where a call comes from, passed to PollCallback; the host may ignore it.
enum SiteAppel : int32_t {
    kAppelRecherche = 0, // the search and its quiescence
    kAppelRacine = 1,    // the root analysis and the tables filled before a search
    kAppelTable = 2,     // the hash table emptied or made ready
    kAppelLivre = 3,     // the opening book
    kAppelMat = 4,       // the mate finders
};
constexpr int kSitesAppel = 5;

// Longest stretch of work between two calls, in microseconds.
constexpr int64_t kEcartHoteUs = 4000;
// The microsecond clock of the stretches, and the installation of another
// (tests), which starts a new stretch on it.
extern int64_t (*HorlogeAppels)();
int64_t HorlogeAppelsSysteme();
void InstalleHorlogeAppels(int64_t (*horloge)());

// Calls the host now (not from inside a call: nested engine work does not
// pump again) and starts a new stretch.
void AppelleHote(int32_t site);
// True once the stretch has lasted kEcartHoteUs.
bool HoteEnAttente();

// The same for the search's nodes, reading the clock only every 16th time.
extern int32_t TestsAvantHorloge;
inline bool HoteEnAttenteParfois() {
    if (--TestsAvantHorloge > 0) return false;
    TestsAvantHorloge = 16;
    return HoteEnAttente();
}

inline void AppelleHoteSiAttente(int32_t site) {
    if (HoteEnAttente()) AppelleHote(site);
}
