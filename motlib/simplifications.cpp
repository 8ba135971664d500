#include <initializer_list>
#include <cstdlib>

#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/roottables.h"
#include "motlib/selection.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

struct ExchangeAdvice {
    int pieces; // d: added to every piece of both sides; negative makes piece exchanges good for white
    int pawns;  // e: the same for pawns
};

// The first rule that holds, from the expected balance `exp` in white's favour.
ExchangeAdvice Advice(int exp, bool engineWhite) {
    if (exp >= 450) return {-12, 3};
    if (exp >= 300) return {-8, 2};
    if (exp >= 170 || (exp >= 95 && !engineWhite)) return {engineWhite ? -5 : -9, 2};
    if (exp <= -170 || (exp <= -95 && engineWhite)) {
        if (exp <= -450) return {12, -3};
        if (exp <= -300) return {8, -2};
        return {engineWhite ? 9 : 5, -2};
    }
    if (GamePhase == 0) return engineWhite ? ExchangeAdvice{5, 3} : ExchangeAdvice{-5, -3};
    const int P = PressureLevel, S = PawnSpaceLevel;
    if (P >= 3 && S >= 3) return {6, 2};
    if ((P > 3 || S > 3) && P >= 2 && S >= 2) return {5, 2};
    if (P <= 1 && S <= 1) return {-6, -4};
    if ((P == 0 || S == 0) && P <= 2 && S <= 2) return {-5, -2};
    if (ExchangeBias[0] != ExchangeBias[1])
        return {3 * (ExchangeBias[1] - ExchangeBias[0]), ExchangeBias[0] > ExchangeBias[1] ? 2 : -2};
    return engineWhite ? ExchangeAdvice{2, 2} : ExchangeAdvice{-2, -2};
}

} // namespace

void Simplifications() {
    TraceEntree("Simplifications");
    const bool engineWhite = CouleurMoteur == 0;
    // 1. The balance we expect: material, or the last search's score without the pawns.
    int exp = MaterialBalance, c = exp;
    if (IsHiscoreOK()) c = (engineWhite ? hiscore : -hiscore) - RootPawnScore;
    // 2. Trust the search when it sees a clear edge.
    if (std::abs(c) >= 100)
        exp = c;
    else if (std::abs(exp) > 150 || std::abs(exp - c) >= 150)
        exp = 0;
    // 3 and 4. Advice, stronger when it favours the engine.
    const ExchangeAdvice a = Advice(exp, engineWhite);
    const bool piecesForEngine = engineWhite ? a.pieces > 0 : a.pieces < 0;
    const bool pawnsForEngine = engineWhite ? a.pawns > 0 : a.pawns < 0;
    const int bonusFigures = piecesForEngine ? 5 * a.pieces / 4 : 3 * a.pieces / 4;
    const int cap = piecesForEngine ? QueenMovePenalty + 30 : 18;
    const int bonusPions = pawnsForEngine ? 6 * a.pawns / 4 : a.pawns;
    int queenBonus = 2 * bonusFigures;
    if (queenBonus > cap) queenBonus = cap;
    if (queenBonus < -cap) queenBonus = -cap;
    // 5. Every man of both sides.
    for (int side = 0; side < 2; ++side)
        for (int sq = 21; sq <= 98; ++sq) {
            if (!SurEchiquier(sq)) continue;
            for (int kind : {CAVALIER, FOU, TOUR}) CoefficientTable[side][kind][sq] += bonusFigures;
            CoefficientTable[side][DAME][sq] += queenBonus;
            CoefficientTable[side][PION][sq] += bonusPions;
        }
    // 6. Trace.
    TraceMessage(1, "Echanges : bonusFigures = %d bonusPions = %d \n", bonusFigures, bonusPions);
    TraceMessage(1, "Echanges : matoss : %d hiscore : %d purexp : %d exp : %d   \n", MaterialBalance, hiscore, c, exp);
    TraceSortie("Simplifications");
}
