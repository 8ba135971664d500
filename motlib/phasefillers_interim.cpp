// Interim phase fillers and the final per-square sweep,
// defined weak: they run the root knowledge that exists so far (strong squares,
// strategy, square weights, pawn plans, passed pawns) so that the engine already
// plays on it. The full fillers replace this file.
#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/lonekingtable.h"
#include "motlib/moteur.h"
#include "motlib/pawnplans.h"
#include "motlib/pawnstructure.h"
#include "motlib/phasefillers.h"
#include "motlib/rootanalysis.h"
#include "motlib/roottables.h"
#include "motlib/squareweights.h"
#include "motlib/strategie.h"

void EvalGenerale();

// Every square's value for every kind of man from the square weights, plus the men's base values.
__attribute__((weak)) void EvalGenerale() {
    const int E = EndgameFlag;
    const int base[7] = {0, 2, 68, 68, 170 + 20 * E, 235 + 20 * E, 0};
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        for (int kind = PION; kind <= ROI; ++kind) {
            CoefficientTable[0][kind][sq] += ControlWeight(kind, sq) + base[kind];
            CoefficientTable[1][kind][sq] += ControlWeight(NOIR + kind, sq) - base[kind];
        }
        const int man = Echiquier[sq];
        if (man != VIDE) RayBonus(man, sq);
    }
}

namespace {

// The steps the opening and middlegame fillers share, with the queen-move penalty of each.
void DevelopmentSteps(int queenMovePenalty) {
    Init_Cases();
    Init_coeff();
    strategie();
    Calcul_Coeffs();
    DevPions();
    Regles_Pions();
    QueenMovePenalty = queenMovePenalty;
    InitBonus();
    cases_fortes(0);
    cases_fortes(1);
}

} // namespace

__attribute__((weak)) void Debut() {
    DevelopmentSteps(8);
    if (MenOnHomeSquares < 24) EvalGenerale();
}

__attribute__((weak)) void Milieu() {
    DevelopmentSteps(4);
    EvalGenerale();
}

__attribute__((weak)) void finale() {
    Init_Cases();
    Init_coeff();
    strategie();
    QueenMovePenalty = 0;
    Regles_Pions();
    StructuredePion();
    InitBonus();
    cases_fortes(0);
    cases_fortes(1);
    RoiEtPions(2);
    EvalGenerale();
}

__attribute__((weak)) void RoiEtPions(int mode) {
    if (mode == 1) {
        Init_Cases();
        Init_coeff();
        strategie();
        EvalGenerale();
        InitBonus();
        pionspasses(1, 0);
        return;
    }
    for (int file = 0; file < 8; ++file) {
        CoefficientTable[0][ROI][Case(file, 0)] -= 6;
        CoefficientTable[1][ROI][Case(file, 7)] += 6;
    }
    const PieceCensusRecord& c = PieceCensus;
    auto pieces = [&c](int s) { return c.knights[s] + c.lightBishops[s] + c.darkBishops[s] + c.rooks[s] + c.queens[s]; };
    pionspasses(2, pieces(0) == 1 && pieces(1) == 1 ? 1 : 0);
}

__attribute__((weak)) void Matsimple(int side) {
    VideQuarn();
    const int lone = PieceCensus.kingSquare[side == 0 ? 1 : 0];
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        const int toLone = lone ? SquareDistance(sq, lone) : 0;
        if (side == 0) {
            CoefficientTable[0][ROI][sq] = -toLone;
            CoefficientTable[1][ROI][sq] = -LoneKingValue(sq);
        } else {
            CoefficientTable[1][ROI][sq] = toLone;
            CoefficientTable[0][ROI][sq] = LoneKingValue(sq);
        }
    }
}
