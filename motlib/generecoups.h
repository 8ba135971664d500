#pragma once
// Strictly legal move generation on the engine board, the check vectors and
// the ray table that the attack tests use.
#include "motlib/coup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"

#include <cstdint>

constexpr int LISTE_COUPS_MAX = 1500;
constexpr int PLIS_LISTE = 32;

extern Coup ListeCoups[LISTE_COUPS_MAX];
extern int32_t BornesCoups[PLIS_LISTE + 1]; // moves of ply p: [BornesCoups[p], BornesCoups[p+1])
extern int8_t Echec1, Echec2;
// Per (from, to) pair of 0..127: kind bits (knight 2, bishop 4, rook 8,
// queen 16, king 32) and the signed step from the first towards the second.
extern uint8_t TableRayons[128][128][2];

void GenereCoups(int ply);
// The legal moves of the side to move that end on one square, as GenereCoups
// writes them, into the list of ply; the check vectors must be current.
// type 1-6: only the moves of that kind of man (castling is the king's).
void GenereCoupsVers(int ply, int target, int type = 0);
// Whether the side to move has a legal move; the list of ply is scratch.
bool AUnCoupLegal(int ply);
int CalculeEchecs(int side);
int AttaqueSur(int kingSquare, int attackerSquare);
void EchecApresCoup(const Coup* m, int moverSide);
void InitRayons();
int Clouage(int square);
bool SurLigne(int target, int step);

// The kind bit of each type of man in TableRayons.
inline constexpr uint8_t kBitGenre[8] = {0, 1, 2, 4, 8, 16, 32, 0};

// AttaqueSur and EchecApresCoup for make, which gives every move the check test.
[[gnu::always_inline]] inline int AttaqueSurEnLigne(int k, int a) {
    const uint8_t p = Echiquier[a];
    const int t = TypePiece(p);
    if (t == PION) {
        const int d = a - k;
        if (p & NOIR) return (d == 9 || d == 11) ? d : 0;
        return (d == -9 || d == -11) ? d : 0;
    }
    const uint8_t* rayon = TableRayons[k][a];
    if (!(kBitGenre[t] & rayon[0])) return 0;
    if (t == CAVALIER || t == ROI) return a - k;
    const int step = static_cast<int8_t>(rayon[1]);
    for (int s = k + step; s != a; s += step)
        if (Echiquier[s] != VIDE) return 0;
    return step;
}

[[gnu::always_inline]] inline void EchecApresCoupEnLigne(const Coup* m, int mover) {
    if (m->flags & (COUP_EP | COUP_ROQUE)) {
        CalculeEchecs(1 - mover);
        return;
    }
    const int k = ListePieces[1 - mover][0];
    const int from = m->from, to = m->to;
    const uint8_t(*rayons)[2] = TableRayons[k];
    int decouverte = 0;
    // A man leaving a line of the king may uncover one of its side's sliders
    // behind it; a queen that was not promoted cannot have stood before one.
    if ((rayons[from][0] & 16) && (TypePiece(Echiquier[to]) != DAME || (m->flags & COUP_PROMOTION))) {
        const int step = static_cast<int8_t>(rayons[from][1]);
        int s = k + step;
        while (Echiquier[s] == VIDE)
            s += step;
        const uint8_t p = Echiquier[s];
        if (s != to && p != HORS && TypePiece(p) != ROI && (p & NOIR) == (mover ? NOIR : 0) &&
            (kBitGenre[TypePiece(p)] & rayons[s][0]))
            decouverte = step;
    }
    const int directe = AttaqueSurEnLigne(k, to);
    if (decouverte) {
        Echec1 = static_cast<int8_t>(decouverte);
        Echec2 = static_cast<int8_t>(directe);
    } else {
        Echec1 = static_cast<int8_t>(directe);
        Echec2 = 0;
    }
}
