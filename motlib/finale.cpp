// The endgame fillers: general endgame, simple mates, king and pawns, rook against pawn.
#include <cstdlib>
#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/developpement.h"
#include "motlib/lonekingtable.h"
#include "motlib/pawnplans.h"
#include "motlib/pawnstructure.h"
#include "motlib/phasefillers.h"
#include "motlib/rootanalysis.h"
#include "motlib/roottables.h"
#include "motlib/squareweights.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

// Kings and pawns are left out.
int Pieces(int s) {
    const PieceCensusRecord& c = PieceCensus;
    return c.knights[s] + c.lightBishops[s] + c.darkBishops[s] + c.rooks[s] + c.queens[s];
}

// Rook endings with a single pawn get their own filler; true when it ran.
bool RookEndings() {
    const PieceCensusRecord& c = PieceCensus;
    const bool onlyRooks = c.queens[0] + c.queens[1] + c.knights[0] + c.knights[1] + c.lightBishops[0] +
                               c.lightBishops[1] + c.darkBishops[0] + c.darkBishops[1] ==
                           0;
    if (!onlyRooks || c.rooks[0] + c.rooks[1] == 0 || c.pawns[0] + c.pawns[1] != 1) return false;
    TraceEntree("Fin_Tours");
    // One pawn is certain here. A rook on each side runs only InitBonus, while the two lone-rook
    // cases build their own tables and finish with EvalGenerale.
    if (c.rooks[0] == 1 && c.pawns[0] == 0 && c.rooks[1] == 0 && c.pawns[1] == 1) RookAgainstPawn(0);
    else if (c.rooks[0] == 0 && c.pawns[0] == 1 && c.rooks[1] == 1 && c.pawns[1] == 0) RookAgainstPawn(1);
    else if (c.rooks[0] == 1 && c.rooks[1] == 1) InitBonus();
    TraceSortie("Fin_Tours");
    return true;
}

} // namespace

// The initialisers come first because later steps, such as RoiEtPions(2) and RookAgainstPawnTerms,
// add to the coefficient tables instead of setting them. QueenMovePenalty is cleared before the
// rook endings so that both ways out leave it at 0.
void finale() {
    TraceEntree("finale");
    Init_Cases();
    Init_coeff();
    strategie();
    QueenMovePenalty = 0;
    if (RookEndings()) {
        TraceSortie("finale");
        return;
    }
    developpement();
    DevCavaliers();
    Regles_Pions();
    StructuredePion();
    DevTours();
    InitBonus();
    cases_fortes(0);
    cases_fortes(1);
    RoiEtPions(2);
    EvalGenerale();
    TraceSortie("finale");
}

// Fills the king tables for the mate of a lone king by side. Entries are in White's view, so what
// suits a black king is negative: the strong king gains by coming closer, the lone king by
// reaching squares of high LoneKingValue.
void Matsimple(int side) {
    TraceEntree("Matsimple");
    VideQuarn();
    const int lone = PieceCensus.kingSquare[side == 0 ? 1 : 0];
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        // A king square of 0 gives distance 0 everywhere, so the strong king then has no
        // preference.
        const int toLone = lone ? SquareDistance(sq, lone) : 0;
        if (side == 0) {
            CoefficientTable[0][ROI][sq] = -toLone;
            CoefficientTable[1][ROI][sq] = -LoneKingValue(sq);
        } else {
            CoefficientTable[1][ROI][sq] = toLone;
            CoefficientTable[0][ROI][sq] = LoneKingValue(sq);
        }
    }
    TraceSortie("Matsimple");
}

// Mode 1 prepares its own tables and can run alone. Any other mode adds to tables already
// prepared, as finale does with mode 2.
void RoiEtPions(int mode) {
    TraceEntree("RoiEtPions");
    if (mode == 1) {
        Init_Cases();
        Init_coeff();
        strategie();
        EvalGenerale();
        InitBonus();
        pionspasses(1, 0);
    } else {
        for (int file = 0; file < 8; ++file) {
            // Both lines make a king's own back rank worse by 6; the signs differ because the
            // entries are in White's view.
            CoefficientTable[0][ROI][Case(file, 0)] -= 6;
            CoefficientTable[1][ROI][Case(file, 7)] += 6;
        }
        // With one piece left on each side, a single exchange leaves a pawn ending, and
        // pionspasses is told so by its second argument.
        if (Pieces(0) == 1 && Pieces(1) == 1) {
            TraceMessage(0, "passage possible en finale de pions \n");
            pionspasses(2, 1);
        } else {
            pionspasses(2, 0);
        }
    }
    TraceSortie("RoiEtPions");
}

// Here side has the rook and ps the pawn. The factor f flips every term for Black, so one set of
// formulas serves both colours; a plain sign in a new term would favour White.
void RookAgainstPawnTerms(int side) {
    const int ps = 1 - side, f = side == 0 ? 1 : -1;
    const int c = side == 0 ? At("h8") : At("a1");
    const int pawnCode = ps == 0 ? PION : NOIR + PION;
    int32_t* const rookKing = CoefficientTable[side][ROI];
    int32_t* const rookRook = CoefficientTable[side][TOUR];
    int32_t* const pawnKing = CoefficientTable[ps][ROI];
    int32_t* const pawnPawn = CoefficientTable[ps][PION];
    int32_t* const mixed = CoefficientTable[0][0];
    // 1. Find the pawn; the pawn side's men are kept away from the rook side's far corner.
    int pawn = 0;
    for (int sq = At("a2"); sq <= At("h8"); ++sq) {
        if (!SurEchiquier(sq)) continue;
        if (Echiquier[sq] == pawnCode) pawn = sq;
        mixed[sq] = 0;
        const int d = std::abs(sq - c);
        // The bands follow whole ranks: with the corner on h8 (98), h7 is 10 away and gets 48, h6
        // is 20 away and gets 24, h5 is 30 away and gets 0.
        const int v = (d < 30 ? 24 * f : 0) + (d < 20 ? 24 * f : 0);
        pawnKing[sq] += v;
        pawnPawn[sq] += v;
    }
    // Without a pawn the walk below would start from square 0 and have no promotion square to stop
    // at.
    if (pawn == 0) return;
    const int step = ps == 0 ? 10 : -10;
    const int promotion = Case(pawn % 10 - 1, ps == 0 ? 7 : 0);
    // 2. The defending king already in front of the pawn.
    const int wk = PieceCensus.kingSquare[0], bk = PieceCensus.kingSquare[1];
    // The king tested is the pawn's own, by square number: with a black pawn on e4 (55), a black
    // king on e3 (45) gives 9.
    const int e9 = (side == 0 && bk < pawn) || (side == 1 && wk > pawn) ? 9 : 0;
    // 3. The pawn's path.
    int k = 1;
    // Weights grow towards promotion. A white pawn on e6 visits 75, 85 and 95 with k = 1, 2, 3, so
    // its pawn entries gain 8, 16 and 24, plus 9 each when its king is ahead.
    for (int sq = pawn;; sq += step, ++k) {
        mixed[sq] += 4 * k;
        pawnPawn[sq] -= e9 * f + 8 * k * f;
        pawnKing[sq] -= 4 * k * f;
        rookKing[sq] += 8 * k * f;
        for (int beside : {sq - 1, sq + 1}) {
            // A pawn on the a- or h-file has a neighbour off the board.
            if (!SurEchiquier(beside)) continue;
            pawnKing[beside] -= 8 * k * f;
            rookKing[beside] += 4 * k * f;
        }
        if (sq == promotion) break;
    }
    // 4 and 5. Kings by their distance to the promotion square; the rook away from the pawn.
    rookKing[promotion] += 23 * f;
    for (int sq = At("a2"); sq <= At("h8"); ++sq) {
        if (!SurEchiquier(sq)) continue;
        if (std::abs(sq - pawn) % 10 > 3) rookRook[sq] += 9 * f;
        const int d = SquareDistance(sq, promotion);
        // Both kings are drawn to the promotion square, the rook side's more strongly, 8 a step
        // against 6.
        rookKing[sq] -= 8 * f * d;
        pawnKing[sq] += 6 * f * d;
    }
    // 6. The rook cuts off a king that stands far back, else it goes behind the pawn.
    const int pawnKingRank = (ps == 0 ? wk : bk) / 10 - 2;
    // Far back means ranks 6 to 8 for a black king and 1 to 3 for a white one, behind the rank the
    // rook is sent to: the fifth for White, the fourth for Black.
    const bool farBack = side == 0 ? pawnKingRank >= 5 : pawnKingRank <= 2;
    const int pawnFile = pawn % 10 - 1;
    if (farBack) {
        const int v = std::abs(pawn - c) < 30 ? 24 * f : 12 * f;
        for (int file = 0; file < 8; ++file) rookRook[Case(file, side == 0 ? 4 : 3)] += v;
    } else {
        const int cRank = c / 10 - 2, nextRank = side == 0 ? 6 : 1;
        for (int file = 0; file < 8; ++file) {
            // The corner's rank lies behind the pawn, so the pawn's own file gets the larger share
            // there, 9 against 6.
            rookRook[Case(file, cRank)] += (file == pawnFile ? 9 : 6) * f;
            rookRook[Case(file, nextRank)] += (file == pawnFile ? 6 : 5) * f;
        }
    }
}

void RookAgainstPawn(int side) {
    TraceEntree("RookAgainstPawn");
    RookAgainstPawnTerms(side);
    // Needed here because finale returns right after a rook ending, before its own call.
    EvalGenerale();
    TraceSortie("RookAgainstPawn");
}
