// Results and root state of the move selection, read by the host.
#include "motlib/selection.h"

#include "motlib/moteur.h"

#include <algorithm>

Coup CoupChoisi[LIGNE_MAX];
// Seen from the engine's side: Simplifications negates it when the engine plays black to get a
// balance in white's favour.
int32_t hiscore;
Coup CoupAttendu;
Coup LignePrecedente[LIGNE_MAX];
Coup ReponseDuMeilleur;
int16_t ScoresRacine[RACINE_MAX];
Coup ReponsesRacine[RACINE_MAX];
int16_t ScorePrecedent;
int16_t Fenetre = 20;
int32_t MarqueBasse;
int32_t MeilleurScore;
int16_t ProfondeurMat;
int32_t TempsPondere;
int32_t TempsAlloue;
int32_t TempsSupplementaire;
int32_t PeriodePlanifiee;

void VideSelection() {
    std::fill(CoupChoisi, CoupChoisi + LIGNE_MAX, Coup{});
    std::fill(LignePrecedente, LignePrecedente + LIGNE_MAX, Coup{});
    // The lowest int16_t value, so no score can rank below an unfilled slot; until the first call
    // the array holds 0 instead.
    std::fill(ScoresRacine, ScoresRacine + RACINE_MAX, int16_t{-32768});
    std::fill(ReponsesRacine, ReponsesRacine + RACINE_MAX, Coup{});
    hiscore = MeilleurScore = MarqueBasse = 0;
    CoupAttendu = ReponseDuMeilleur = Coup{};
    ScorePrecedent = ProfondeurMat = 0;
    // Repeats the initial value of the definition, so a reset matches program start here.
    Fenetre = 20;
    TempsPondere = TempsAlloue = TempsSupplementaire = 0;
    ProfondeurIteration = -1;
    VideCoupsExclus();
}
