#pragma once
// The per-game copy of the engine state that the host loads before every
// engine call and saves after it.
#include "motlib/coup.h"
#include "motlib/moteur.h"
#include "platform/core/result.h"

#include <cstdint>

struct PositionRecord {
    uint8_t Echiquier[120];
    uint8_t Trait;
    uint8_t CaseEnPassant;
    uint8_t RoquesBlancs;
    uint8_t RoquesNoirs;
    Coup Historique[HISTORIQUE_MAX];
    Coup CoupAttenduHote; // the host's expected reply; never transferred
    int16_t DernierCoupMoteur;
    int16_t DemiCoupCourant;
    int16_t DernierIrreversible;
    int16_t CoupsRestants[2];
    int32_t TempsRestant[2];
    int16_t ModeCadence;
    int16_t CoupsParPeriode;
    int32_t MinutesParPeriode;
    int32_t DixiemesParCoup;
    int16_t ProfondeurMax;
    int32_t ValeurPieces[6];
    uint8_t HashPresente;
    uint8_t OptSecuriteRoi;
    uint8_t OptStructurePions;
    uint8_t OptMobilite;
    int32_t Contempt;
    int16_t CouleurAppel;
    int16_t CouleurMoteur;
    int16_t CouleurAdverse;
    int32_t MarqueScore;
    uint8_t PolitiqueLivre;
    int32_t RecherchesHorsLivre;
    int16_t UtiliseLivre;
};

void ChargePosition(const PositionRecord* record);
void SauvePosition(PositionRecord* record);

// The engine's position with its piece lists as they stand, so that it is put
// back exactly, without building the lists again.
struct EtatMoteur {
    PositionRecord position;
    uint8_t listes[2][16];
    uint8_t nombres[2];
    uint8_t indices[120];
};
void SauveEtatMoteur(EtatMoteur* etat);
void ChargeEtatMoteur(const EtatMoteur* etat);

// The one gate for positions from outside (FEN, EPD, PGN tags, game files,
// the network peer): refuses what the engine cannot hold safely, with a
// message saying why. Checks the board, side, castling rights, e.p. square
// and history count of the record.
pm::Result<void> VerifiePosition(const PositionRecord& record);
