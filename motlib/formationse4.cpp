// Formations of a side whose pawn stands on e4.
#include "motlib/coefficients.h"
#include "motlib/formationscope.h"
#include "motlib/lpslade.h"
#include "motlib/planroutines.h"
#include "motlib/roottables.h"

using namespace rel;

namespace {

// Only the exact value 1 passes, so phases on either side of it are treated alike.
bool Middlegame() { return GamePhase == 1; }
// The d4 formations hold their own copy of this test, also local to its file, so a threshold
// changed here does not change there.
bool Strong() { return Vue.space >= 3 && Vue.pressure >= 3; }
bool EnemyB7orB6() { return eP(b7) || eP(b6); }

} // namespace

void Generale4() {
    FormationScope scope("Generale4", "Debut avec e4 pour les %s \n");
    if (eP(e5)) Applique({Own(P, e4, 12), Own(P, d4, 12), Own(P, d3, 4)});
    // This holds with the d-pawn on d3 as well as with no d-pawn at all. The king on g1 halves the
    // f4 entry, as that push opens the diagonal towards it.
    if (!oP(d2) && !oP(d4))
        Applique({Own(P, f2, -4), Own(K, h1, 8), Own(P, f4, OwnAt(K, g1) ? 4 : 8)});
}

// Mirrors stonewallDame file for file: e becomes d, c becomes f, b becomes g, and the queen's
// bishop becomes the king's. A weight changed in one needs the same change in the other to keep
// them symmetrical.
void stonewallRoi() {
    FormationScope scope("stonewall Roi", "stonewall Roi pour les %s \n");
    Applique({Mixed(d5, 1), Mixed(d4, 1),
              Own(N, d5, eP(c7) || eP(e7) ? 4 : 8),
              Enemy(N, d4, oP(c2) || oP(e2) ? -4 : -8)});
    if (Vue.enemyKnights > 0) Applique({Own(P, c3, 12), Own(P, e3, 12)});
    Applique({Exchange(own, B, kingBishop), FilePlan(ff, 8), Own(P, f2, -4), Own(P, f3, -4)});
    // As in the mirrored routine, a pawn on f6 with a closed g-file but no own pawn on f5 leads to
    // no entry at all.
    if (eP(f6) && FileCode(fg) == fileClosed) {
        if (oP(f5)) Applique({FilePlan(fg, 8), Own(P, g2, -4), Own(P, g3, -4)});
    } else {
        Applique({Own(P, f5, -8)});
    }
}

void Scheveningen() {
    FormationScope scope("Scheveningen", "Scheveningen pour les %s \n");
    Applique({Enemy(P, c6, -8), Enemy(P, a6, -8), Mixed(d6, 1), Mixed(d5, 3), Mixed(e5, 2), Mixed(e4, 1)});
    // Two separate routes: a middlegame with an enemy pawn on b5 is enough whatever the king-wing
    // scores, and the king-wing route works in any phase but needs all three of its conditions.
    const bool push = (Middlegame() && eP(b5)) ||
                      (Vue.enemyKingKingWing && Vue.spaceZone[kKingWing] >= 3 && Vue.pressureZone[kKingWing] >= 3);
    Applique({Enemy(P, d5, push ? -12 : -4)});
    if (EnemyB7orB6()) Applique({Enemy(P, b5, -8)});
    Applique({Enemy(R, c8, -8), Enemy(R, b8, -4), Enemy(R, d8, -4), Enemy(Q, c7, -4), Own(P, a4, 4), Own(B, e3, 4),
              Own(K, h1, 8), Own(K, g1, -4)});
    // Once the f-pawn has left f2 the whole block is skipped, including the f4 and f5 entries.
    if (oP(f2)) {
        Applique({Own(N, f3, -8), Own(N, b3, 4)});
        if (OwnAt(K, h1)) Applique({Own(P, f2, -8), Own(P, f3, 4), Own(P, f4, 8), Own(P, f5, 4)});
    }
}

void dragon() {
    FormationScope scope("dragon", "dragon pour les %s \n");
    Applique({Enemy(P, c6, -8), Enemy(P, e6, 12), Keep(opp, B, kingBishop),
              Enemy(R, c8, -8), Enemy(Q, c7, -4), Enemy(Q, a5, -4), Own(N, d5, 4), Own(B, e3, 4)});
    if (EnemyB7orB6()) Applique({Enemy(P, b5, -8)});
    if (Vue.ownKingKingWing) Applique({Own(P, c4, 12)});
    Applique({Mixed(d5, 3), Mixed(e5, 1), Own(P, e5, -8)});
    // The castling table is changed in place, so every call that takes this branch shifts it
    // again; Vue.sign sets the direction, 10 becoming 6 with sign 1 and 14 with sign -1.
    if (oP(f3)) {
        // Castling short costs the side 4 while the opposite-wing attack is on.
        CastleBonusKingSide[Vue.side] -= Vue.sign * 4;
        Applique({Own(Q, d2, 8), Own(B, e3, 4)});
        // Both flags are required, so a king still in the centre on either side keeps the
        // wing-attack plans out.
        if (Vue.ownKingQueenWing && Vue.enemyKingKingWing)
            Applique({Attack(kKingWing, own), Open(kKingWing, own), Attack(kQueenWing, opp), Open(kQueenWing, opp),
                      Keep(own, Q, allSquares), Keep(own, N, allSquares), Enemy(N, e5, -4), Enemy(N, c4, -8),
                      Own(P, g2, -4), Own(P, g3, -4), Own(P, g4, 4), Own(P, h2, -8), Own(P, h3, -8), Own(P, h4, 4)});
    } else {
        if (Middlegame() && Strong()) Applique({Own(N, d5, 4), Own(P, d5, 8), NoPawnOwn(fe, 8)});
        Applique({Enemy(P, d5, -12)});
        if (!oP(f2)) Applique({Own(K, h1, 8), Own(K, g1, -4)});
    }
}

void MaroczyBind() {
    FormationScope scope("MaroczyBind", "Maroczy pour les %s \n");
    Applique({Enemy(P, c6, -8), Own(N, c2, 8), Mixed(d5, 3), Mixed(e5, 2), Enemy(R, c8, -8), Enemy(R, d8, -12),
              Enemy(Q, c7, -4), Enemy(Q, a5, -4)});
    // This branch returns on both its paths, so the entries after it serve only positions without
    // an enemy pawn on g6.
    if (eP(g6)) {
        Applique({Keep(opp, B, kingBishop)});
        if (eP(e7)) Applique({Enemy(P, e6, 12), Enemy(P, e5, 12)});
        if (EnemyB7orB6()) Applique({Enemy(P, b5, -12)});
        Applique({Own(N, d5, 8), Own(P, d5, 8), NoPawnOwn(fe, 8), Enemy(P, d5, -12)});
        if (oP(f2)) Applique({Own(N, f3, -8)});
        Applique({Own(P, f2, -8), Own(P, f3, 4), Own(P, f4, 8), Own(P, f5, 4)});
        // The return keeps the f5 attack apart from the c1 and d1 rook plan below; f5, listed at 4
        // just above, is listed again at 12.
        if (Middlegame() && Strong()) {
            Applique({Own(P, f5, 12), Own(R, f1, 8), Own(K, h1, oP(f2) ? 4 : 8), Own(K, g1, -4)});
            return;
        }
        Applique({Own(R, c1, 8), Own(R, d1, 8), Mixed(c5, 2)});
        // This test reads the centre's own scores, not the overall ones in Strong, so it can pass
        // where the test above failed.
        if (Middlegame() && Vue.spaceZone[kCentre] >= 3 && Vue.pressureZone[kCentre] >= 3)
            Applique({NoPawnOwn(fc, 8), Own(P, c4, -4)});
        return;
    }
    // The e6 entry changes sign against the g6 branch, from 12 to -4, while e5 stays positive at
    // 8.
    if (eP(e7)) Applique({Enemy(P, e6, -4), Enemy(P, e5, 8)});
    if (EnemyB7orB6()) Applique({Enemy(P, b5, -8)});
    Applique({Own(N, d5, 8), Own(P, d5, 8), NoPawnOwn(fe, 4), Enemy(P, d5, -12)});
}

void Boleslavsky() {
    FormationScope scope("Boleslavsky", "Boleslavsky pour les %s \n");
    // The d5 square is meant for the knight: 8 for it against -12 for an own pawn, which would
    // block it.
    Applique({Mixed(d6, 1), Mixed(d5, 3), Own(N, d5, 8), Own(P, d5, -12), Enemy(P, d5, -8), Enemy(P, d6, 12),
              Enemy(P, c6, -8), Enemy(B, e6, -4), Enemy(N, d4, -12)});
    // Only queen-wing castling rules this out; an enemy king in the centre passes as well as one
    // on the king wing.
    if (!Vue.enemyKingQueenWing && EnemyB7orB6())
        Applique({Own(P, a4, 4), Enemy(P, b7, 8), Enemy(P, b6, 8), Enemy(P, b5, -8)});
    Applique({Exchange(opp, B, kingBishop), Keep(opp, N, allSquares), Own(P, f4, 4)});
}
