/*
 * Holds the engine's position and settings as globals and brings them to the state of a new game.
 * InitMoteur fills the bit tables, sets the initial board before it initialises the piece lists
 * and rays, then resets the history index, depths and colours. CompteMateriel stands apart and
 * recomputes both sides' totals from the board at each call.
 */
#include "motlib/moteur.h"

#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/listespieces.h"
#include "motlib/selection.h"
#include "motlib/trace.h"

#include <cstring>

uint8_t Echiquier[120];
uint8_t Trait;
uint8_t CaseEnPassant;
uint8_t RoquesBlancs = 3;
uint8_t RoquesNoirs = 3;
Coup Historique[HISTORIQUE_MAX];
int16_t DemiCoupCourant = -1;
int16_t DernierIrreversible;
int16_t DernierCoupMoteur;
int16_t CoupsRestants[2];
int32_t TempsRestant[2];
int16_t ModeCadence;
int16_t CoupsParPeriode;
int32_t MinutesParPeriode;
int32_t DixiemesParCoup;
int16_t ProfondeurMax = 29;
int32_t ValeurPieces[7] = {0, 100, 330, 330, 500, 970, 15000};
uint8_t HashPresente;
uint8_t OptSecuriteRoi = 1, OptStructurePions = 1, OptMobilite = 1;
int32_t Contempt;
int16_t CouleurAppel, CouleurMoteur = 1, CouleurAdverse;
int32_t MarqueScore = -9000;
uint8_t PolitiqueLivre = 1;
int32_t RecherchesHorsLivre;
int16_t UtiliseLivre = 1;
int16_t ProfondeurIteration = -1;
int16_t ArretRecherche;
int16_t TempsOperateur;
int32_t TempsEcoule;
int32_t Materiel[2];
Coup CoupVide;

uint8_t BitCount[65536];
int32_t LowBit[256];
int32_t HighBit[256];

namespace {

void ConstruitTablesBits() {
    static bool built = false;
    if (built) return;
    built = true;
    for (int v = 0; v < 65536; ++v)
        BitCount[v] = static_cast<uint8_t>(__builtin_popcount(v));
    // Zero has no set bit and the builtins below are undefined for it, so its entries are -1 and
    // the loop starts at 1.
    LowBit[0] = HighBit[0] = -1;
    for (int v = 1; v < 256; ++v) {
        // For v = 40, binary 101000, LowBit is 3 and HighBit is 31 - 26 = 5.
        LowBit[v] = __builtin_ctz(v);
        HighBit[v] = 31 - __builtin_clz(v);
    }
}

void PositionInitiale() {
    static const uint8_t rangee[8] = {TOUR, CAVALIER, FOU, DAME, ROI, FOU, CAVALIER, TOUR};
    // Fills the border too; the loop then overwrites just the 64 real squares, so a square off the
    // board keeps reading HORS.
    std::memset(Echiquier, HORS, sizeof Echiquier);
    for (int f = 0; f < 8; ++f) {
        Echiquier[Case(f, 0)] = rangee[f];
        Echiquier[Case(f, 1)] = PION;
        for (int r = 2; r < 6; ++r)
            Echiquier[Case(f, r)] = VIDE;
        Echiquier[Case(f, 6)] = PION | NOIR;
        Echiquier[Case(f, 7)] = rangee[f] | NOIR;
    }
    Trait = 0;
    RoquesBlancs = RoquesNoirs = 3;
    CaseEnPassant = 0;
}

} // namespace

void CompteMateriel() {
    Materiel[0] = Materiel[1] = 0;
    for (int sq = 21; sq <= 98; ++sq) {
        uint8_t p = Echiquier[sq];
        // The range 21 to 98 crosses border columns. HORS has to be skipped, since its low three
        // bits give 7, one past the end of ValeurPieces.
        if (p == VIDE || p == HORS) continue;
        int t = TypePiece(p);
        Materiel[CouleurPiece(p)] += t == ROI ? 15000 : ValeurPieces[t];
    }
}

void InitMoteur() {
    TraceBanniere("motlib/sharp", 187);
    std::memset(BornesCoups, 0, sizeof BornesCoups);
    Contempt = 0;
    UtiliseLivre = 1;
    ConstruitTablesBits();
    CoupVide = Coup{};
    PositionInitiale();
    InitListesPieces();
    InitRayons();
    CoupAttendu = CoupVide;
    ProfondeurIteration = -1;
    DemiCoupCourant = -1;
    DernierIrreversible = 0;
    ProfondeurMax = 29;
    // The cadence mode survives from before the call; mode 0, time per move, skips this setup.
    if (ModeCadence != 0) InitCadence();
    CouleurAdverse = 0;
    CouleurMoteur = 1;
    CouleurAppel = 0;
    EngineHookSearchDone(0, 0, 1, 0);
    ProfondeurIteration = -1;
    ControleTemps(1);
}
