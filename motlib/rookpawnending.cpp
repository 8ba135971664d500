#include "motlib/rookpawnending.h"

#include <algorithm>
#include <cstdlib>

#include "motlib/searchboard.h"

namespace {

struct Point {
    int file = 0; // a = 1
    int rank = 0; // 1..8
};

// Square of the side's first man of a kind, 0 when none.
int FindMan(int side, int32_t kind) {
    for (int slot = 1; slot < 16; ++slot) {
        const int sq = PieceList[side][slot];
        if (sq == 0) continue;
        const int32_t k = SearchBoard[sq] & ~kSearchSides;
        if (k == kind || (kind == SK_ROOK && k == SK_MOVED_ROOK)) return sq;
    }
    return 0;
}

} // namespace

int RookPawnEndingTerm(int whitePawns, int blackPawns, int) {
    if (whitePawns + blackPawns != 1) return 1;
    const int ps = whitePawns == 1 ? 0 : 1, ds = 1 - ps;
    const int pawnSq = FindMan(ps, SK_PAWN), ownRookSq = FindMan(ps, SK_ROOK), otherRookSq = FindMan(ds, SK_ROOK);
    if (pawnSq == 0 || ownRookSq == 0 || otherRookSq == 0) return 1;
    // Normalised so that the pawn moves up on the a to d files.
    const bool flipRanks = ps == 1, flipFiles = pawnSq % 10 >= 5;
    auto norm = [&](int sq) {
        Point p{sq % 10, sq / 10 - 1};
        if (flipRanks) p.rank = 9 - p.rank;
        if (flipFiles) p.file = 9 - p.file;
        return p;
    };
    const Point P = norm(pawnSq), Kp = norm(PieceList[ps][0]), Kd = norm(PieceList[ds][0]);
    const Point Ra = norm(ownRookSq), Rd = norm(otherRookSq);
    const Point Q{P.file, 8};
    const int adv = P.rank >= 6 ? 1 : 0;
    auto same = [](Point a, Point b) { return a.file == b.file && a.rank == b.rank; };
    auto aboveOnFile = [&](Point x) { return x.file == P.file && x.rank > P.rank; };
    auto aboveBeside = [&](Point x) { return std::abs(x.file - P.file) == 1 && x.rank > P.rank; };
    int u = 0;
    // 1. Rook pawn, advancement of pawn and king.
    if (P.file == 1) u -= 20;
    u += 5 * ((P.rank >= 5) + (Kp.rank >= 5) + (P.rank >= 6) + (Kp.rank >= 6));
    // 2. Kings cut off from the pawn.
    u -= 15 * std::min(8 - Kp.rank, std::abs(Kp.file - P.file));
    u += 15 * std::min(8 - Kd.rank, std::abs(Kd.file - P.file));
    // 3 and 4. Kings in front of the pawn and on its queening square.
    if (aboveOnFile(Kd)) u -= 20 + 5 * adv;
    if (aboveBeside(Kd)) u -= 7 + 5 * adv;
    if (aboveOnFile(Kp)) u += 20 + 5 * adv;
    if (aboveBeside(Kp)) u += 7 + 5 * adv;
    if (same(Kp, Q)) u += 20 + 3 * adv;
    if (same(Kd, Q)) u -= 20 + 3 * adv;
    // 5. The defending rook far away checks from the side.
    const int rookGap = std::abs(Rd.file - P.file);
    u += rookGap > 3 ? -(15 + 3 * adv) : 15 + 3 * adv;
    u -= 3 * std::max(0, rookGap - 1);
    // 6. The defending king on the short side.
    u += Kd.file <= P.file && Kd.file >= P.file - 2 ? -(15 + 7 * adv) : 15 + 7 * adv;
    // 7 and 8. Rooks in front of the pawn and the third-rank defence.
    if (aboveOnFile(Ra)) u -= 15;
    if (P.rank < 6 && Rd.rank == 6) u -= 25;
    if (P.rank >= 6 && aboveOnFile(Rd)) u += 15;
    // 9. The defending rook on the back ranks.
    if (Rd.file == P.file) {
        if (Rd.rank <= 2) u -= 5;
        if (Rd.rank == 1) u -= 10;
    }
    if (Rd.rank <= 2) u -= 2;
    if (Rd.rank == 1) u -= 7;
    // 10. Never 0, which the caller reads as a draw.
    if (u == 0) u = 1;
    return ps == 0 ? u : -u;
}
