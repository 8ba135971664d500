/*
 * Copies the engine's position, clocks, options and move history to and from a record, and checks
 * whether a record describes a possible position. Loading a plain position rebuilds the piece
 * lists from the board, while the full engine state carries the lists along and puts them back
 * exactly as they were. Both paths share one loading routine, so a new field has to be added there
 * and in SauvePosition. The loaders do not run VerifiePosition; it is a separate step that returns
 * the first failure it meets.
 */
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
    // The clamp keeps the copy size between zero and the whole array. With no move played,
    // demiCoup is -1 and one entry is copied.
    return std::clamp(demiCoup + 2, 0, HISTORIQUE_MAX);
}

std::string NomCase(int sq) {
    // The tens digit is the rank plus 1 and the units digit is the file counted from 1: 21 is a1
    // and 98 is h8.
    return std::string{static_cast<char>('a' + sq % 10 - 1), static_cast<char>('1' + sq / 10 - 2)};
}

// What a code on the board holds: 0 for a code no man has, else kMan with
// the man's colour, and whether it is a king or a pawn.
enum : uint8_t { kMan = 1, kBlackMan = 2, kKing = 4, kPawn = 8 };
// Built at compile time with 256 entries, so that any byte found in a record can index it without
// a range check.
struct CodeClasses {
    uint8_t of[256] = {};
    constexpr CodeClasses() {
        for (int black = 0; black < 2; ++black)
            for (int t = PION; t <= ROI; ++t)
                of[t | (black ? NOIR : 0)] = static_cast<uint8_t>(kMan | (black ? kBlackMan : 0) |
                                                                  (t == ROI ? kKing : 0) | (t == PION ? kPawn : 0));
    }
};
constexpr CodeClasses kClasses;

// True when a man of the side `attacker` attacks sq on board b, which holds
// valid codes only.
bool Attaque(const uint8_t* b, int sq, int attacker) {
    // A man's code is its type with the colour bit NOIR added, so one mask serves both sides.
    const uint8_t col = attacker ? NOIR : 0;
    // Looks from the target back to the pawn: a white pawn attacks upwards and so stands 9 or 11
    // below sq, a black one 9 or 11 above.
    const int pawnFrom = attacker ? 1 : -1;
    if (b[sq + pawnFrom * 9] == (PION | col) || b[sq + pawnFrom * 11] == (PION | col)) return true;
    // sq must be on the board: the farthest knight step then reaches from 0 to 119, still inside
    // the 120 entries, and lands on a border square that matches no knight.
    for (int d : {8, 12, 19, 21, -8, -12, -19, -21})
        if (b[sq + d] == (CAVALIER | col)) return true;
    const uint8_t king = ROI | col, queen = DAME | col;
    // The king counts only on the first step. Queen and slider count at any distance, but the
    // first man met ends the ray because it blocks whatever stands behind. The HORS border stops a
    // ray that meets nobody.
    auto ray = [&](int d, uint8_t slider) {
        if (b[sq + d] == king) return true;
        for (int s = sq + d; b[s] != HORS; s += d)
            if (const uint8_t p = b[s]; p != VIDE) return p == queen || p == slider;
        return false;
    };
    for (int d : {1, -1, 10, -10})
        if (ray(d, TOUR | col)) return true;
    for (int d : {9, -9, 11, -11})
        if (ray(d, FOU | col)) return true;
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
    // Entries beyond the copied ones keep what the engine held before.
    std::memcpy(Historique, r->Historique, sizeof(Coup) * EntreesHistorique(r->DemiCoupCourant));
    DernierCoupMoteur = r->DernierCoupMoteur;
    // Bounded so that it stays -1 or a valid index into Historique, matching the number of entries
    // just copied.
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

// The lists are built last because they have to describe the board that was just loaded.
void ChargePosition(const PositionRecord* r) {
    ChargeEnregistrement(r);
    InitListesPieces();
}

// Saves the lists beside the position so that their order survives a round trip; a rebuild from
// the board need not give the same order.
void SauveEtatMoteur(EtatMoteur* e) {
    SauvePosition(&e->position);
    std::memcpy(e->listes, ListePieces, sizeof e->listes);
    std::memcpy(e->nombres, NombrePieces, sizeof e->nombres);
    std::memcpy(e->indices, IndicePiece, sizeof e->indices);
}

// Board and lists must come from the same EtatMoteur, since nothing here checks that they agree.
// The sizes are taken from the engine's arrays, so those must match the arrays in EtatMoteur.
void ChargeEtatMoteur(const EtatMoteur* e) {
    ChargeEnregistrement(&e->position);
    std::memcpy(ListePieces, e->listes, sizeof ListePieces);
    std::memcpy(NombrePieces, e->nombres, sizeof NombrePieces);
    std::memcpy(IndicePiece, e->indices, sizeof IndicePiece);
}

// Mirror of ChargeEnregistrement, field by field. The border is copied too, though loading ignores
// it. Only the used part of the history is written, and the rest of r->Historique keeps its old
// content.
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

// The order of the checks matters: codes are validated before Attaque reads the board, the king
// count before caseRoi is used, and the side to move before it serves as an index. Works on a copy
// with its own HORS border, so the record's border has no influence.
pm::Result<void> VerifiePosition(const PositionRecord& r) {
    uint8_t b[120];
    int rois[2] = {0, 0}, hommes[2] = {0, 0}, caseRoi[2] = {0, 0};
    std::memset(b, HORS, sizeof b);
    for (int rank = 20; rank <= 90; rank += 10) std::memcpy(&b[rank + 1], &r.Echiquier[rank + 1], 8);
    // A rank's eight squares at a time, little-endian: the high bit of each
    // byte of `occupied` says that its square holds something (VIDE is 0).
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
    for (int rank = 20; rank <= 90; rank += 10) {
        uint64_t squares;
        std::memcpy(&squares, &b[rank + 1], 8);
        const bool backRank = rank == 20 || rank == 90;
        // Adding 0x7F to the low seven bits carries into the high bit when any of them is set, and
        // the sum cannot pass 0xFE, so no carry reaches the next byte. OR-ing in squares catches
        // codes that have only the high bit. Each round then clears the lowest mark.
        for (uint64_t occupied = (((squares & kLow) + kLow) | squares) & kHigh; occupied; occupied &= occupied - 1) {
            // A man on c1 sets bit 23 of the mask for rank 20; 23 / 8 is 2, which gives square 23.
            const int sq = rank + 1 + std::countr_zero(occupied) / 8;
            const uint8_t p = b[sq];
            const uint8_t c = kClasses.of[p];
            if (!c) return pm::fail("invalid piece code " + std::to_string(p) + " on " + NomCase(sq));
            if ((c & kPawn) && backRank) return pm::fail("pawn on the first or last rank: " + NomCase(sq));
            const int side = (c & kBlackMan) ? 1 : 0;
            ++hommes[side];
            if (c & kKing) {
                ++rois[side];
                caseRoi[side] = sq;
            }
        }
    }
    static const char* const cote[2] = {"white", "black"};
    for (int s = 0; s < 2; ++s) {
        if (rois[s] != 1) return pm::fail(std::string(cote[s]) + " must have exactly one king");
        if (hommes[s] > 16) return pm::fail(std::string(cote[s]) + " has more than 16 men");
    }
    if (r.Trait > 1) return pm::fail("side to move must be white or black");
    // If the side to move already attacks the other king, the previous move left that king in
    // check, which the rules of chess forbid.
    if (Attaque(b, caseRoi[1 - r.Trait], r.Trait)) return pm::fail("the side not to move is in check");
    // Bit 0 is the king-side right and bit 1 the queen-side right, so 3 is the largest valid
    // value.
    const uint8_t droits[2] = {r.RoquesBlancs, r.RoquesNoirs};
    for (int s = 0; s < 2; ++s) {
        if (droits[s] > 3) return pm::fail("invalid castling rights");
        uint8_t col = s ? NOIR : 0;
        // Square of the a-file rook; the king belongs 4 further on and the h-file rook 7, which is
        // 25 and 28 for white.
        int home = s ? 91 : 21;
        if (droits[s] && b[home + 4] != (ROI | col))
            return pm::fail(std::string(cote[s]) + " castling rights without the king at home");
        if ((droits[s] & 1) && b[home + 7] != (TOUR | col))
            return pm::fail(std::string(cote[s]) + " king-side castling without the rook at home");
        if ((droits[s] & 2) && b[home] != (TOUR | col))
            return pm::fail(std::string(cote[s]) + " queen-side castling without the rook at home");
    }
    // 0 means no en-passant square. After black's e7-e5, e is 75 (e6): the black pawn must be on
    // 65, and 75 and 85 must be empty.
    if (int e = r.CaseEnPassant) {
        // The pawn that just double-stepped stands in front of e, e and its start square are empty.
        int rank = r.Trait == 0 ? 71 : 41, step = r.Trait == 0 ? -10 : 10;
        uint8_t pion = r.Trait == 0 ? (PION | NOIR) : PION;
        // The range test comes first, so the neighbours ten squares away are read only for a
        // square on the expected rank.
        if (e < rank || e > rank + 7 || b[e] != VIDE || b[e - step] != VIDE || b[e + step] != pion)
            return pm::fail("impossible en-passant square");
    }
    // DemiCoupCourant is the index of the last move played, so -1 stands for an empty history and
    // HISTORIQUE_MAX - 1 is the highest value allowed.
    if (r.DemiCoupCourant < -1 || r.DemiCoupCourant >= HISTORIQUE_MAX)
        return pm::fail("move history longer than " + std::to_string(HISTORIQUE_MAX) + " plies");
    for (int i = 0; i <= r.DemiCoupCourant; ++i)
        if (!SurEchiquier(r.Historique[i].from) || !SurEchiquier(r.Historique[i].to))
            return pm::fail("move history holds a move off the board");
    return {};
}
