/*
 * Turns a plan request into fixed additions to the square, file and coefficient tables that the
 * root analysis shares. The wing plans first count the request in PlanCounters and act only on a
 * side's first one, so ClearPlanCounters has to run before each analysis or those plans stay
 * switched off. Exchanging or keeping a kind of man has no counter and adds its shift at each
 * call. The S0 functions work as a pair: one marks S0 at the root, the other measures a move's
 * gain against that mark.
 */
#include "motlib/planroutines.h"

#include <initializer_list>
#include <cstdio>
#include <cstring>

#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/roottables.h"
#include "motlib/trace.h"

int32_t PlanCounters[3][4][2];
int32_t MarqueS0Racine;

namespace {

const char* SideName(int side) { return side == 0 ? "blancs" : "noirs"; }

const char* WingText(int wing) {
    switch (wing) {
    case kKingWing: return "a l'aile roi \n";
    case kCentre: return "au centre \n";
    default: return "a l'aile dame \n";
    }
}

// Keeps wing and side within range before they index PlanCounters; kEverywhere is refused here.
bool ValidWingAndSide(const char* who, int wing, int side) {
    if (wing >= kQueenWing && wing <= kKingWing && (side == 0 || side == 1)) return true;
    std::printf("%s : argument hors limites %d %d\n", who, wing, side);
    return false;
}

// First square of the three-file band of a wing: the a-, c- or f-file on `rank`.
int BandStart(int wing, int rank) { return Case(wing == kKingWing ? 5 : wing == kCentre ? 2 : 0, rank); }

// Adds `weights` on three adjacent files, walking `step` from `sq` while the
// number stays within 21..98; `weights` gets the walk counter.
template <typename Weights>
void WalkBand(int side, int sq, int step, Weights weights) {
    // The callers start in mid-board, so a walk covers five ranks with counters 2 to 6: white's
    // king-wing attack runs from f4 (56) to f8 (96), and 106 ends it.
    for (int counter = 2; sq >= 21 && sq <= 98; sq += step, ++counter) {
        int w[3];
        weights(counter, w);
        for (int i = 0; i < 3; ++i) SquareWeights[side][sq + i] = static_cast<int16_t>(SquareWeights[side][sq + i] + w[i]);
    }
}

// An even sum of file and rank index is dark: a1 (21) gives 0, b1 (22) gives 1 and is light.
bool LightSquare(int sq) { return (sq % 10 - 1 + sq / 10 - 2) % 2 == 1; }

// Shifts the king and one kind of man in opposite directions. Colour 0 picks the light squares, 1
// the dark ones and 2 both. Echanger(0, 2, 2) passes v = -9, so white's king row gains 9 on each
// board square and the row of kind 2 loses 9.
void ShiftKindAgainstKing(const char* format, const char* bug, int side, int kind, int colour, int v) {
    TraceMessage(1, format, kind, SideName(side), colour);
    if (side < 0 || side > 1 || kind < 1 || kind > 5) {
        std::printf("%s\n", bug);
        return;
    }
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        CoefficientTable[side][6][sq] -= v;
        if (colour < 0 || colour > 2) {
            if (sq % 2 == 0) std::printf(bug, colour);
            continue;
        }
        bool light = LightSquare(sq);
        if (colour == 2 || (colour == 0 && light) || (colour == 1 && !light)) CoefficientTable[side][kind][sq] += v;
    }
}

} // namespace

void ClearPlanCounters() { std::memset(PlanCounters, 0, sizeof PlanCounters); }

void Attaque(int wing, int side) {
    if (!ValidWingAndSide("Attaque", wing, side)) return;
    if (++PlanCounters[kAttackRequests][wing][side] > 1) return;
    // In the centre a side either attacks or defends: the plan asked for first wins, and the other
    // is only counted.
    if (wing == kCentre && PlanCounters[kDefenceRequests][kCentre][side] >= 1) return;
    TraceMessage(1, "Attaque des %s ", SideName(side));
    TraceMessage(1, "%s", WingText(wing));
    // f runs 1, 1, 2, 2, 3 towards the enemy's back rank, so the files get 9, 13, 11 on the first
    // rank walked and 11, 15, 13 on the last.
    WalkBand(side, BandStart(wing, side == 0 ? 3 : 4), side == 0 ? 10 : -10, [](int e, int* w) {
        int f = e / 2;
        w[0] = f + 8, w[1] = f + 12, w[2] = f + 10;
    });
}

void Defense(int wing, int side) {
    if (!ValidWingAndSide("Defense", wing, side)) return;
    if (++PlanCounters[kDefenceRequests][wing][side] > 1) return;
    if (wing == kCentre && PlanCounters[kAttackRequests][kCentre][side] >= 1) return;
    TraceMessage(1, "Defense des %s ", SideName(side));
    TraceMessage(1, "%s", WingText(wing));
    // Walks back towards the side's own first rank, so the weights grow nearer home: 6, 9, 6 up to
    // 10, 13, 10 on a wing, and 5, 8, 5 up to 7, 10, 7 in the centre.
    WalkBand(side, BandStart(wing, side == 0 ? 4 : 3), side == 0 ? -10 : 10, [wing](int d, int* w) {
        int e = wing == kCentre ? d / 2 : d;
        w[0] = e + 4, w[1] = e + 7, w[2] = e + 4;
    });
}

void ouvre(int wing, int side) {
    // A bad wing is refused before it is counted.
    if (wing < kQueenWing || wing > kEverywhere || side < 0 || side > 1) {
        TraceMessage(1, "grobug dans ouvre : %d\n ", wing);
        return;
    }
    // Read before the counter goes up, or the first kEverywhere request would block itself.
    bool openedEverywhere = PlanCounters[kOpenRequests][kEverywhere][side] > 0;
    if (++PlanCounters[kOpenRequests][wing][side] > 1 || openedEverywhere) return;
    static const char* kTexts[4] = {"a l'aile dame \n ", "au centre\n ", "a l'aile roi \n ", "partout\n "};
    TraceMessage(1, "Ouverture des %s ", SideName(side));
    TraceMessage(1, "%s", kTexts[wing]);
    const int p = side == 0 ? 9 : -9, q = side == 0 ? 6 : -6;
    const int a = FileBitOf(0), b = FileBitOf(1), c = FileBitOf(2), d = FileBitOf(3), f = FileBitOf(5),
              g = FileBitOf(6), h = FileBitOf(7);
    auto noPawn = [](int file, int v) { NoPawnFileValue[0][file] += v, NoPawnFileValue[1][file] += v; };
    // kEverywhere runs all three blocks, and the c-file is in two of them: for white its no-pawn
    // value rises by 18 + 6 = 24 and its offset falls by 18 + 9 = 27.
    if (wing == kKingWing || wing == kEverywhere) {
        noPawn(h, p), noPawn(g, 2 * p), noPawn(f, q / 2);
        FilePlanOffset[h] -= p, FilePlanOffset[g] -= 2 * p, FilePlanOffset[f] -= p;
        FilePlanValue[h] += q, FilePlanValue[g] += q, FilePlanValue[f] += q;
    }
    if (wing == kCentre || wing == kEverywhere) {
        noPawn(d, 2 * p), noPawn(c, 2 * p);
        FilePlanOffset[d] -= 2 * p, FilePlanOffset[c] -= 2 * p;
        FilePlanValue[d] += q, FilePlanValue[c] += q;
    }
    if (wing == kQueenWing || wing == kEverywhere) {
        noPawn(a, p), noPawn(b, 2 * p), noPawn(c, q);
        FilePlanOffset[a] -= p, FilePlanOffset[b] -= p, FilePlanOffset[c] -= p;
        FilePlanValue[a] += q, FilePlanValue[b] += q, FilePlanValue[c] += q;
    }
}

void OuvreAdversaire(int wing, int side) { ouvre(wing, 1 - side); }

void Echanger(int side, int kind, int colour) {
    ShiftKindAgainstKing("Echanger %d %s des cases %d \n", "Bug dans Echanger!!!!", side, kind, colour,
                         side == 0 ? -9 : 9);
}

void Garder(int side, int kind, int colour) {
    ShiftKindAgainstKing("Garder %d %s des cases %d \n", "Bug dans Echanger : %d!!!! ", side, kind, colour,
                         side == 0 ? 9 : -9);
}

int InvAvantage(int level) {
    if (level >= 0 && level <= 4) return 4 - level;
    return std::printf("Bug dans InvAvantage : %d!!!!", level);
}

int16_t LitS0() { return S0; }

// Has to run before the root moves are measured, since GainS0Coup subtracts this mark. The
// argument is not used.
void NoteS0Racine(int) { MarqueS0Racine = LitS0(); }

// Odd results go up to the next even number. If S0 rose by 100, 100 / 11 gives 9, so a quiet move
// gains 10, while a capture gets 9 / 8 = 1 and ends at 2. A fall of 100 gives -9 and ends at -8.
int16_t GainS0Coup(const Coup& move) {
    int d = static_cast<int16_t>((S0 - MarqueS0Racine) / 11);
    if (move.flags & COUP_PRISE) d /= 8;
    if (d % 2 != 0) d += 1;
    return static_cast<int16_t>(d);
}
