// Moves the host has asked the engine not to choose in this position.
#include "motlib/generecoups.h"
#include "motlib/moteur.h"
#include "motlib/selection.h"

Coup CoupsExclus[EXCLUS_MAX];
int16_t NombreCoupsExclus;
int16_t PlyCoupsExclus = -2;

void VideCoupsExclus() {
    NombreCoupsExclus = 0;
    PlyCoupsExclus = -2;
}

// Records the move just played. A list begun at another half-move is dropped first, and a full one
// ignores further moves.
void AjouteCoupExclu() {
    if (PlyCoupsExclus != DemiCoupCourant) VideCoupsExclus();
    if (NombreCoupsExclus < EXCLUS_MAX && DemiCoupCourant >= 0)
        CoupsExclus[NombreCoupsExclus++] = Historique[DemiCoupCourant];
    PlyCoupsExclus = DemiCoupCourant;
}

// The list was recorded one half-move later: moves noted at 5 apply when DemiCoupCourant is 4.
// Survivors are packed down in order and the upper bound shrinks to match, so this must run while
// ply is the last list filled.
void RetireCoupsExclus(int ply) {
    if (PlyCoupsExclus != DemiCoupCourant + 1) VideCoupsExclus();
    int w = BornesCoups[ply];
    for (int i = BornesCoups[ply]; i < BornesCoups[ply + 1]; ++i) {
        bool exclu = false;
        for (int k = 0; k < NombreCoupsExclus && !exclu; ++k) {
            const Coup& e = CoupsExclus[k];
            const Coup& c = ListeCoups[i];
            exclu = e.from == c.from && e.to == c.to &&
                    (e.flags & COUP_PIECE_MASK) == (c.flags & COUP_PIECE_MASK);
        }
        if (!exclu) ListeCoups[w++] = ListeCoups[i];
    }
    BornesCoups[ply + 1] = w;
}
