/*
 * Adds to the root tables what king placement and pawn cover are worth: castling bonuses, king and
 * pawn squares, and per-file values. Roques runs the steps in turn, and they share nothing but the
 * global tables. Values are in white's favour, so what helps black is negative. The census,
 * FileStatus and MenOnHomeSquares must already be filled, and the coefficient rows and castling
 * bonuses cleared, because most amounts are added to what is there.
 */
#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/developpement.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

bool Is(const char* sq, int code) { return Echiquier[At(sq)] == code; }
// Given a file's home square and the one ahead of it, this tells whether the cover has a hole
// there: a pawn on g2 or g3 closes the file, one on g4 does not.
bool NeitherPawn(int code, const char* a, const char* b) { return !Is(a, code) && !Is(b, code); }
int& Row(int side, int kind, const char* sq) { return CoefficientTable[side][kind][At(sq)]; }
int& NoPawn(int side, char file) { return NoPawnFileValue[side][FileBitOf(file - 'a')]; }
void AddFiles(int* row, const char* files, int v) {
    // Each letter of the string is one file: fgh adds v at indices 2, 1 and 0.
    for (const char* f = files; *f; ++f) row[FileBitOf(*f - 'a')] += v;
}
void AddPawns(int side, std::initializer_list<const char*> squares, int v) {
    for (const char* sq : squares) Row(side, PION, sq) += v;
}
void AddRank(int side, int kind, int rank, int v) {
    for (int file = 0; file < 8; ++file) CoefficientTable[side][kind][Case(file, rank)] += v;
}

// Castling values of white (sign 1) or black (sign -1) from both pawn shields.
void CastlingValues(int side) {
    const int s = side == 0 ? 1 : -1, K = MenOnHomeSquares;
    const int own = side == 0 ? PION : NOIR + PION, enemy = side == 0 ? NOIR + PION : PION;
    const int enemyRook = side == 0 ? NOIR + TOUR : TOUR;
    const int enemySide = 1 - side;
    const char* const ownSq[6] = {side ? "g7" : "g2", side ? "g6" : "g3", side ? "h7" : "h2",
                                  side ? "h6" : "h3", side ? "g8" : "g1", side ? "h8" : "h1"};
    const char* const enemySq[4] = {side ? "g2" : "g7", side ? "g3" : "g6", side ? "h2" : "h7", side ? "h3" : "h6"};
    // King side.
    {
        int32_t& v = CastleBonusKingSide[side];
        // True when the enemy king is not on this wing, or an enemy rook stands on its own corner
        // of the h-file. Together with a hole in the own cover it can turn the bonus into a
        // penalty.
        const bool away = !PieceCensus.kingOnKingSide[enemySide] || Is(side ? "h1" : "h8", enemyRook);
        const bool gBroken = NeitherPawn(own, ownSq[0], ownSq[1]), hBroken = NeitherPawn(own, ownSq[2], ownSq[3]);
        // A hole in the enemy's g- or h-cover is tested first and replaces the large bonus with a
        // small fixed one: 9, 4 if the own cover has a hole too, -6 if away holds as well.
        if (NeitherPawn(enemy, enemySq[2], enemySq[3]) || NeitherPawn(enemy, enemySq[0], enemySq[1])) {
            v = 9 * s;
            if (gBroken || hBroken) {
                v = 4 * s;
                if (away) v = -6 * s;
            }
        } else {
            // With 16 men at home this is 36 - 5 = 31 for white and -31 for black. It adds where
            // the other branches assign, so it counts on the bonus being 0 on entry.
            v += s * (36 - K / 3);
            Row(side, ROI, ownSq[4]) += 3 * s;
            Row(side, ROI, ownSq[5]) += 3 * s;
            if (gBroken || (hBroken && away)) {
                // 31 becomes 15, or -6 when the h-file is the broken one and away holds. A hole on
                // the h-file alone, without away, keeps the full 31.
                v /= 2;
                if (hBroken && away) v = -6 * s;
            }
        }
    }
    // Queen side.
    {
        int32_t& v = CastleBonusQueenSide[side];
        const bool away = !PieceCensus.kingOnQueenSide[enemySide] || Is(side ? "a1" : "a8", enemyRook);
        auto broken = [](int code, const char* r1, const char* r2) {
            char a[3] = {'a', r1[0], 0}, b[3] = {'a', r2[0], 0};
            // One file from a to c without a pawn on either rank is enough; the loop changes the
            // file letter while the two ranks stay fixed.
            for (char f = 'a'; f <= 'c'; ++f) {
                a[0] = b[0] = f;
                if (NeitherPawn(code, a, b)) return true;
            }
            return false;
        };
        const bool ownBroken = side == 0 ? broken(own, "2", "3") : broken(own, "7", "6");
        const bool enemyBroken = side == 0 ? broken(enemy, "7", "6") : broken(enemy, "2", "3");
        if (enemyBroken) {
            v = 5 * s;
            if (ownBroken) {
                v = 2 * s;
                if (away) v = -8 * s;
            }
        } else {
            // With 16 men at home this is 24 - 4 = 20, halved to 10 when the own cover has a hole,
            // or -8 when away holds too.
            v = s * (24 - K / 4);
            Row(side, ROI, side ? "c8" : "c1") += 2 * s;
            Row(side, ROI, side ? "b8" : "b1") += 2 * s;
            if (ownBroken) {
                v /= 2;
                if (away) v = -8 * s;
            }
        }
    }
}

// Pawn row in front of a king that has left its square.
void KingShield(int R) {
    auto add = [](int side, int sq, int v) {
        // A king on an edge file has one of its three squares outside the board: from h1, 28 + 11
        // = 39. The test drops it.
        if (SurEchiquier(sq)) CoefficientTable[side][PION][sq] += v;
    };
    const int wk = PieceCensus.kingSquare[0], bk = PieceCensus.kingSquare[1];
    // Nothing is added while the king is still on e1. From g1 (27) the pawn squares f2, g2 and h2
    // get 5, 8 and 8, each 4 more when R is 4.
    if (SurEchiquier(wk) && Echiquier[At("e1")] != ROI) {
        add(0, wk + 9, 5 + R);
        add(0, wk + 10, 8 + R);
        add(0, wk + 11, 8 + R);
    }
    if (SurEchiquier(bk) && Echiquier[At("e8")] != NOIR + ROI) {
        add(1, bk - 9, -(5 + R));
        add(1, bk - 10, -(8 + R));
        add(1, bk - 11, -(8 + R));
    }
}

// King ranks: a king advancing is costly unless the white king-side pawns have moved up as a storm.
void KingRanks() {
    // Needs all three: the white king on files f to h, no white pawn left on the second or third
    // rank there, and one on e5, f4, g4 or h4.
    const bool storm = PieceCensus.kingOnKingSide[0] &&
                       !(Is("f2", PION) || Is("g2", PION) || Is("h2", PION) || Is("f3", PION) || Is("g3", PION) ||
                         Is("h3", PION)) &&
                       (Is("e5", PION) || Is("h4", PION) || Is("g4", PION) || Is("f4", PION));
    if (storm) {
        Row(0, ROI, "f2") += 6, Row(0, ROI, "h3") += 9, Row(0, ROI, "g3") += 12;
    } else {
        for (int rank = 0; rank < 3; ++rank) AddRank(1, ROI, rank, 300);
        AddRank(0, ROI, 1, -3);
        AddRank(0, ROI, 2, -42);
    }
    // Indexed by rank, but the loop starts at 3, so the first three zeros are never read. Outside
    // a storm the two sides mirror each other: a black king on rank 6 costs 42, as does a white
    // one on rank 3.
    static const int white[8] = {0, 0, 0, -150, -200, -300, -300, -300};
    static const int black[8] = {0, 0, 0, 200, 150, 42, 3, 0};
    for (int rank = 3; rank < 8; ++rank) AddRank(0, ROI, rank, white[rank]), AddRank(1, ROI, rank, black[rank]);
}

// Kings castled on one wing, and on opposite wings.
void Wings(int R) {
    // The four blocks below are not exclusive: kings on opposite wings run two of them, two kings
    // on the same wing run none. Qw and Qb are counts, so the terms they multiply vanish once the
    // queens are gone.
    const PieceCensusRecord& c = PieceCensus;
    const int Qw = c.queens[0], Qb = c.queens[1];
    const bool wK = c.kingOnKingSide[0], wQ = c.kingOnQueenSide[0], bK = c.kingOnKingSide[1], bQ = c.kingOnQueenSide[1];
    if (wK && !bK) {
        Row(0, PION, "g2") += 9, Row(0, PION, "g3") += 3, Row(0, PION, "h2") += 6, Row(0, PION, "h3") += 3;
        Row(0, PION, "g4") -= 11, Row(0, PION, "h4") -= 11;
        // With one black queen and R = 0 the g-file takes 12 + 6 = 18, and another 11 below when
        // the black king is on the queen side.
        NoPawn(0, 'g') -= 12 * Qb + R + 6, NoPawn(0, 'h') -= 5 * Qb + 5 + R;
        NoPawn(1, 'g') -= 5 * Qb + R + 4, NoPawn(1, 'h') -= 6 * Qb + 6;
        if (Is("h8", NOIR + TOUR)) NoPawn(1, 'h') -= 5;
        if (bQ) {
            // White's pawns in front of the black king lose value on their second and third ranks,
            // so advancing them pays.
            AddPawns(0, {"a2", "b2", "c2"}, -11 - R);
            AddPawns(0, {"a3", "b3", "c3"}, -9 - R);
            NoPawn(0, 'a') += 6 * Qw + R + 3, NoPawn(0, 'b') += 8 * Qw + R + 3, NoPawn(0, 'c') += 6 * Qw + R + 3;
            NoPawn(0, 'g') -= 6 * Qb + R + 5, NoPawn(0, 'h') -= 5 * Qb + 5 + R;
            AddFiles(NoPawnFileValue[1], "fgh", -(5 * Qb + R + 2));
            // Offset and value move in opposite directions on the same file: one white queen gives
            // a to c -7 in the first and +5 in the second.
            AddFiles(FilePlanOffset, "abc", -4 * Qw - 3), AddFiles(FilePlanOffset, "fgh", 4 * Qb + 3);
            AddFiles(FilePlanValue, "abc", 4 * Qw + 1), AddFiles(FilePlanValue, "fgh", -4 * Qb - 1);
            // A positive entry in a black row counts against black, so its f to h pawns are urged
            // forward in the same way.
            AddPawns(1, {"f7", "g7", "h7"}, R + 11);
            AddPawns(1, {"f6", "g6", "h6"}, R + 6);
        }
    }
    if (wQ && !bQ) {
        Row(0, PION, "a2") += 6, Row(0, PION, "b2") += 6, Row(0, PION, "a3") += 3, Row(0, PION, "b3") += 3;
        Row(0, PION, "a4") -= 11, Row(0, PION, "b4") -= 11;
        NoPawn(0, 'a') -= 9 * Qw + 5, NoPawn(0, 'b') -= 12 * Qw + 6, NoPawn(0, 'c') -= 12 * Qw + 6;
        NoPawn(1, 'a') -= 4 * Qb + 4, NoPawn(1, 'b') -= 5 * Qb + 5, NoPawn(1, 'c') -= 5 * Qb + 5;
        if (bK) {
            AddPawns(0, {"f2", "g2", "h2"}, -11 - R);
            AddPawns(0, {"f3", "g3", "h3"}, -9 - R);
            NoPawn(1, 'a') -= 6 * Qb + R + 3, NoPawn(1, 'b') -= 8 * Qb + R + 3, NoPawn(1, 'c') -= 6 * Qb + R + 3;
            NoPawn(1, 'g') += 6 * Qw + R + 5, NoPawn(1, 'h') += 5 * Qw + R + 5;
            AddFiles(NoPawnFileValue[0], "fgh", 5 * Qw + R + 2);
            AddFiles(FilePlanOffset, "abc", 4 * Qb + 3), AddFiles(FilePlanOffset, "fgh", -4 * Qw - 3);
            AddFiles(FilePlanValue, "abc", -4 * Qb - 1), AddFiles(FilePlanValue, "fgh", 4 * Qw + 1);
            AddPawns(1, {"a7", "b7", "c7"}, 11);
            AddPawns(1, {"a6", "b6", "c6"}, 9);
        }
    }
    if (bK && !wK) {
        Row(1, PION, "g7") -= 6, Row(1, PION, "h7") -= 6, Row(1, PION, "g6") -= 3, Row(1, PION, "h6") -= 3;
        Row(1, PION, "g5") += 11, Row(1, PION, "h5") += 11;
        // With the white king on the queen side, the second block has already set g and h for this
        // pair of kings; the guard keeps them from being counted twice.
        if (!wQ) {
            NoPawn(1, 'g') += 12 * Qw + 6, NoPawn(1, 'h') += 5 * Qw + 5;
            NoPawn(0, 'g') += 5 * Qw + 4, NoPawn(0, 'h') += 5 * Qw + 5;
        }
    }
    if (bQ && !wQ) {
        Row(1, PION, "b7") -= 6, Row(1, PION, "a7") -= 6, Row(1, PION, "b6") -= 3, Row(1, PION, "a6") -= 3;
        Row(1, PION, "b5") += 11, Row(1, PION, "a5") += 11;
        // The same guard for the other wing: with the white king on the king side, the first block
        // has already valued white's a to c files.
        if (!wK) {
            NoPawn(1, 'a') += 9 * Qw + 5, NoPawn(1, 'b') += 12 * Qw + 6, NoPawn(1, 'c') += 12 * Qw + 6;
            NoPawn(0, 'a') += 4 * Qw + 4, NoPawn(0, 'b') += 5 * Qw + 5, NoPawn(0, 'c') += 5 * Qw + 5;
        }
    }
}

// Open and half-open files cost the king on them.
void OpenFilesAgainstKings() {
    for (int file = 0; file < 8; ++file) {
        int white = 0, black = 0;
        switch (FileStatus[FileBitOf(file)]) {
        // The cost is the same on all ranks of the file. Where only black pawns stand, a white
        // king loses 8 and a black one 10.
        case kFileNoPawn: white = -11, black = 11; break;
        case kFileBlackOnly: white = -8, black = 10; break;
        case kFileWhiteOnly: white = -10, black = 8; break;
        // Here continue moves on to the next file of the outer loop, so a file with pawns of both
        // colours costs neither king anything.
        default: continue;
        }
        for (int rank = 0; rank < 8; ++rank) {
            CoefficientTable[0][ROI][Case(file, rank)] += white;
            CoefficientTable[1][ROI][Case(file, rank)] += black;
        }
    }
}

} // namespace

void Roques() {
    TraceEntree("Roques");
    // Extra weight for the pawn terms in KingShield and Wings.
    const int R = ComplicationLevel >= 2 ? 4 : 0;
    CastlingValues(0);
    CastlingValues(1);
    KingShield(R);
    KingRanks();
    Wings(R);
    OpenFilesAgainstKings();
    TraceSortie("Roques");
}
