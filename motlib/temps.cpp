// The engine's clock: elapsed time of the current move, the stop test, the
// time-control set-up and the default poll callback.
#include "motlib/enginehooks.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <chrono>

int64_t HorlogeSysteme() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
int64_t debut = 0;
int32_t dernierEcoule = -1;
int32_t dernierTop = 0;
} // namespace

int64_t (*HorlogeMoteur)() = HorlogeSysteme;

void ControleTemps(int reset) {
    int64_t now = HorlogeMoteur();
    TempsEcoule = static_cast<int32_t>((now - debut) * 10 / 1000);
    if (!reset && TempsEcoule == dernierEcoule) return;
    dernierEcoule = TempsEcoule;
    if (!reset && ProfondeurIteration >= 1 && TempsEcoule > TempsAlloue + TempsSupplementaire)
        ArretRecherche = 1;
    if (reset) {
        debut = now;
        PollMark = 0;
    }
    if (EngineHookStopRequested() != 0 && (CouleurAppel == CouleurAdverse || ProfondeurIteration >= 0))
        ArretRecherche = 1;
    if (TempsEcoule - dernierTop > 10 || dernierTop - TempsEcoule > 10) {
        dernierTop = TempsEcoule;
        EngineHookClockTick();
    }
}

int AttenteDefaut(int32_t) {
    ControleTemps(0);
    return 0;
}

void InitCadence() {
    if (ModeCadence == 0) {
        CoupsRestants[0] = CoupsRestants[1] = 0;
        TempsRestant[0] = TempsRestant[1] = 0;
        TempsEcoule = 0;
        DixiemesParCoup = MinutesParPeriode * 600;
    } else {
        PeriodePlanifiee = ModeCadence == 2 ? 999 : CoupsParPeriode;
        CoupsRestants[0] = CoupsRestants[1] = static_cast<int16_t>(PeriodePlanifiee);
        TempsEcoule = 0;
        TempsRestant[0] = TempsRestant[1] = MinutesParPeriode * 600;
    }
    ControleTemps(1);
}
