/*
 * Turns colour-neutral formation tables into changes of the engine's evaluation tables and plans.
 * InitCases first builds the shared view for one side; Applique then translates each entry's
 * squares, signs and owners through it. The view copies counts and levels, so it must be rebuilt
 * when the side or the analysis behind it changes.
 */
#include "motlib/sideview.h"

#include <cstdio>

#include "motlib/coefficients.h"
#include "motlib/planroutines.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

SideView Vue;

// A side other than 0 or 1 leaves the previous view in place.
void InitCases(int side) {
    TraceEntree("InitCases");
    if (side != 0 && side != 1) {
        std::printf("grosbug in lpslade!!!!");
        TraceSortie("InitCases");
        return;
    }
    SideView v;
    v.side = side;
    v.opp = 1 - side;
    v.sign = side == 0 ? 1 : -1;
    // For black, relative e2 (index 12: file 4, rank 1) becomes rank 7 - 1 = 6, the board's e7.
    for (int rank = 0; rank < 8; ++rank)
        for (int file = 0; file < 8; ++file) v.square[file + 8 * rank] = Case(file, side == 0 ? rank : 7 - rank);
    const uint8_t ownBase = side == 0 ? 0 : NOIR, enemyBase = side == 0 ? NOIR : 0;
    for (int kind = PION; kind <= ROI; ++kind) {
        v.ownMan[kind] = static_cast<uint8_t>(ownBase + kind);
        v.enemyMan[kind] = static_cast<uint8_t>(enemyBase + kind);
    }
    v.ownOnly = side == 0 ? kFileWhiteOnly : kFileBlackOnly;
    v.enemyOnly = side == 0 ? kFileBlackOnly : kFileWhiteOnly;
    const PieceCensusRecord& c = PieceCensus;
    const int s = side, o = 1 - side;
    v.ownQueens = c.queens[s], v.enemyQueens = c.queens[o];
    v.ownRooks = c.rooks[s], v.enemyRooks = c.rooks[o];
    v.ownKnights = c.knights[s], v.enemyKnights = c.knights[o];
    v.ownPawns = c.pawns[s], v.enemyPawns = c.pawns[o];
    // Mirroring the ranks swaps the square colours.
    v.ownLightBishops = s == 0 ? c.lightBishops[s] : c.darkBishops[s];
    v.ownDarkBishops = s == 0 ? c.darkBishops[s] : c.lightBishops[s];
    v.enemyLightBishops = s == 0 ? c.lightBishops[o] : c.darkBishops[o];
    v.enemyDarkBishops = s == 0 ? c.darkBishops[o] : c.lightBishops[o];
    v.ownKingKingWing = c.kingOnKingSide[s], v.ownKingQueenWing = c.kingOnQueenSide[s];
    v.enemyKingKingWing = c.kingOnKingSide[o], v.enemyKingQueenWing = c.kingOnQueenSide[o];
    // The levels are kept from white's point of view, so black's are inverted to make 3 and 4 mean
    // its own advantage.
    auto view = [side](int level) { return side == 0 ? level : InvAvantage(level); };
    v.space = view(PawnSpaceLevel);
    v.pressure = view(PressureLevel);
    for (int z = 0; z < 3; ++z) {
        v.spaceZone[z] = view(PawnSpaceZoneLevel[z]);
        v.pressureZone[z] = view(PressureZoneLevel[z]);
    }
    // These point into the live table, unlike the copied counts, so Applique's additions through
    // them change NoPawnFileValue itself.
    v.ownNoPawn = NoPawnFileValue[s];
    v.oppNoPawn = NoPawnFileValue[o];
    Vue = v;
    TraceSortie("InitCases");
}

// Leaves both no-pawn pointers null and every square 0, so InitCases must run before Applique.
void VideVue() { Vue = SideView{}; }

int FileCode(uint8_t file) { return FileStatus[FileBitOf(file)]; }

namespace {

int Colour(uint8_t code, int who) {
    // White's king's bishop runs on light squares (colour 0), black's on dark (1).
    if (code == rel::kingBishop) return who;
    if (code == rel::queenBishop) return 1 - who;
    // Codes such as allSquares (2) pass through unchanged.
    return code;
}

} // namespace

// Entries add to what the tables already hold, so applying the same list twice counts it twice.
void Applique(std::initializer_list<rel::Entry> entries) {
    using rel::Op;
    const SideView& v = Vue;
    for (const rel::Entry& e : entries) {
        // Signed tables count in white's favour: a weight of 5 is stored as +5 for white and -5
        // for black.
        const int w = v.sign * e.n;
        // Attack, Defend and Open name their owner in b, Exchange and Keep in a. The range test
        // depends on the order of Op; for the other operations who is not used.
        const int who = e.op >= Op::Attack && e.op <= Op::Open ? (e.b == rel::own ? v.side : v.opp)
                                                                : (e.a == rel::own ? v.side : v.opp);
        switch (e.op) {
        case Op::Own: CoefficientTable[v.side][e.a][RelSq(e.b)] += w; break;
        case Op::Enemy: CoefficientTable[v.opp][e.a][RelSq(e.b)] += w; break;
        // Mixed and the square weights take n unsigned, so they add the same amount for either
        // side.
        case Op::Mixed: CoefficientTable[0][0][RelSq(e.b)] += e.n; break;
        case Op::WeightsOwn: SquareWeights[v.side][RelSq(e.b)] += e.n; break;
        case Op::WeightsOpp: SquareWeights[v.opp][RelSq(e.b)] += e.n; break;
        case Op::NoPawnOwn: v.ownNoPawn[FileBitOf(e.b)] += w; break;
        case Op::NoPawnOpp: v.oppNoPawn[FileBitOf(e.b)] += w; break;
        case Op::FilePlan: FilePlanValue[FileBitOf(e.b)] += w; break;
        case Op::FileOffset: FilePlanOffset[FileBitOf(e.b)] += w; break;
        case Op::Attack: Attaque(e.a, who); break;
        case Op::Defend: Defense(e.a, who); break;
        case Op::Open: ouvre(e.a, who); break;
        case Op::Exchange: Echanger(who, e.b, Colour(e.c, who)); break;
        case Op::Keep: Garder(who, e.b, Colour(e.c, who)); break;
        }
    }
}
