#include "motlib/positionrecord.h"

#include "motlib/listespieces.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// History entries transferred: up to and including the one after the current move.
int EntreesHistorique(int16_t demiCoup) {
    return std::clamp(demiCoup + 2, 0, HISTORIQUE_MAX);
}

std::string NomCase(int sq) {
    return std::string{static_cast<char>('a' + sq % 10 - 1), static_cast<char>('1' + sq / 10 - 2)};
}

bool CodeValide(uint8_t p) {
    return p == VIDE || (TypePiece(p) >= PION && TypePiece(p) <= ROI && (p & ~0x17) == 0);
}

// True when a man of the side `attacker` attacks sq on board b.
bool Attaque(const uint8_t* b, int sq, int attacker) {
    const uint8_t col = attacker ? NOIR : 0;
    const int pawnFrom = attacker ? 1 : -1;
    for (int d : {9, 11})
        if (b[sq + pawnFrom * d] == (PION | col)) return true;
    for (int d : {8, 12, 19, 21, -8, -12, -19, -21})
        if (b[sq + d] == (CAVALIER | col)) return true;
    for (int d : {1, -1, 10, -10, 9, -9, 11, -11}) {
        bool diag = d == 9 || d == -9 || d == 11 || d == -11;
        if (b[sq + d] == (ROI | col)) return true;
        for (int s = sq + d; b[s] != HORS; s += d) {
            uint8_t p = b[s];
            if (p == VIDE) continue;
            if ((p & NOIR) == col) {
                int t = TypePiece(p);
                if (t == DAME || t == (diag ? FOU : TOUR)) return true;
            }
            break;
        }
    }
    return false;
}

} // namespace

namespace {

// The record into the engine, the piece lists left as they are.
void ChargeEnregistrement(const PositionRecord* r) {
    // The 64 squares from the record; the border stays off the board whatever it holds.
    std::memset(Echiquier, HORS, sizeof Echiquier);
    for (int rank = 2; rank <= 9; ++rank) std::memcpy(&Echiquier[rank * 10 + 1], &r->Echiquier[rank * 10 + 1], 8);
    Trait = r->Trait;
    CaseEnPassant = r->CaseEnPassant;
    RoquesBlancs = r->RoquesBlancs;
    RoquesNoirs = r->RoquesNoirs;
    std::memcpy(Historique, r->Historique, sizeof(Coup) * EntreesHistorique(r->DemiCoupCourant));
    DernierCoupMoteur = r->DernierCoupMoteur;
    DemiCoupCourant = static_cast<int16_t>(std::clamp<int>(r->DemiCoupCourant, -1, HISTORIQUE_MAX - 1));
    DernierIrreversible = r->DernierIrreversible;
    CoupsRestants[0] = r->CoupsRestants[0];
    CoupsRestants[1] = r->CoupsRestants[1];
    TempsRestant[0] = r->TempsRestant[0];
    TempsRestant[1] = r->TempsRestant[1];
    ModeCadence = r->ModeCadence;
    CoupsParPeriode = r->CoupsParPeriode;
    MinutesParPeriode = r->MinutesParPeriode;
    DixiemesParCoup = r->DixiemesParCoup;
    ProfondeurMax = r->ProfondeurMax;
    for (int i = 0; i < 6; ++i)
        ValeurPieces[i] = r->ValeurPieces[i];
    HashPresente = r->HashPresente;
    OptSecuriteRoi = r->OptSecuriteRoi;
    OptStructurePions = r->OptStructurePions;
    OptMobilite = r->OptMobilite;
    Contempt = r->Contempt;
    CouleurAppel = r->CouleurAppel;
    CouleurMoteur = r->CouleurMoteur;
    CouleurAdverse = r->CouleurAdverse;
    MarqueScore = r->MarqueScore;
    PolitiqueLivre = r->PolitiqueLivre;
    RecherchesHorsLivre = r->RecherchesHorsLivre;
    UtiliseLivre = r->UtiliseLivre;
}

} // namespace

void ChargePosition(const PositionRecord* r) {
    ChargeEnregistrement(r);
    InitListesPieces();
}

void SauveEtatMoteur(EtatMoteur* e) {
    SauvePosition(&e->position);
    std::memcpy(e->listes, ListePieces, sizeof e->listes);
    std::memcpy(e->nombres, NombrePieces, sizeof e->nombres);
    std::memcpy(e->indices, IndicePiece, sizeof e->indices);
}

void ChargeEtatMoteur(const EtatMoteur* e) {
    ChargeEnregistrement(&e->position);
    std::memcpy(ListePieces, e->listes, sizeof ListePieces);
    std::memcpy(NombrePieces, e->nombres, sizeof NombrePieces);
    std::memcpy(IndicePiece, e->indices, sizeof IndicePiece);
}

void SauvePosition(PositionRecord* r) {
    std::memcpy(r->Echiquier, Echiquier, sizeof Echiquier);
    r->Trait = Trait;
    r->CaseEnPassant = CaseEnPassant;
    r->RoquesBlancs = RoquesBlancs;
    r->RoquesNoirs = RoquesNoirs;
    std::memcpy(r->Historique, Historique, sizeof(Coup) * EntreesHistorique(DemiCoupCourant));
    r->DernierCoupMoteur = DernierCoupMoteur;
    r->DemiCoupCourant = DemiCoupCourant;
    r->DernierIrreversible = DernierIrreversible;
    r->CoupsRestants[0] = CoupsRestants[0];
    r->CoupsRestants[1] = CoupsRestants[1];
    r->TempsRestant[0] = TempsRestant[0];
    r->TempsRestant[1] = TempsRestant[1];
    r->ModeCadence = ModeCadence;
    r->CoupsParPeriode = CoupsParPeriode;
    r->MinutesParPeriode = MinutesParPeriode;
    r->DixiemesParCoup = DixiemesParCoup;
    r->ProfondeurMax = ProfondeurMax;
    for (int i = 0; i < 6; ++i)
        r->ValeurPieces[i] = ValeurPieces[i];
    r->HashPresente = HashPresente;
    r->OptSecuriteRoi = OptSecuriteRoi;
    r->OptStructurePions = OptStructurePions;
    r->OptMobilite = OptMobilite;
    r->Contempt = Contempt;
    r->CouleurAppel = CouleurAppel;
    r->CouleurMoteur = CouleurMoteur;
    r->CouleurAdverse = CouleurAdverse;
    r->MarqueScore = MarqueScore;
    r->PolitiqueLivre = PolitiqueLivre;
    r->RecherchesHorsLivre = RecherchesHorsLivre;
    r->UtiliseLivre = UtiliseLivre;
}

pm::Result<void> VerifiePosition(const PositionRecord& r) {
    uint8_t b[120];
    int rois[2] = {0, 0}, hommes[2] = {0, 0}, caseRoi[2] = {0, 0};
    std::memset(b, HORS, sizeof b);
    for (int rank = 20; rank <= 90; rank += 10) std::memcpy(&b[rank + 1], &r.Echiquier[rank + 1], 8);
    for (int rank = 20; rank <= 90; rank += 10) {
        // The rank's men in square order, from the word of its eight squares
        // (little-endian, VIDE 0): most squares are empty.
        uint64_t men;
        std::memcpy(&men, &b[rank + 1], 8);
        while (men) {
            const int byte = std::countr_zero(men) / 8;
            men &= ~(uint64_t{0xFF} << (byte * 8));
            const int sq = rank + 1 + byte;
            uint8_t p = b[sq];
            if (!CodeValide(p)) return pm::fail("invalid piece code " + std::to_string(p) + " on " + NomCase(sq));
            int side = CouleurPiece(p);
            ++hommes[side];
            if (TypePiece(p) == ROI) {
                ++rois[side];
                caseRoi[side] = sq;
            }
            if (TypePiece(p) == PION && (sq < 30 || sq > 90))
                return pm::fail("pawn on the first or last rank: " + NomCase(sq));
        }
    }
    static const char* const cote[2] = {"white", "black"};
    for (int s = 0; s < 2; ++s) {
        if (rois[s] != 1) return pm::fail(std::string(cote[s]) + " must have exactly one king");
        if (hommes[s] > 16) return pm::fail(std::string(cote[s]) + " has more than 16 men");
    }
    if (r.Trait > 1) return pm::fail("side to move must be white or black");
    if (Attaque(b, caseRoi[1 - r.Trait], r.Trait)) return pm::fail("the side not to move is in check");
    const uint8_t droits[2] = {r.RoquesBlancs, r.RoquesNoirs};
    for (int s = 0; s < 2; ++s) {
        if (droits[s] > 3) return pm::fail("invalid castling rights");
        uint8_t col = s ? NOIR : 0;
        int home = s ? 91 : 21;
        if (droits[s] && b[home + 4] != (ROI | col))
            return pm::fail(std::string(cote[s]) + " castling rights without the king at home");
        if ((droits[s] & 1) && b[home + 7] != (TOUR | col))
            return pm::fail(std::string(cote[s]) + " king-side castling without the rook at home");
        if ((droits[s] & 2) && b[home] != (TOUR | col))
            return pm::fail(std::string(cote[s]) + " queen-side castling without the rook at home");
    }
    if (int e = r.CaseEnPassant) {
        // The pawn that just double-stepped stands in front of e, e and its start square are empty.
        int rank = r.Trait == 0 ? 71 : 41, step = r.Trait == 0 ? -10 : 10;
        uint8_t pion = r.Trait == 0 ? (PION | NOIR) : PION;
        if (e < rank || e > rank + 7 || b[e] != VIDE || b[e - step] != VIDE || b[e + step] != pion)
            return pm::fail("impossible en-passant square");
    }
    if (r.DemiCoupCourant < -1 || r.DemiCoupCourant >= HISTORIQUE_MAX)
        return pm::fail("move history longer than " + std::to_string(HISTORIQUE_MAX) + " plies");
    for (int i = 0; i <= r.DemiCoupCourant; ++i)
        if (!SurEchiquier(r.Historique[i].from) || !SurEchiquier(r.Historique[i].to))
            return pm::fail("move history holds a move off the board");
    return {};
}
