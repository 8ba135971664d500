/*
 * Connects the engine to the program around it and sizes its resources for the machine. During a
 * search the engine calls back through the installed hooks and PumpMessages, so event handlers can
 * run nested inside it. The searching flag in StartSearch therefore refuses a second search. Hash
 * table memory is prepared in short slices that repost themselves until the table is ready.
 */
#include "gamestate/enginehost.h"

#include "gamestate/controleur.h"
#include "gamestate/engineresources.h"
#include "motlib/enginehooks.h"
#include "motlib/hashtable.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <algorithm>

uint32_t NodeCntHigh = 0;
int32_t PollIntervalSaved = 50000;

namespace {

int hookMessage(const char* text) {
    if (pm::IToolWindows* t = pm::host().tools) t->appendDebugText(text ? text : "");
    return 1;
}

int hookProgress() {
    Controleur().AddHistoryLine();
    return 1;
}

// Slices of the table's preparation from the event loop take this long at most.
constexpr int64_t kTableSliceUs = 3000;
// True while a slice waits in the event loop, so repeated requests queue only one.
bool g_tableSlicePosted = false;
bool g_tableHeld = false;

} // namespace

int PumpMessages(int32_t) {
    pm::HostServices& h = pm::host();
    if (h.pump) h.pump->pumpEvents();
    if (h.net) h.net->receiveMessages();
    // The clock check and quit test follow the events, so a quit raised by a handler stops the
    // search in this same poll.
    ControleTemps(0);
    // Quit is a flag no nested handler can swallow: every search stops at it.
    if (g_quit) ArretRecherche = 1;
    return 1;
}

void PrepareHashTableSoon() {
    pm::IEventPump* pump = pm::host().pump;
    if (!pump || g_tableHeld || g_tableSlicePosted || TableHashPrete()) return;
    // Set before posting because a pump without its own loop runs the work at once, and that work
    // clears the flag.
    g_tableSlicePosted = true;
    pump->post([] {
        g_tableSlicePosted = false;
        if (!AvanceTableHash(kTableSliceUs)) PrepareHashTableSoon();
    });
}

void HoldHashTablePreparation(bool hold) {
    g_tableHeld = hold;
    PrepareHashTableSoon();
}

void InstallEngineHooks() {
    // Runs first, so the assignments below have the last word on these hooks.
    InitEngineHooks();
    EngineHookMessage = hookMessage;
    EngineHookProgress = hookProgress;
    PollCallback = PumpMessages;
}

// A count of 1,250,000,000 adds 1 to NodeCntHigh and leaves 250,000,000; counts below a billion
// are untouched.
void CarryNodeCounter() {
    if (NodeCnt <= 999999999) return;
    NodeCntHigh += static_cast<uint32_t>(NodeCnt / 1000000000);
    NodeCnt %= 1000000000;
    PollMark %= 1000000000;
}

int NodeBudgetFor(int family, int mhz) {
    switch (family) {
    case 386:
        return 300;
    case 486:
        if (mhz <= 40) return 500;
        if (mhz < 130) return 1000;
        if (mhz <= 170) return 4000;
        if (mhz <= 300) return 5000;
        return 8000;
    case 586:
        if (mhz <= 105) return 3000;
        if (mhz <= 200) return 6000;
        return 9000;
    // Also taken by family 0, the value left when the processor is unknown.
    default:
        if (mhz < 100) return 3000;
        if (mhz <= 200) return 5000;
        return 7000;
    }
}

int64_t HashSizeKbFor(uint64_t totalBytes, uint64_t freeBytes) {
    const int64_t mb = 1024 * 1024;
    const int64_t total = static_cast<int64_t>(std::min<uint64_t>(totalBytes, INT64_MAX / 2));
    const int64_t freeKb = static_cast<int64_t>(std::min<uint64_t>(freeBytes, INT64_MAX / 2) / 1024);
    // Half of what is free beyond 4 MB: 40 MB free gives (40960 - 4096) / 2 = 18432 KB. Below 4 MB
    // it goes negative, and the 256 KB floor applies.
    const int64_t fromFree = (freeKb - 4096) / 2;
    int64_t size = 512;
    if (total >= 7 * mb && total < 13 * mb) size = 512;
    else if (total >= 13 * mb && total < 22 * mb) size = 1024;
    else if (total >= 22 * mb && total < 33 * mb) size = 2048;
    else if (total >= 33 * mb && total < 41 * mb) size = 3072;
    else if (total >= 41 * mb && total < 50 * mb) size = 5120;
    else if (total >= 50 * mb && total < 64 * mb) size = 6144;
    else if (total > 64 * mb) size = fromFree > 0 ? fromFree : 256;
    // A size picked from total memory may exceed what is free now, so the free-memory figure
    // replaces it.
    if (size * 1024 > static_cast<int64_t>(std::min<uint64_t>(freeBytes, INT64_MAX / 2))) size = fromFree;
    size = std::max<int64_t>(size, 256);
    return std::min(size, kHashCapKb);
}

void CControleur::SetNodeBudgetFromCpu() {
    pm::MachineFigures f = pm::host().machine ? pm::host().machine->measure() : pm::readMachineFigures();
    PollInterval = PollIntervalSaved = NodeBudgetFor(f.processorFamily, f.processorMhz);
}

int CControleur::StartSearch(int callType) {
    // One search at a time: a handler running inside a search cannot start another.
    if (searching) return 0;
    searching = true;
    // Each search counts its nodes from zero, so the carried billions must go too.
    NodeCntHigh = 0;
    const int r = ChoisitCoup(callType);
    searching = false;
    return r;
}

void CControleur::InitEngineResources() {
    InstallEngineHooks();
    SetNodeBudgetFromCpu();
    TempsOperateur = 0;
    pm::MachineFigures f = pm::host().machine ? pm::host().machine->measure() : pm::readMachineFigures();
    // SetHashSize takes 64 KB units: the 256 KB floor becomes 4 units, the 65536 KB cap 1024.
    SetHashSize(static_cast<int>(HashSizeKbFor(f.totalMemory, f.freeMemory) / 64));
    InitEngineBook();
    MinutesParPeriode = 5;
    CoupsParPeriode = 100;
    ModeCadence = 2;
    InitCadence();
    InitMoteur();
    ProfondeurMax = 99;
    OptSecuriteRoi = 0;
    Contempt = 0;
    UtiliseLivre = 1;
    PolitiqueLivre = 1;
    CouleurMoteur = 1;
    Trait = 0;
    CouleurAdverse = CouleurMoteur == 0 ? 1 : 0;
    ProfondeurIteration = -1;
    TempsEcoule = 0;
    MarqueScore = -9000;
}
