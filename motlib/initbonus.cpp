/*
 * Adapts the evaluation's tables to the position at hand: castling values, passed-pawn values by
 * rank and file, pawn and king square values, and the strength of each square for either side.
 * InitBonus reads the piece census, the board, EndgameFlag and the engine's colour, and runs its
 * steps in a fixed order, as later ones overwrite or rescale what earlier ones left. Many entries
 * are adjusted in place rather than set, so a second run on the same tables would count those
 * terms twice.
 */
#include <cstdlib>
#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/pawnplans.h"
#include "motlib/pawnstructure.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

// File bits named by their letter.
constexpr int fa = FileBitOf(0), fb = FileBitOf(1), fc = FileBitOf(2), fd = FileBitOf(3), fe = FileBitOf(4),
              ff = FileBitOf(5), fg = FileBitOf(6), fh = FileBitOf(7);

// Passed-pawn value by relative rank 2..7 (index 0 = second rank).
void PassedValues(int d, int E, int out[6]) {
    // With E = 1 and d = 10 the six values are 32, 32, 44, 76, 126 and 182; outside the endgame,
    // where d and E are 0, they are 22, 22, 29, 46, 76 and 112.
    out[0] = d + 22;
    out[1] = d + 22;
    out[2] = d + 5 * E + 29;
    out[3] = 2 * (d + 5 * E) + 46;
    out[4] = 3 * d + 20 * E + 76;
    out[5] = 3 * d + 40 * E + 112;
}

bool Is(int sq, int code) { return Echiquier[sq] == code; }
// Zero-based file plus rank is odd on light squares: a1 gives 0 and is dark, h1 gives 7 and is
// light.
bool Light(int sq) { return (sq % 10 - 1 + sq / 10 - 2) % 2 == 1; }

int BishopsOnColour(int side, bool light) {
    return light ? PieceCensus.lightBishops[side] : PieceCensus.darkBishops[side];
}

// Step 3: a short-castled king behind its h- and g-pawns.
void ShortCastledShelter(int E) {
    const int wp = PION, bp = NOIR + PION;
    const int h1 = Case(7, 0), g1 = Case(6, 0), h2 = Case(7, 1), g2 = Case(6, 1), f2 = Case(5, 1), g3 = Case(6, 2);
    if (Is(h2, wp) && Is(g2, wp) && (Is(h1, ROI) || (Is(g1, ROI) && Is(f2, wp)))) {
        // The home squares of the h- and g-pawns lose value and g3 gains, which makes a pawn step
        // in front of the king cheaper. The shift is smaller while black has a bishop of the
        // colour tested. Black's half below mirrors this with opposite signs.
        CoefficientTable[0][PION][h2] -= PieceCensus.darkBishops[1] > 0 ? 5 : 9;
        CoefficientTable[0][PION][g2] -= PieceCensus.lightBishops[1] > 0 ? 2 : 6;
        CoefficientTable[0][PION][g3] += PieceCensus.lightBishops[1] > 0 ? 1 : 3;
        if (E) CoefficientTable[0][ROI][h1] -= 17, CoefficientTable[0][ROI][g1] -= 9;
    }
    const int h8 = Case(7, 7), g8 = Case(6, 7), h7 = Case(7, 6), g7 = Case(6, 6), f7 = Case(5, 6), g6 = Case(6, 5);
    if (Is(h7, bp) && Is(g7, bp) && (Is(h8, NOIR + ROI) || (Is(g8, NOIR + ROI) && Is(f7, bp)))) {
        CoefficientTable[1][PION][h7] += PieceCensus.lightBishops[0] > 0 ? 5 : 9;
        CoefficientTable[1][PION][g7] += PieceCensus.darkBishops[0] > 0 ? 2 : 6;
        CoefficientTable[1][PION][g6] -= PieceCensus.darkBishops[0] > 0 ? 1 : 3;
        if (E) CoefficientTable[1][ROI][h8] += 17, CoefficientTable[1][ROI][g8] += 9;
    }
}

// Step 4: the endgame castling values and passed-pawn file bonuses.
void EndgameFileBonuses() {
    // JoueCoup adds these to S0 when a side castles and DejoueCoup subtracts them again, so they
    // must not change between a move and its unmaking. Black's values are negative because S0
    // counts in white's favour.
    CastleBonusQueenSide[0] = 6, CastleBonusQueenSide[1] = -6;
    CastleBonusKingSide[0] = 9, CastleBonusKingSide[1] = -9;
    CastlingRightsValue[0] = -2, CastlingRightsValue[1] = 2;
    const PieceCensusRecord& c = PieceCensus;
    // Black's passed pawns are weighed by where the white king stands: files far from it earn
    // more. Unlike the castling values, these bonuses are positive for both colours.
    int* black = PassedFileBonus[1];
    if (c.kingOnKingSide[0])
        black[fa] += 23, black[fb] += 12, black[fc] += 6;
    else if (c.kingOnQueenSide[0])
        black[fh] += 23, black[fg] += 12;
    else
        black[fa] += 18, black[fb] += 12;
    int* white = PassedFileBonus[0];
    if (c.kingOnKingSide[1])
        white[fa] += 23, white[fb] += 12, white[fc] += 6;
    else if (c.kingOnQueenSide[1])
        white[fh] += 18, white[fg] += 12;
    else
        white[fa] += 18, white[fb] += 12;
}

// Step 5: outside the endgame; fills the per-file strong-square additions.
void MiddlegameFileBonuses(int add[2][8]) {
    const PieceCensusRecord& c = PieceCensus;
    const int Qw = c.queens[0], Qb = c.queens[1];
    const bool engineWhite = CouleurMoteur == 0, engineBlack = CouleurMoteur == 1;
    // Here a king in the centre is treated like one on the king's side, so the a- and b-files get
    // the bonus.
    if (c.kingOnQueenSide[0])
        PassedFileBonus[1][fh] += 20, PassedFileBonus[1][fg] += 6;
    else
        PassedFileBonus[1][fa] += 20, PassedFileBonus[1][fb] += 6;
    if (c.kingOnQueenSide[1])
        PassedFileBonus[0][fh] += 20, PassedFileBonus[0][fg] += 6;
    else
        PassedFileBonus[0][fa] += 20, PassedFileBonus[0][fb] += 6;
    int(&npw)[8] = NoPawnFileValue[0];
    int(&npb)[8] = NoPawnFileValue[1];
    // White king's wing: squares that matter to black.
    if (c.kingOnKingSide[0]) {
        // With one black queen the f-file gets 6 and the g-file 8; without queens only 2 and 3.
        // StrongSquareTerms later adds these amounts to every rank of the file.
        add[1][ff] += 4 * Qb + 2, add[1][fg] += 5 * Qb + 3;
        // This part depends on the engine's colour, so the same position yields different tables
        // when the engine plays the other side. Entries go down for a white engine and up for a
        // black one.
        if (engineWhite) npw[fg] -= 5, npb[fg] -= 24;
    } else if (c.kingOnQueenSide[0]) {
        add[1][fc] += 4 * Qb + 2, add[1][fb] += 5 * Qb + 3, add[1][fa] += 5 * Qb + 3;
        if (engineWhite)
            for (int k : {fa, fb, fc}) npw[k] -= 5, npb[k] -= 5;
    } else {
        add[1][fd] += 4 * Qb + 2, add[1][fe] += 5 * Qb + 3, add[1][ff] += Qb + 1, add[1][fc] += Qb + 1;
        if (engineWhite) npw[fg] -= 5, npb[fg] -= 12;
        // A king still in the centre puts its castling bonus at stake, so the files it would
        // shelter behind are charged that bonus too. The bonus is read as it stood before
        // InitBonus, since only the endgame branch sets it.
        if (CastleBonusKingSide[0] > 0) npw[fg] -= CastleBonusKingSide[0];
        if (CastleBonusQueenSide[0] > 0)
            for (int k : {fa, fb, fc}) npw[k] -= CastleBonusQueenSide[0];
    }
    // Black king's wing: squares that matter to white.
    if (c.kingOnKingSide[1]) {
        add[0][ff] += 4 * Qw + 2, add[0][fg] += 5 * Qw + 3;
        if (engineBlack) npb[fg] += 5, npw[fg] += 24;
    } else if (c.kingOnQueenSide[1]) {
        add[0][fc] += 4 * Qw + 2, add[0][fb] += 5 * Qw + 3, add[0][fa] += 5 * Qw + 3;
        if (engineBlack)
            for (int k : {fa, fb, fc}) npw[k] += 5, npb[k] += 5;
    } else {
        add[0][fd] += 4 * Qw + 2, add[0][fe] += 5 * Qw + 3, add[0][ff] += Qw + 1, add[0][fc] += Qw + 1;
        if (engineBlack) npb[fg] += 5, npw[fg] += 12;
        // Black's bonus is negative, so the test and the sign are reversed and the entry rises by
        // its magnitude.
        if (CastleBonusKingSide[1] < 0) npb[fg] += -CastleBonusKingSide[1];
        if (CastleBonusQueenSide[1] < 0)
            for (int k : {fa, fb, fc}) npb[k] += -CastleBonusQueenSide[1];
    }
}

// Step 6: per square, files, bishops, knights and (in the endgame) kings.
void StrongSquareTerms(int E, const int add[2][8]) {
    const PieceCensusRecord& c = PieceCensus;
    const int whiteKing = c.kingSquare[0], blackKing = c.kingSquare[1];
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            const int k = FileBitOf(file), sq = Case(file, rank);
            int& white = StrongSquares[0][k][rank];
            int& black = StrongSquares[1][k][rank];
            white += add[0][k];
            black += add[1][k];
            const bool light = Light(sq);
            // Each extra bishop of the square's colour is worth 4, or 2 when E is 1: one white
            // light-squared bishop against none gives white +4 and black -4 on every light square.
            const int bishops = 2 * (2 - E) * (BishopsOnColour(0, light) - BishopsOnColour(1, light));
            white += bishops;
            black -= bishops;
            for (int side = 0; side < 2; ++side) {
                // Both knights count when there are exactly two; with three or more only the first
                // recorded one does.
                int knights = c.knights[side] == 2 ? 2 : c.knights[side] >= 1 ? 1 : 0;
                for (int n = 0; n < knights; ++n) {
                    int dist = DistanceCavalier(c.knightFile[side][n], c.knightRank[side][n], file, rank);
                    // At distance 1 the knight's side gains 3 and the other loses 3, or 2 when E
                    // is 1; beyond distance 4 the signs turn round.
                    StrongSquares[side][k][rank] += 4 - dist;
                    StrongSquares[1 - side][k][rank] += dist - 4 + E;
                }
            }
            // A king square of 0 lies off the board, and the term is then skipped. Otherwise a
            // square 5 from the white king and 2 from the black one gives white +3 and black -3.
            if (E && whiteKing != 0 && blackKing != 0) {
                int kings = SquareDistance(sq, whiteKing) - SquareDistance(sq, blackKing);
                white += kings;
                black -= kings;
            }
        }
}

bool BishopOn(int code, std::initializer_list<int> squares) {
    for (int sq : squares)
        if (Echiquier[sq] == code) return true;
    return false;
}

// Step 7: fixed centre values, the h3/a3 and h6/a6 corner squares, and a floor of 1.
void StrongSquareConstants() {
    const PieceCensusRecord& c = PieceCensus;
    int(&white)[8][8] = StrongSquares[0];
    int(&black)[8][8] = StrongSquares[1];
    // The centre squares in the enemy half get 5 and those in the own half 2: e5 and d5 for white,
    // e4 and d4 for black.
    white[fe][3] += 2, white[fe][4] += 5, white[fd][3] += 2, white[fd][4] += 5;
    black[fe][3] += 5, black[fe][4] += 2, black[fd][3] += 5, black[fd][4] += 2;
    // Each reason divides once, so both together divide by 25.
    if (BishopOn(FOU, {Case(6, 1), Case(5, 0), Case(7, 2)})) black[fh][2] /= 5;
    // Integer division drops the remainder: 30 becomes 6 after one reason and 1 after two, while
    // anything below 5 becomes 0 and is raised by the floor below.
    if (!c.kingOnKingSide[0]) black[fh][2] /= 5;
    if (BishopOn(FOU, {Case(1, 1), Case(2, 0), Case(0, 2)})) black[fa][2] /= 5;
    if (!c.kingOnQueenSide[0]) black[fa][2] /= 5;
    if (BishopOn(NOIR + FOU, {Case(6, 6), Case(5, 7), Case(7, 5)})) white[fh][5] /= 5;
    if (!c.kingOnKingSide[1]) white[fh][5] /= 5;
    if (BishopOn(NOIR + FOU, {Case(1, 6), Case(2, 7), Case(0, 5)})) white[fa][5] /= 5;
    if (!c.kingOnQueenSide[1]) white[fa][5] /= 5;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 8; ++k)
            for (int r = 0; r < 8; ++r)
                if (StrongSquares[side][k][r] < 1) StrongSquares[side][k][r] = 1;
}

} // namespace

void InitBonus() {
    TraceEntree("InitBonus");
    const int E = EndgameFlag;
    const PieceCensusRecord& c = PieceCensus;
    // 1. Castling rights.
    CastlingRightsValue[0] = c.queens[1] > 0 ? -39 : -30;
    // These are the amounts added to S0 when a side loses its rights, larger while the opponent
    // has a queen. EndgameFileBonuses overwrites both, so this must run before it.
    CastlingRightsValue[1] = c.queens[0] > 0 ? 39 : 30;
    // 2. Passed pawns by rank.
    int pieces = 0;
    for (int s = 0; s < 2; ++s) pieces += c.knights[s] + c.lightBishops[s] + c.darkBishops[s] + c.rooks[s] + c.queens[s];
    // d grows as pieces leave the board: with one rook left on each side it is 12. Pawns and kings
    // are not counted.
    const int d = E ? 14 - pieces : 0;
    int values[6];
    PassedValues(d, E, values);
    for (int i = 0; i < 6; ++i) {
        passblanc[1 + i] = values[i];
        // Black's table is indexed by the same board ranks, so its order is reversed: the value
        // for a seventh-rank pawn goes to passblanc[6] and passnoir[1].
        passnoir[6 - i] = values[i];
    }
    static const char* kWhiteLabels[6] = {"passblanc[r2] : %d \n", "passblanc[r3] : %d \n", "passblanc[r4] : %d \n",
                                          "passblanc[r5] : %d \n", "passblanc[r6] : %d \n", "passblanc[r7] : %d \n"};
    for (int i = 0; i < 6; ++i) TraceMessage(2, kWhiteLabels[i], passblanc[1 + i]);
    for (int r = 1; r <= 6; ++r) TraceMessage(2, "passnoir[r7] : %d \n", passnoir[r]);
    // 3. Short-castled shelter.
    ShortCastledShelter(E);
    // 4 and 5. Castling and passed-pawn files by the kings' wings.
    int add[2][8] = {};
    // In the endgame add stays all zero, so step 6 then has no per-file part.
    if (E)
        EndgameFileBonuses();
    else
        MiddlegameFileBonuses(add);
    // 6 and 7. Strong squares.
    StrongSquareTerms(E, add);
    // This has to come last: the divisions and the floor of 1 must act on the finished sums.
    StrongSquareConstants();
    TraceSortie("InitBonus");
}
