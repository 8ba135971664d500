// Formations of locked pawn chains, the Benoni and hanging pawns.
#include "motlib/formationscope.h"
#include "motlib/lpslade.h"
#include "motlib/planroutines.h"
#include "motlib/roottables.h"

using namespace rel;

void generaleBenoni() {
    FormationScope scope("generaleBenoni", "generaleBenoni pour les %s \n");
    Applique({Enemy(P, b7, 8), Enemy(P, b6, 8), Enemy(P, b5, -8)});
    // The a6 and b6 entries apply only while the enemy b-pawn is still on b6 or b7; once it has
    // reached b5 they are left out.
    if (eP(b6) || eP(b7)) Applique({Enemy(P, a6, -4), Enemy(N, b6, 12), Enemy(Q, b6, 12)});
    // With no enemy pawn on g7 or e5, neither square closes the long diagonal to the king's
    // bishop.
    if (!eP(g7) && !eP(e5)) Applique({Keep(opp, B, kingBishop)});
    if (oP(e4)) Applique({Own(P, e4, -4), Own(P, e5, 8)});
    Applique({Mixed(e5, 2), WeightsOpp(e4, 2), WeightsOwn(d6, 1)});
}

void PQ5Chain() {
    FormationScope scope("PQ5Chain", "PQ5Chain pour les %s \n");
    Applique({WeightsOwn(d6, 1), Mixed(c5, 2), Attack(kQueenWing, own), NoPawnOwn(fc, 8), FilePlan(fc, 8),
              Own(P, c2, -4), Own(P, c3, -4), Own(P, c4, 8), Own(P, c5, 8)});
    // The b-pawn is pushed to b4 only after the c-pawn has reached c4 or c5, where it can support
    // it.
    if (oP(c4) || oP(c5)) Applique({Own(P, b2, -4), Own(P, b3, -4), Own(P, b4, 8)});
    Applique({Own(R, c1, 4), Own(N, e4, 12), Attack(kKingWing, opp), Enemy(N, g7, -8)});
    // The two cases exclude each other: the f-pawn entries wait until the g-pawn stands on g6, and
    // before that only the g6 advance is weighted.
    if (eP(g6)) Applique({Enemy(P, f7, 4), Enemy(P, f6, 4), Enemy(P, f5, -8), Enemy(P, f4, -8)});
    else Applique({Enemy(P, g6, -8)});
    if (eP(f5))
        Applique({Own(P, e4, 4), Own(P, f3, 4), Own(P, f2, -4), NoPawnOpp(ff, 12), NoPawnOwn(ff, -4),
                  Enemy(P, f5, -8), Enemy(P, f4, -8)});
    // The g- and h-pawn advances come into play only once the enemy f-pawn has got to f4.
    if (eP(f4)) Applique({Enemy(P, g5, -8), Enemy(P, g4, -8), Enemy(P, h5, -8)});
}

void PK5Chain() {
    FormationScope scope("PK5Chain", "PK5Chain pour les %s \n");
    Applique({WeightsOpp(c5, 1), Mixed(e5, 1)});
    if (Vue.enemyKingKingWing) Applique({Attack(kKingWing, own), Defend(kKingWing, opp), Attack(kQueenWing, opp)});
    Applique({NoPawnOpp(fc, -8), FilePlan(ff, 8), Own(P, f2, -4), Own(P, f3, -4), Own(P, f4, 8), Own(P, f5, 8)});
    if (Vue.enemyKingKingWing) Applique({Enemy(N, f8, -4)});
    // The rook entry on f1 waits until the pawn has left f2, so that the rook stands behind an
    // advanced or missing f-pawn.
    if (!oP(f2)) Applique({Own(R, f1, 4)});
    Applique({Own(N, d4, 4), Exchange(opp, B, queenBishop), Exchange(own, B, queenBishop),
              Enemy(P, c7, 8), Enemy(P, c6, 8), Enemy(P, c5, -8)});
    // Three conditions must hold together: the c-file closed or held only by an enemy pawn, space
    // of at least 3 and pressure of at least 3 on the queen's wing. A 2 in either zone leaves f7
    // alone.
    if ((FileCode(fc) == fileClosed || FileEnemyOnly(fc)) && Vue.spaceZone[kQueenWing] >= 3 &&
        Vue.pressureZone[kQueenWing] >= 3)
        Applique({Enemy(P, f7, 12)});
}

void wedge() {
    FormationScope scope("wedge", "wedge pour les %s \n");
    Applique({Mixed(d4, 1), Mixed(e5, 1), Own(N, d4, 4)});
    if (Vue.enemyKingKingWing)
        Applique({Enemy(N, f8, -8), Attack(kKingWing, own), Open(kKingWing, own), Defend(kKingWing, opp),
                  Attack(kQueenWing, opp), Open(kQueenWing, opp)});
    // d5 and c6 are squares of the colour the enemy queen's bishop moves on. The exchange of the
    // side's own queen's bishop below has no such condition.
    if (eP(d5) || eP(c6)) Applique({Exchange(opp, B, queenBishop)});
    Applique({Exchange(own, B, queenBishop)});
    if (EnemyAt(R, f8)) Applique({Enemy(P, f7, 8)});
    else Applique({Enemy(R, f8, -4)});
    Applique({Own(P, f2, -4), Own(P, f3, -4), Own(P, f4, 8), Own(K, h1, 4)});
}

void PPendants() {
    FormationScope scope("PPendants", "PPendants pour les %s \n");
    Applique({Attack(kKingWing, own), Attack(kCentre, opp), Defend(kCentre, opp)});
    // Added rather than set, so a bias already there is kept.
    ExchangeBias[Vue.opp] += 1;
    Applique({Enemy(P, c6, -8), Enemy(P, d6, -8), Enemy(R, c8, -4), Enemy(R, d8, -4)});
    // The pawns must be staggered; side by side on c4 and d4 they match neither this test nor the
    // next. Here the advance to d5 is worth 12, and enemy pieces on d5 and c6 are weighted,
    // knights twice as much as the others.
    if (oP(d4) && oP(c5))
        Applique({Mixed(d5, 2), Own(P, d5, 12), Enemy(N, d5, -8), Enemy(B, d5, -4), Enemy(R, d5, -4),
                  Enemy(Q, d5, -4), Enemy(N, c6, -8), Enemy(B, c6, -4), Enemy(R, c6, -4), Enemy(Q, c6, -4)});
    // The mirrored case: the c-pawn is the one behind, so c5 is the advance, and c5 and d6 are the
    // squares weighted for enemy pieces.
    if (oP(d5) && oP(c4))
        Applique({Mixed(c5, 2), Own(P, c5, 12), Enemy(N, c5, -8), Enemy(B, c5, -4), Enemy(R, c5, -4),
                  Enemy(Q, c5, -4), Enemy(N, d6, -8), Enemy(B, d6, -4), Enemy(R, d6, -4), Enemy(Q, d6, -4)});
}
