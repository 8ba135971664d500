/*
 * Turns pawn structure and king placement into plans and square grades for the evaluation. In the
 * middlegame, lpslade first sets centre and wing plans for White and Black from the zone levels.
 * It then takes each side in turn: InitCases sets up that side's view, the development patterns
 * grade squares on it, and the Test functions decide which formation routines run. Patterns and
 * tests read that shared view, so they must not be called before InitCases.
 */
#include "motlib/lpslade.h"

#include "motlib/planroutines.h"
#include "motlib/roottables.h"
#include "motlib/sideview.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

using namespace rel;

namespace {

constexpr int kMiddlegame = 1;

// Anything but kKingWing is read as the queen's wing, so kCentre must not be passed.
bool KingOn(int wing, int side) {
    return wing == kKingWing ? PieceCensus.kingOnKingSide[side] != 0 : PieceCensus.kingOnQueenSide[side] != 0;
}

// One side's plan on a wing: attack it, and with enough pressure open it too; when
// the enemy king lives there, it must defend and answer in the centre.
void WingPlan(int wing, int side, bool centreCounter, bool open) {
    const int other = 1 - side;
    Attaque(wing, side);
    if (centreCounter) Attaque(kCentre, other);
    if (!open) return;
    ouvre(wing, side);
    // This is reached only when the wing is being opened: an enemy king there does not call for
    // defence against a mere attack.
    if (KingOn(wing, other)) {
        Defense(wing, other);
        ouvre(kCentre, other);
    }
}

// Thresholds of one centre routine on one wing: white plans above, black plans at or below.
struct WingRule {
    int wing;
    // Lets the opponent attack the centre in reply, whether or not the wing is opened.
    bool centreCounter;
    int whiteSpace, whitePressure; // white plan when space > whiteSpace (see whiteNeedsBoth)
    bool whiteNeedsBoth;           // open centre king's wing: space and pressure > 2, one of them > 3
    int whiteOpen;                 // white opens when pressure > whiteOpen
    int blackSpace, blackOpen;     // black plan when space <= blackSpace, opens when pressure <= blackOpen
};

// Both sides can get a plan from one call. With the closed centre's king's-wing rule, space 1 and
// pressure 3, and no king on that wing, White attacks and opens because 3 > 2, while Black attacks
// because 1 <= 1 but does not open.
void ApplyWingRule(const WingRule& r) {
    const int zone = r.wing == kKingWing ? 2 : 0;
    const int S = PawnSpaceZoneLevel[zone], Pr = PressureZoneLevel[zone];
    const bool whiteHere = KingOn(r.wing, 0), blackHere = KingOn(r.wing, 1);
    // White holds back only when its own king is alone on this wing; with both kings there, or
    // neither, the plan stays possible. The test for Black mirrors this.
    if (!whiteHere || blackHere) {
        // With whiteNeedsBoth set, whiteSpace and whitePressure are ignored. Levels 3 and 3 are
        // not enough; space 4 with pressure 3 starts the attack, but the open centre's whiteOpen
        // of 3 still keeps the wing from being opened.
        const bool when = r.whiteNeedsBoth ? S > 2 && Pr > 2 && (S > 3 || Pr > 3) : S > r.whiteSpace || Pr > r.whitePressure;
        if (when) WingPlan(r.wing, 0, r.centreCounter, Pr > r.whiteOpen);
    }
    if (!(blackHere && !whiteHere) && S <= r.blackSpace) WingPlan(r.wing, 1, r.centreCounter, Pr <= r.blackOpen);
}

// Pressure threshold 99 means the plan needs the space level alone.
constexpr int kNever = 99;

} // namespace

void PoliticoCentre() {
    TraceEntree("PoliticoCentre");
    const PieceCensusRecord& c = PieceCensus;
    auto castled = [&c](int s) { return c.kingOnKingSide[s] || c.kingOnQueenSide[s]; };
    if (GamePhase == kMiddlegame && castled(0) && !castled(1)) {
        // The bias goes to the side that has not castled, while the castled side opens the centre.
        // It is added, not set, so a second run without a reset would add it again.
        ExchangeBias[1] += 2;
        ouvre(kCentre, 0);
    }
    if (GamePhase == kMiddlegame && castled(1) && !castled(0)) {
        ExchangeBias[0] += 2;
        ouvre(kCentre, 1);
    }
    // In these four tests, a side whose king lives on a wing where the space level favours the
    // opponent seeks play in the centre: above 2 favours White, 1 or less favours Black.
    if (PawnSpaceZoneLevel[2] > 2 && c.kingOnKingSide[1]) ouvre(kCentre, 1);
    if (PawnSpaceZoneLevel[2] <= 1 && c.kingOnKingSide[0]) ouvre(kCentre, 0);
    if (PawnSpaceZoneLevel[0] > 2 && c.kingOnQueenSide[1]) ouvre(kCentre, 1);
    if (PawnSpaceZoneLevel[0] <= 1 && c.kingOnQueenSide[0]) ouvre(kCentre, 0);
    TraceSortie("PoliticoCentre");
}

void CentreOuvert() {
    TraceEntree("Centre Ouvert");
    ApplyWingRule({kKingWing, false, 0, 0, true, 3, 0, 0});
    // Space alone starts White's plan here, but pressure still decides whether the wing is opened.
    ApplyWingRule({kQueenWing, false, 3, kNever, false, 3, 0, 0});
    TraceSortie("Centre Ouvert");
}

// White's attacks start at space 3 on either wing and Black's at 1 or less. Only the king's-wing
// rule gives the opponent a centre counter.
void CentreFerme() {
    TraceEntree("Centre Ferme");
    ApplyWingRule({kKingWing, true, 2, 2, false, 2, 1, 1});
    ApplyWingRule({kQueenWing, false, 2, kNever, false, 2, 1, 1});
    TraceSortie("Centre Ferme");
}

// The grades add up as conditions are met. With no own pawn on a2, b4 or c4 and an enemy knight on
// c5, an own pawn on b4 earns 4 + 8 + 8 = 20, and an enemy pawn on a5 gets -16.
void GradPionsDame() {
    TraceEntree("GradPionsDame");
    Applique({Own(P, a4, 4), Own(P, b4, 4)});
    if ((!oP(c2) || !oP(a2)) && !oP(b4)) Applique({Own(P, b4, 8), Enemy(P, a5, -8)});
    if (oP(c4) && !oP(b4)) {
        // Cancels the 4 given to a4 at the top: with a pawn on c4 and none on b4, that advance
        // earns nothing.
        Applique({Own(P, a4, -4)});
        if (oP(b3)) Applique({Own(P, a3, 8)});
    }
    if (EnemyAt(B, c5) || EnemyAt(N, c5)) Applique({Own(P, b4, 8), Enemy(P, a5, -8)});
    if (oP(b4)) {
        if (!eP(c6)) Applique({Enemy(P, a5, 24)});
        Applique({Enemy(P, a6, -8), Enemy(P, c6, -8), Own(P, b5, 4)});
    }
    Applique({Own(P, a5, 8), Own(P, b5, 8), Own(P, a6, 12), Own(P, b6, 12)});
    TraceSortie("GradPionsDame");
}

void DevCavDame(int side) {
    TraceEntree("DevCavDame");
    Applique({Own(N, c3, 12)});
    if (oP(e2) || oP(e3) || eP(d5)) {
        // Written only when the condition holds; otherwise the side's earlier value stays. The
        // grades below make c2 to c4 worth 24, so that the pawn is urged forward before a knight
        // on c3 blocks it.
        BlockedCPawnPenalty[side] = oP(d4) ? 30 : 20;
        Applique({Own(P, c2, -12), Own(P, c4, 12), Own(P, d4, 12)});
    }
    TraceSortie("DevCavDame");
}

void fianchetto() {
    TraceEntree("fianchetto");
    // The queen's bishop is shut in on c1, or own pawns on d2 and e3 close its diagonal. Together
    // with the unconditional grade that follows, b2 is then worth 16 to it.
    if ((OwnAt(B, c1) && Occupied(d2) && Occupied(d3)) || (oP(d2) && oP(e3)))
        Applique({Own(P, b2, -8), Own(P, b3, 8), Own(B, b2, 8)});
    Applique({Own(B, b2, 8)});
    // The bishop is on b2 or can go there at once, so the pawns are graded to stay off its long
    // diagonal.
    if ((!Occupied(b2) && OwnAt(B, c1)) || OwnAt(B, b2)) Applique({Own(P, d2, 8), Own(P, e3, 8), Own(P, f4, 4)});
    if ((OwnAt(B, f1) && Occupied(e2) && Occupied(e3)) || (oP(e2) && oP(d3)))
        Applique({Own(P, g2, -8), Own(P, g3, 8), Own(B, g2, 8)});
    Applique({Own(B, g2, 8)});
    if (OwnAt(B, h1) || OwnAt(B, g2) || OwnAt(B, h3) || (OwnAt(B, f1) && !Occupied(g2))) {
        Applique({Own(P, e2, 8), Own(P, d3, 8), Own(P, c4, 8)});
        // No extra grade is given when pawns face each other on e4 and e5 with the d file open.
        if (Vue.ownKingKingWing && !(oP(e4) && eP(e5) && FileCode(fd) == fileOpen))
            Applique({Keep(own, B, kingBishop), Own(B, g2, 4)});
    }
    if (oP(g2)) Applique({Own(B, h3, -8)});
    if (oP(b2)) Applique({Own(B, a3, -8)});
    TraceSortie("fianchetto");
}

bool TestStonewallRoi() { return oP(c4) && (oP(d3) || oP(d2)) && (eP(e5) || eP(c5)) && !eP(d4); }
// This test and TestDragon refuse an own pawn on c4, which TestMaroczy demands, so neither can
// hold together with it.
bool TestScheveningen() {
    return eP(e6) && eP(d6) && FileCode(ff) == fileClosed && FileEnemyOnly(fd) && FileOwnOnly(fc) && !oP(c4);
}
bool TestDragon() {
    return eP(e7) && eP(d6) && eP(g6) && FileCode(ff) == fileClosed && FileEnemyOnly(fd) && FileOwnOnly(fc) &&
           !oP(c4);
}
bool TestMaroczy() {
    return (eP(e7) || eP(e6)) && eP(d6) && FileCode(ff) == fileClosed && FileEnemyOnly(fd) && FileOwnOnly(fc) &&
           oP(c4);
}
bool TestBoleslavsky() { return eP(e5) && eP(d6) && FileEnemyOnly(fd); }
// The c and e files must hold no own pawn, each being open or the enemy's alone, so the d pawn has
// no neighbour to protect it.
bool TestIsolani() {
    return (FileCode(fc) == fileOpen || FileEnemyOnly(fc)) && (FileCode(fe) == fileOpen || FileEnemyOnly(fe)) &&
           FileOwnOnly(fd);
}
bool TestMinorite() {
    return eP(d5) && oP(e3) && eP(c6) && FileEnemyOnly(fc) && FileOwnOnly(fe) && FileCode(fb) == fileClosed &&
           Vue.ownKingKingWing && Vue.enemyKingKingWing;
}
bool TestStonewallDame() { return oP(f4) && !oP(e4) && !oP(e5) && !eP(e3); }
bool TestColle() { return eP(d5) && oP(e3) && (oP(c3) || oP(c2)); }
// Differs from TestCaro in which file the enemy holds alone: here c, with e closed; there e, with
// c closed.
bool TestSlave() {
    return (eP(c6) || eP(e6)) && FileEnemyOnly(fc) && FileOwnOnly(fd) && FileCode(fe) == fileClosed;
}
bool TestCaro() {
    return (eP(c6) || eP(e6)) && FileCode(fc) == fileClosed && FileOwnOnly(fd) && FileEnemyOnly(fe);
}
bool TestPanov() { return eP(d5) && eP(e6) && oP(c5) && FileOwnOnly(fc) && FileEnemyOnly(fe); }

void lpslade() {
    TraceEntree("lpslade");
    const bool middlegame = GamePhase == kMiddlegame;
    if (middlegame) {
        PoliticoCentre();
        if (ClosedZoneLevel[kCentre] < 2) CentreOuvert();
        else CentreFerme();
    }
    for (int side = 0; side <= 1; ++side) {
        // Must come first in each pass, or the patterns below would still read the other side's
        // view.
        InitCases(side);
        // Queen's-wing pawn grades, double in the middlegame behind a short-castled king.
        if (middlegame && Vue.ownKingKingWing) {
            GradPionsDame();
            GradPionsDame();
        } else if (!Vue.ownKingQueenWing && (Vue.ownKingKingWing || !oP(c2))) {
            GradPionsDame();
        }
        if (OwnAt(N, b1)) {
            if (oP(c2)) DevCavDame(side);
            else Applique({Own(N, c3, 12)});
        }
        fianchetto();
        if (FileEnemyOnly(fb) && FileOwnOnly(fc) && FileOwnOnly(fd) && FileEnemyOnly(fe)) PPendants();
        // The formation tests are independent, not a choice of one: a position that passes several
        // runs each routine, after the general one for the pawn on e4 or d4.
        if (oP(e4)) {
            Generale4();
            if (TestStonewallRoi()) stonewallRoi();
            if (TestScheveningen()) Scheveningen();
            if (TestDragon()) dragon();
            if (TestMaroczy()) MaroczyBind();
            if (TestBoleslavsky()) Boleslavsky();
        }
        if (oP(d4)) {
            Generald4();
            if (TestIsolani()) isolani();
            if (TestMinorite()) AttaqueDeMinorite();
            if (TestStonewallDame()) stonewallDame();
            if (TestColle()) DebutColle();
            if (TestSlave()) slaveFormation();
            if (TestCaro()) caroFormation();
            if (TestPanov()) Panov();
        }
        if (oP(d5) && eP(d6)) {
            if (eP(c5)) generaleBenoni();
            if (oP(e4) && eP(e5)) PQ5Chain();
        }
        if (oP(e5) && eP(e6)) {
            // The chain needs both d pawns, on d4 and d5; if either is missing, the e5 pawn is
            // treated as a wedge.
            if (oP(d4) && eP(d5)) PK5Chain();
            else wedge();
        }
    }
    TraceSortie("lpslade");
}
