// Formations of a side whose pawn stands on d4.
#include "motlib/formationscope.h"
#include "motlib/lpslade.h"
#include "motlib/planroutines.h"
#include "motlib/roottables.h"

using namespace rel;

namespace {

// Either wing flag is enough; with neither set the result is false, so a king still in the centre
// skips the blocks guarded by this test and its twin below.
bool EnemyKingCastled() { return Vue.enemyKingKingWing || Vue.enemyKingQueenWing; }
bool OwnKingCastled() { return Vue.ownKingKingWing || Vue.ownKingQueenWing; }
// Both scores must reach 3: space 5 with pressure 2 fails.
bool Strong() { return Vue.space >= 3 && Vue.pressure >= 3; }

// The enemy's counterplay in the centre once its king is safe.
constexpr std::initializer_list<Entry> kEnemyCentrePlan = {Open(kCentre, opp), Attack(kCentre, opp),
                                                           Defend(kCentre, opp)};

} // namespace

void Generald4() {
    FormationScope scope("Generald4", "Debut avec d4 pour les %s \n");
    if (eP(c7) || eP(c6)) Applique({Own(P, c5, -8)});
    Applique({Own(P, c4, 4), Enemy(P, c5, -8), Enemy(P, c7, 8)});
    if (eP(c4)) Applique({Own(P, e3, -8), Own(P, e2, -8)});
    // The knight and bishop entries for d2 need an e-pawn on e2 or e3 and a c-pawn on c2 or c3.
    // With pawns on e3 and c2, c4 is listed at 4 above and again at 8 here, and d4 gets 4; with
    // the c-pawn on c3, c4 is listed at 4 twice and d4 gets nothing.
    if (oP(e2) || oP(e3)) {
        Applique({Own(P, c4, oP(c2) ? 8 : 4)});
        if (oP(c2)) Applique({Own(P, d4, 4)});
        if (oP(c2) || oP(c3)) {
            Applique({Own(N, d2, 8)});
            // A bishop on d2 would stand on the square just favoured for the knight, so it is
            // marked down only while that knight is still on b1.
            if (OwnAt(N, b1)) Applique({Own(B, d2, -12)});
        }
    }
}

void isolani() {
    FormationScope scope("isolani", "Isolani pour les %s \n");
    Applique({Mixed(d5, 3), Mixed(d4, 2)});
    // This adds to a shared table under the opponent's index instead of assigning, so each call
    // without a reset in between raises the value by another 1.
    ExchangeBias[Vue.opp] += 1;
    // The Keep entry for enemy rooks and the Exchange entry for own rooks each stand four times,
    // so this list is not a set: removing a repeat changes what Applique receives.
    Applique({Own(P, d5, 8), Own(N, e5, 8), Own(R, c1, 4), Own(R, e1, 4), Own(P, c4, 8), Own(P, c3, 8),
              Enemy(P, c6, -8), Enemy(P, d6, -8), Enemy(P, d5, 8),
              Keep(own, B, kingBishop), Keep(own, Q, allSquares), Keep(opp, R, allSquares), Exchange(own, R, allSquares),
              Keep(opp, R, allSquares), Keep(opp, R, allSquares), Keep(opp, R, allSquares),
              Exchange(own, R, allSquares), Exchange(own, R, allSquares), Exchange(own, R, allSquares),
              Enemy(N, d5, -12), Enemy(B, d5, -4), Enemy(R, d5, -4), Enemy(Q, d5, -4), Enemy(B, e7, -4)});
    if (Vue.enemyKingKingWing)
        Applique({Attack(kCentre, own), Attack(kCentre, opp), Defend(kCentre, opp), Attack(kKingWing, own)});
}

void AttaqueDeMinorite() {
    FormationScope scope("AttaqueDeMinorite", "Attaque de minorite pour les %s \n");
    Applique({Own(R, b1, 8), Own(R, c1, 8), Enemy(R, e8, -8), Enemy(N, d6, -8), WeightsOwn(c6, 1),
              Own(P, b2, -8), Own(P, b3, -8), Own(P, b4, 4), Own(P, b5, 8), Enemy(P, a7, 4), Enemy(P, b6, 8)});
    // A pawn on b3 already covers a4, so the a4 entry is needed only from b2. Doubled pawns on b2
    // and b3 pass both tests, and a5 is then listed twice.
    if (oP(b2)) Applique({Enemy(P, a5, -12), Enemy(P, a4, -12)});
    if (oP(b3)) Applique({Enemy(P, a5, -12)});
}

void stonewallDame() {
    FormationScope scope("stonewall Dame", "stonewall Dame pour les %s \n");
    // The whole "or" is the condition of each choice. A pawn on d7 or f7 can still step up to
    // attack e5, so the knight there gets 4 instead of 8; own pawns on d2 or f2 likewise halve the
    // -8 for an enemy knight on e4.
    Applique({Mixed(e5, 1), Mixed(e4, 1),
              Own(N, e5, eP(d7) || eP(f7) ? 4 : 8),
              Enemy(N, e4, oP(d2) || oP(f2) ? -4 : -8)});
    // Pawns on f3 and d3 both guard e4, which counts for more while the enemy has a knight to put
    // there.
    if (Vue.enemyKnights > 0) Applique({Own(P, f3, 12), Own(P, d3, 12)});
    Applique({Exchange(own, B, queenBishop), FilePlan(fc, 8), Own(P, c2, -4), Own(P, c3, -4)});
    // The else belongs to this outer test: with c6 held and the b-file closed but no own pawn on
    // c5, neither branch applies an entry.
    if (eP(c6) && FileCode(fb) == fileClosed) {
        if (oP(c5)) Applique({FilePlan(fb, 8), Own(P, b2, -4), Own(P, b3, -4)});
    } else {
        Applique({Own(P, c5, -8)});
    }
}

void DebutColle() {
    FormationScope scope("DebutColle", "Debut colle pour les %s \n");
    Applique({Own(N, b3, -12)});
    if (eP(c5)) Applique({Enemy(P, c4, 36), Own(B, c2, 12)});
    if (oP(e3)) Applique({Own(P, e3, -4)});
    Applique({Own(P, e4, 12), Own(P, e5, 12), NoPawnOwn(fe, 4), FilePlan(fe, 4), FileOffset(fe, 4)});
    if (Occupied(c2)) Applique({Own(N, e4, 8), Own(N, e5, 4), Own(B, e4, 8)});
    // The bishop's pull to d3 falls from 8 to 2 while the c-pawn is on c2, and also once the
    // bishop has reached d3.
    Applique({Own(B, d3, oP(c2) || OwnAt(B, d3) ? 2 : 8), Own(B, c4, 8), Own(B, c2, 8),
              Own(R, e1, oP(c2) ? 4 : 12), Own(Q, e1, 4)});
    if (!OwnAt(B, f1)) Applique({Own(Q, e2, 12)});
    Applique({Own(Q, b3, -8), Own(Q, b5, -8), Exchange(own, B, queenBishop)});
}

void slaveFormation() {
    FormationScope scope("slaveFormation", "slaveFormation pour les %s \n");
    Applique({Own(P, e2, -4), Own(P, e5, 4), Own(N, e5, 4), Mixed(c5, 1), Mixed(e5, 1), Own(N, c5, 4),
              Own(R, d1, 8), Own(R, e1, 4), Own(R, c1, 4), Enemy(R, d8, -8)});
    if (EnemyKingCastled()) {
        // Despite its name, the flag holds while an enemy bishop stands on c8.
        const bool bishopOut = EnemyAt(B, c8);
        if (eP(c6)) {
            // The same n is used negated for the e-file plan, so both sides of the entry scale
            // together: 8 and -8 with a pawn on e4 or the bishop on c8, otherwise 4 and -4.
            const int n = oP(e4) || bishopOut ? 8 : 4;
            Applique({Enemy(P, e7, n), Enemy(P, e6, n), FilePlan(fe, -n)});
        }
        if (eP(e6) && !bishopOut) Applique({Enemy(P, c7, 8), Enemy(P, c6, 4), FilePlan(fc, -4)});
        Applique(kEnemyCentrePlan);
        if (eP(c5) && bishopOut) Applique({Enemy(P, b7, 8), Enemy(P, b6, 8), Enemy(B, b7, -8)});
    }
    if (OwnKingCastled()) {
        Applique({Attack(kCentre, own)});
        if (oP(e2) || oP(e3))
            Applique({Own(P, e2, -4), Own(P, e3, -4), Mixed(d5, 2), Mixed(d4, 2), Mixed(e4, 2)});
        else
            Applique({Mixed(d4, 2), Mixed(d5, 2), Own(P, d5, 8)});
    }
}

void caroFormation() {
    FormationScope scope("caroFormation", "caroFormation pour les %s \n");
    Applique({Own(P, c2, -4), Own(N, e5, 8), Own(P, e5, 12), WeightsOwn(e5, 1), Mixed(c5, 1), Mixed(e5, 1),
              Own(N, c5, 4), Own(R, d1, 8), Own(R, e1, 4), Enemy(R, d8, -8)});
    if (EnemyKingCastled()) {
        if (eP(c6)) Applique({Enemy(P, e7, 8), Enemy(P, e6, 8), FilePlan(fe, -8)});
        if (eP(e6)) Applique({Enemy(P, c7, 8), Enemy(P, c6, 4), FilePlan(fc, -4)});
        Applique(kEnemyCentrePlan);
    }
    if (OwnKingCastled()) {
        if (oP(c2) || oP(c3)) {
            // One failing condition is enough: an enemy king castled there with zone space 4 but
            // zone pressure 2 still makes this true.
            const bool kingWingWeak = !Vue.enemyKingKingWing || Vue.spaceZone[kKingWing] < 3 ||
                                      Vue.pressureZone[kKingWing] < 3;
            // Centre play and the king-wing attack exclude each other, which the early return
            // ensures; the scope object still traces the exit.
            if (Strong() && kingWingWeak) {
                Applique({Own(P, c2, -4), Own(P, c3, -4), Attack(kCentre, own), Mixed(d5, 2)});
                return;
            }
            Applique({Attack(kKingWing, own)});
        } else {
            Applique({Mixed(d4, 2), Mixed(d5, 2), Own(P, d5, 8)});
        }
    }
}

void Panov() {
    FormationScope scope("Panov", "Panov pour les %s \n");
    Applique({Mixed(e5, 2), WeightsOpp(d4, 2), Own(N, e5, 4), Own(P, b2, -4), Own(P, b3, -4), Own(P, b4, 4),
              Enemy(P, e6, 4), Enemy(P, b6, -4), Enemy(P, b7, 4),
              Open(kCentre, opp), Attack(kQueenWing, own), Defend(kQueenWing, opp), Attack(kCentre, opp)});
}
