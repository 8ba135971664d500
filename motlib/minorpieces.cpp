#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/planroutines.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

// Values by ClosedLevel 0..4: the bishop pair, each bishop, and the pawn malus unit.
constexpr int kPairByClosedness[5] = {59, 41, 29, 10, 3};
constexpr int kBishopByClosedness[5] = {36, 30, 18, 6, -12};
constexpr int kMalusByClosedness[5] = {5, 7, 11, 14, 15};
// Change of a bishop's value by its quality level 0..4.
constexpr int kBishopByQuality[5] = {6, 4, -8, -9, -18};
// For a side whose only bishop has quality 2, 3 or 4: its knights' gain, the
// other side's knights' gain, and the endgame shift of the heavy pieces.
constexpr int kOwnKnightGain[3] = {12, 18, 24};
constexpr int kOtherKnightGain[3] = {8, 9, 12};
constexpr int kHeavyShift[3] = {2, 3, 4};

bool Light(int sq) { return (sq % 10 - 1 + sq / 10 - 2) % 2 == 1; }

struct MinorValues {
    int bishop[4] = {36, 36, 36, 36}; // white light, white dark, black dark, black light
    int knight[2] = {};               // gain of each side's knights, in that side's favour
    int heavyShift = 0;               // endgame shift of rooks and queens, white's favour
    int PBB = 0, PBN = 0, PNB = 0, PNN = 0;
    int loneTerm[2][2] = {};          // [bishop's side][0 light, 1 dark]: t of the lone bishop
};

int Bishops(int side) { return PieceCensus.lightBishops[side] + PieceCensus.darkBishops[side]; }

// Quality level of a side's only bishop (-1 when it has none or two).
int OnlyBishopQuality(int side) {
    if (Bishops(side) != 1) return -1;
    if (side == 0) return PieceCensus.lightBishops[0] ? BishopQuality[0] : BishopQuality[1];
    return PieceCensus.darkBishops[1] ? BishopQuality[2] : BishopQuality[3];
}

void JudgeMinorPieces(MinorValues& m, int E) {
    const PieceCensusRecord& c = PieceCensus;
    // 2 and 3. By closedness, then by each bishop's quality.
    BishopPairBonus = kPairByClosedness[ClosedLevel];
    const int v = kMalusByClosedness[ClosedLevel];
    for (int i = 0; i < 4; ++i) m.bishop[i] = kBishopByClosedness[ClosedLevel] + kBishopByQuality[BishopQuality[i]];
    // 4. Knights against a bad lone bishop.
    for (int side = 0; side < 2; ++side) {
        int q = OnlyBishopQuality(side);
        if (q < 2) continue;
        m.knight[side] += kOwnKnightGain[q - 2] / (c.knights[side] + 1);
        m.knight[1 - side] += kOtherKnightGain[q - 2] / (c.knights[1 - side] + 1);
        if (E) m.heavyShift += side == 0 ? -kHeavyShift[q - 2] : kHeavyShift[q - 2];
    }
    // 5. Pawns on the colour of the own bishop.
    if (Bishops(0) == 1) {
        m.PBN = v * c.darkBishops[0];
        m.PBB = v * c.lightBishops[0];
        if (E && Bishops(1) == 1) m.PNN = m.PBN / 2, m.PNB = m.PBB / 2;
    }
    if (Bishops(1) == 1) {
        m.PNN += (v * c.darkBishops[1]) / 3;
        m.PNB += (v * c.lightBishops[1]) / 3;
        if (E) m.PBN += (v * c.darkBishops[1]) / 2, m.PBB += (v * c.lightBishops[1]) / 2;
    }
    if (Bishops(0) == 2 && Bishops(1) != 2) {
        m.PBN += 6, m.PBB += 6;
        ouvre(kEverywhere, 0);
    }
    if (Bishops(1) == 2 && Bishops(0) != 2) {
        m.PNN += 6, m.PNB += 6;
        ouvre(kEverywhere, 1);
    }
    // 6. Men on the colour of a lone bishop.
    for (int side = 0; side < 2; ++side)
        if (Bishops(side) == 1) {
            m.loneTerm[side][0] = (5 * E + 2) * c.lightBishops[side];
            m.loneTerm[side][1] = (5 * E + 2) * c.darkBishops[side];
        }
}

// Share of a pawn malus by file: full on c..f, half on b and g, a quarter on a and h.
int FileShare(int malus, int file) {
    if (file >= 2 && file <= 5) return malus;
    if (file == 1 || file == 6) return malus / 2;
    return malus / 4;
}

void WriteRows(const MinorValues& m, int E) {
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        const bool light = Light(sq);
        const int colour = light ? 0 : 1;
        const int file = sq % 10 - 1, rank = sq / 10 - 2;
        CoefficientTable[0][FOU][sq] += light ? m.bishop[0] : m.bishop[1];
        CoefficientTable[1][FOU][sq] -= light ? m.bishop[3] : m.bishop[2];
        CoefficientTable[0][CAVALIER][sq] += m.knight[0];
        CoefficientTable[1][CAVALIER][sq] -= m.knight[1];
        if (E)
            for (int side = 0; side < 2; ++side)
                CoefficientTable[side][TOUR][sq] += m.heavyShift, CoefficientTable[side][DAME][sq] += m.heavyShift;
        for (int side = 0; side < 2; ++side) {
            int t = m.loneTerm[side][colour];
            if (t == 0) continue;
            int sign = side == 0 ? 1 : -1;
            int other = 1 - side;
            CoefficientTable[other][CAVALIER][sq] += sign * (t / 2);
            for (int kind : {TOUR, DAME, ROI}) CoefficientTable[other][kind][sq] += sign * t;
        }
        if (E || rank >= 2) CoefficientTable[0][PION][sq] -= FileShare(light ? m.PBB : m.PBN, file);
        if (E || rank <= 5) CoefficientTable[1][PION][sq] += FileShare(light ? m.PNB : m.PNN, file);
    }
}

} // namespace

void ValeurFiguresMineurs() {
    TraceEntree("ValeurFiguresMineurs");
    const int E = EndgameFlag;
    // 1. Defaults; with 22 or more men at home only these apply.
    MinorValues m;
    BishopPairBonus = 39;
    if (MenOnHomeSquares < 22) JudgeMinorPieces(m, E);
    // 7. Trace.
    TraceMessage(1, "-----------------------------------\n");
    TraceMessage(1, " Bonus Bishop Pair = %d  \n", BishopPairBonus);
    TraceMessage(1, "  malusPNN = %d  malusPNB = %d\n", m.PNN, m.PNB);
    TraceMessage(1, "  malusPBN = %d  malusPBB = %d\n", m.PBN, m.PBB);
    TraceMessage(1, "  malusNFiguresN = %d malusBFiguresN  = %d\n", m.knight[1], m.knight[0]);
    TraceMessage(1, "  malusNFiguresB = %d malusBFiguresB = %d\n", -m.heavyShift, m.heavyShift);
    TraceMessage(1, "  bonusFBN = %d bonusFBB = %d\n", m.bishop[1], m.bishop[0]);
    TraceMessage(1, "  bonusFNN = %d bonusFNB = %d", m.bishop[2], m.bishop[3]);
    // 8. The rows.
    WriteRows(m, E);
    // 9. The pawn maluses enter the root score with the opposite sign.
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        const bool light = Light(sq);
        const int rank = sq / 10 - 2;
        if (Echiquier[sq] == PION && (E || rank >= 2)) MinorPieceTerm += light ? m.PBB : m.PBN;
        if (Echiquier[sq] == NOIR + PION && (E || rank <= 5)) MinorPieceTerm -= light ? m.PNB : m.PNN;
    }
    TraceSortie("ValeurFiguresMineurs");
}
