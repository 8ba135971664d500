#pragma once
// The engine's one position and its settings, held in global tables: the
// host loads a game into them before every engine call and saves it after.
#include "motlib/coup.h"

#include <cstdint>

// Piece codes: type in the low three bits, bit 4 the colour (black).
enum : uint8_t {
    VIDE = 0,
    PION = 1,
    CAVALIER = 2,
    FOU = 3,
    TOUR = 4,
    DAME = 5,
    ROI = 6,
    NOIR = 16,
    HORS = 255, // square off the board
};
inline int TypePiece(uint8_t code) {
    return code & 7;
}
inline int CouleurPiece(uint8_t code) {
    return (code >> 4) & 1;
}

// Squares of the 10x12 board: a1 = 21, h1 = 28, a8 = 91, h8 = 98.
inline constexpr int Case(int file, int rank) {
    return 21 + file + 10 * rank;
}
inline constexpr bool SurEchiquier(int sq) {
    return sq >= 21 && sq <= 98 && sq % 10 != 0 && sq % 10 != 9;
}

constexpr int HISTORIQUE_MAX = 500;

extern uint8_t Echiquier[120];
extern uint8_t Trait;         // 0 white, 1 black
extern uint8_t CaseEnPassant; // square passed over by the last double step, 0 none
extern uint8_t RoquesBlancs;  // bit 0 king side, bit 1 queen side
extern uint8_t RoquesNoirs;
extern Coup Historique[HISTORIQUE_MAX];
extern int16_t DemiCoupCourant; // index of the last move made; -1 before the first
extern int16_t DernierIrreversible;
extern int16_t DernierCoupMoteur;
extern int16_t CoupsRestants[2];
extern int32_t TempsRestant[2]; // tenths of a second
extern int16_t ModeCadence;     // 0 time per move, 1 and 3 moves per period, 2 whole game
extern int16_t CoupsParPeriode;
extern int32_t MinutesParPeriode;
extern int32_t DixiemesParCoup;
extern int16_t ProfondeurMax;
extern int32_t ValeurPieces[7];
extern uint8_t HashPresente;
extern uint8_t OptSecuriteRoi, OptStructurePions, OptMobilite;
extern int32_t Contempt;
extern int16_t CouleurAppel, CouleurMoteur, CouleurAdverse;
extern int32_t MarqueScore;
extern uint8_t PolitiqueLivre;
extern int32_t RecherchesHorsLivre;
extern int16_t UtiliseLivre;
extern int16_t ProfondeurIteration;
extern int16_t ArretRecherche;
extern int16_t TempsOperateur;
extern int32_t TempsEcoule;
extern int32_t Materiel[2]; // kings included; 32 bits so large piece values cannot wrap
extern Coup CoupVide;

// Bit tables for the search core, built once per process.
extern uint8_t BitCount[65536];
extern int32_t LowBit[256];
extern int32_t HighBit[256];

// Starts the engine and sets up a new game from the initial position.
void InitMoteur();
// Recounts Materiel from the board with ValeurPieces (kings 15000).
void CompteMateriel();
