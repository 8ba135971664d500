#pragma once
// Move selection by iterative deepening, the clock and the excluded moves.
#include "motlib/coup.h"

#include <cstdint>

constexpr int RACINE_MAX = 256; // root moves; a position has at most 218
constexpr int LIGNE_MAX = 40;   // entries of a best line, ended by from 0
constexpr int EXCLUS_MAX = 99;

extern Coup CoupChoisi[LIGNE_MAX]; // 0 the chosen move, 1 the expected reply, ...
extern int32_t hiscore;
extern Coup CoupAttendu;
extern Coup LignePrecedente[LIGNE_MAX];
extern Coup ReponseDuMeilleur;
extern int16_t ScoresRacine[RACINE_MAX];
extern Coup ReponsesRacine[RACINE_MAX];
extern int16_t ScorePrecedent;
extern int16_t Fenetre;
extern int32_t MarqueBasse;
extern int32_t MeilleurScore;
extern int16_t ProfondeurMat;
extern int32_t TempsPondere;
extern int32_t TempsAlloue;         // tenths planned for this move
extern int32_t TempsSupplementaire; // extension, may be negative
extern int32_t PeriodePlanifiee;

extern Coup CoupsExclus[EXCLUS_MAX];
extern int16_t NombreCoupsExclus;
extern int16_t PlyCoupsExclus; // DemiCoupCourant when recorded; -2 cleared

// call type: 1 move under the clock, 2 ponder, 3 analysis, other: no clock.
// Returns 1 for type 2 when there is nothing to ponder on, else 0.
int ChoisitCoup(int callType);
void ControleTemps(int reset);
int AttenteDefaut(int32_t unused = 0);
// The millisecond clock of ControleTemps; tests install their own.
extern int64_t (*HorlogeMoteur)();
int64_t HorlogeSysteme();
void InitCadence();
void VideCoupsExclus();
// Clears the results and the root state kept between selections.
void VideSelection();
void AjouteCoupExclu();
void RetireCoupsExclus(int ply);
