#include "motlib/squareweights.h"

#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

// King directions: orthogonal (0..3), then diagonal (4..7).
constexpr int kKingDirections[8] = {1, 10, -1, -10, 11, 9, -11, -9};
constexpr int kKnightJumps[8] = {8, 12, 21, 19, -8, -12, -21, -19};

// The mixed row: how much a square matters to both sides.
int32_t* Mixed() { return CoefficientTable[0][0]; }
// Number range of the seeding writes: border squares 29, 30 ... are meant to be included.
bool InRange(int sq) { return sq >= 21 && sq <= 98; }
void AddWeight(int side, int sq, int v) {
    if (InRange(sq)) SquareWeights[side][sq] = static_cast<int16_t>(SquareWeights[side][sq] + v);
}

int Side(int code) { return code & NOIR ? 1 : 0; }
int Sign(int code) { return code & NOIR ? -1 : 1; }
// Weight of a square for the side of a man.
int W(int code, int sq) { return SquareWeights[Side(code)][sq] + Mixed()[sq]; }
bool Light(int sq) { return (sq % 10 - 1 + sq / 10 - 2) % 2 == 1; }
bool IsPawn(int code) { return code != HORS && code != VIDE && (code & 7) == PION; }

// Whether the slider `code` looks through the man `other` along a line (orthogonal or not).
bool LooksThrough(int code, int other, bool orthogonal) {
    if (other == VIDE || other == HORS) return false;
    const int t = code & 7, o = other & 7;
    switch (t) {
    case TOUR: return o == TOUR || o == DAME;
    case FOU: return o == FOU || o == DAME || (o == CAVALIER && Side(other) == Side(code));
    case DAME: return o == DAME || (orthogonal ? o == TOUR : o == FOU);
    default: return false;
    }
}

} // namespace

void Init_coeff() {
    TraceEntree("Init_coeff");
    const int E = EndgameFlag;
    // 1. Clear.
    for (int sq = 0; sq < 120; ++sq) Mixed()[sq] = 0, SquareWeights[0][sq] = SquareWeights[1][sq] = 0;
    // 2. The centre matters most to both sides, the edges not at all.
    for (int file = 1; file <= 6; ++file)
        for (int rank = 1; rank <= 6; ++rank) {
            const bool ring = file == 1 || file == 6 || rank == 1 || rank == 6;
            const bool centre = (file == 3 || file == 4) && (rank == 3 || rank == 4);
            Mixed()[Case(file, rank)] = centre ? 10 - 4 * E : ring ? 1 : 3 - E;
        }
    // 3. Around both kings.
    for (int side = 0; side < 2; ++side) {
        const int k = PieceCensus.kingSquare[side];
        if (k == 0) continue;
        for (int d : kKingDirections)
            if (InRange(k + d)) Mixed()[k + d] += 6 - 4 * E;
        Mixed()[k] += 5 - 4 * E;
    }
    // 4. Past the opening: the far centre, the enemy camp and the enemy king's surroundings.
    if (MenOnHomeSquares < 16) {
        SquareWeights[0][Case(4, 4)] = SquareWeights[0][Case(3, 4)] = 2;
        SquareWeights[1][Case(4, 3)] = SquareWeights[1][Case(3, 3)] = 2;
        static const int kCampRows[4] = {2, 3, 2, 2}; // own first to fourth rank of the defender
        for (int i = 0; i < 4; ++i)
            for (int file = 1; file <= 6; ++file) {
                AddWeight(1, Case(file, i), kCampRows[i]);
                AddWeight(0, Case(file, 7 - i), kCampRows[i]);
            }
        const int wK = PieceCensus.kingSquare[0], bK = PieceCensus.kingSquare[1];
        if (wK != 0 && bK != 0) {
            for (int d : kKingDirections) AddWeight(1, wK + d, 3), AddWeight(0, bK + d, 3);
            for (int j : kKnightJumps) AddWeight(1, wK + j, 2), AddWeight(0, bK + j, 2);
            for (int d : kKingDirections) AddWeight(1, wK + 2 * d, 2), AddWeight(0, bK + 2 * d, 2);
            AddWeight(1, wK, 2);
            AddWeight(0, bK, 2);
        }
    }
    TraceSortie("Init_coeff");
}

void Calcul_Coeffs() {
    TraceEntree("Calcul_Coeffs");
    const PieceCensusRecord& c = PieceCensus;
    const bool opposite = (c.kingOnKingSide[0] && c.kingOnQueenSide[1]) || (c.kingOnQueenSide[0] && c.kingOnKingSide[1]);
    const int wK = c.kingSquare[0], bK = c.kingSquare[1];
    if (opposite && wK != 0 && bK != 0) {
        const int g = ComplicationLevel >= 2 ? 4 : 0;
        // 2. Own and enemy weights along the lines out of each king, ignoring the men.
        for (int d : kKingDirections)
            for (int i = 1; i <= 3; ++i) {
                AddWeight(0, wK + i * d, g + 3 - 2 * i);
                AddWeight(1, wK + i * d, g + 4 - 2 * i);
                AddWeight(1, bK + i * d, g + 3 - 2 * i);
                AddWeight(0, bK + i * d, g + 4 - 2 * i);
            }
        // 3. The kings' own squares.
        Mixed()[wK] += 1;
        Mixed()[bK] += 1;
        // 4. The wings: each side attacks where the enemy king stands.
        const bool whiteQueenSide = c.kingOnQueenSide[0] != 0;
        for (int rank = 0; rank < 8; ++rank)
            for (int file : {0, 1, 2, 5, 6, 7}) {
                const int sq = Case(file, rank);
                const bool kingWing = file >= 5;
                const bool attack = whiteQueenSide ? kingWing : !kingWing;
                AddWeight(0, sq, attack ? rank : 3 - rank / 2);
                AddWeight(1, sq, attack ? rank / 2 : 7 - rank);
            }
    }
    TraceSortie("Calcul_Coeffs");
}

int KingPawnContactWhite(int sq) {
    const int wp = PION, bp = NOIR + PION;
    auto at = [sq](int d, int code) { return Echiquier[sq + d] == code; };
    int t = 0;
    if (at(10, bp)) t += 15;
    for (int d : {9, 11}) t += at(d, wp) ? 10 : 0;
    for (int d : {19, 20, 21}) t += at(d, bp) ? 5 : 0;
    for (int d : {-1, 1}) t += IsPawn(Echiquier[sq + d]) ? 10 : 0;
    for (int d : {-9, -11}) t += at(d, wp) ? 10 : 0;
    for (int d : {-19, -20, -21}) t += at(d, wp) ? 5 : 0;
    return t / 6;
}

int KingPawnContactBlack(int sq) {
    const int wp = PION, bp = NOIR + PION;
    auto at = [sq](int d, int code) { return Echiquier[sq + d] == code; };
    int t = 0;
    if (at(-10, wp)) t += 15;
    for (int d : {-9, -11}) t += at(d, bp) ? 10 : 0;
    for (int d : {-19, -20, -21}) t += at(d, wp) ? 5 : 0;
    for (int d : {-1, 1}) t += IsPawn(Echiquier[sq + d]) ? 10 : 0;
    for (int d : {9, 11}) t += at(d, bp) ? 10 : 0;
    for (int d : {19, 20, 21}) t += at(d, bp) ? 5 : 0;
    return -t / 6;
}

int SliderLineValue(int code, int sq, int i) {
    const int t = code & 7, s = Sign(code);
    const bool orthogonal = i <= 3;
    int m;
    if (t == FOU && !orthogonal)
        m = 3;
    else if ((t == TOUR && orthogonal) || t == DAME)
        m = 1;
    else
        return 0;
    const int d = kKingDirections[i];
    int result = 0, x = sq + d;
    for (; Echiquier[x] == VIDE || LooksThrough(code, Echiquier[x], orthogonal); x += d) {
        if ((Echiquier[x] & 7) == CAVALIER && Echiquier[x] != VIDE) m = 1;
        result += m * s * W(code, x) / 3;
    }
    if (Echiquier[x] != HORS) {
        const int man = Echiquier[x];
        result += m * s * W(code, x) / 3;
        const bool forward = d == (s > 0 ? 10 : -10);
        const int file = x % 10 - 1, rank = x / 10 - 2;
        if ((t == TOUR || t == DAME) && forward && man == (code & NOIR) + PION && file >= 2 && file <= 5 && rank >= 1 &&
            rank <= 5 && Echiquier[x + d] == VIDE)
            result += s * W(code, x + d) / 2;
        if (code == TOUR) result += man == PION ? -3 : man == NOIR + PION ? 5 : 0;
        if (code == NOIR + TOUR) result += man == NOIR + PION ? 3 : man == PION ? -5 : 0;
    }
    if (t == DAME && NotOpeningFlag == 0) result = 2 * result / 3;
    return result;
}

int ControlWeight(int code, int sq) {
    const int s = Sign(code);
    int t = 0;
    switch (code) {
    case PION: return (W(code, sq + 9) + W(code, sq + 11)) * 3 / 5;
    case NOIR + PION: return -3 * (W(code, sq - 11) + W(code, sq - 9)) / 5;
    case CAVALIER:
    case NOIR + CAVALIER:
        for (int j : kKnightJumps)
            if (sq + j < 99) t += s * W(code, sq + j);
        return t * 3 / 5;
    case ROI:
    case NOIR + ROI: {
        const PieceCensusRecord& c = PieceCensus;
        const int queens = c.queens[0] + c.queens[1];
        const bool heavy = queens >= 1 && queens + c.rooks[0] + c.rooks[1] >= 3;
        if (EndgameFlag && !heavy)
            t = code == ROI ? KingPawnContactWhite(sq) + 3 * W(code, sq) : KingPawnContactBlack(sq) - 3 * W(code, sq);
        for (int d : kKingDirections) t += s * W(code, sq + d);
        return t * 3 / 5;
    }
    case FOU:
    case TOUR:
    case DAME:
    case NOIR + FOU:
    case NOIR + TOUR:
    case NOIR + DAME:
        for (int i = 0; i < 8; ++i) t += SliderLineValue(code, sq, i);
        return t * 3 / 5;
    default: return 0;
    }
}

void RayBonus(int code, int sq) {
    const int t = code & 7, s = Sign(code), own = Side(code), enemy = 1 - own;
    int first = 0, last = -1;
    if (t == FOU || t == ROI) first = 4, last = 7;
    if (t == TOUR) first = 0, last = 3;
    if (t == DAME) first = 0, last = 7;
    for (int i = first; i <= last; ++i) {
        const int d = kKingDirections[i];
        int ownPieces = 0, enemyPieces = 0, ownPawns = 0, enemyPawns = 0;
        for (int x = sq + d; Echiquier[x] != HORS && ownPawns + enemyPawns < 2; x += d) {
            if (ownPieces + enemyPieces + ownPawns + enemyPawns == 0) {
                // Nothing met yet: a king on a line open to an enemy bishop of that colour.
                const int bishops = Light(x) ? PieceCensus.lightBishops[enemy] : PieceCensus.darkBishops[enemy];
                if (t == ROI && bishops > 0)
                    for (int kind : {TOUR, DAME}) CoefficientTable[own][kind][x] -= 9 * s;
            } else {
                const int pieces = ownPieces + enemyPieces, pawns = ownPawns + enemyPawns;
                if (t == FOU) {
                    const int h = pieces + pawns;
                    CoefficientTable[enemy][TOUR][x] += 8 * s / h;
                    CoefficientTable[enemy][DAME][x] += 8 * s / h;
                    CoefficientTable[enemy][ROI][x] += 12 * s / h;
                } else if (t == TOUR || t == DAME) {
                    const int h = pieces + 2 * pawns;
                    if (t == TOUR) CoefficientTable[enemy][DAME][x] += 8 * s / h;
                    CoefficientTable[enemy][ROI][x] += 12 * s / h;
                }
            }
            const int man = Echiquier[x];
            if (man == VIDE) continue;
            const bool mine = Side(man) == own;
            if (IsPawn(man)) {
                const int front = x + (man & NOIR ? -10 : 10);
                const int weight = Echiquier[front] != VIDE ? 2 : 1;
                (mine ? ownPawns : enemyPawns) += weight;
            } else {
                (mine ? ownPieces : enemyPieces) += 1;
            }
        }
    }
}
