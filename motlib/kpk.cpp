/*
 * Judges king and pawn against king from coordinates alone, without a search tree. KpkEval turns
 * the 10x12 squares into files and ranks 1 to 8, then flips ranks and files so that the pawn
 * climbs on files 1 to 4. With the strong side to move it asks KpkRules at once; otherwise
 * KpkLookAhead tries the weak king's steps and asks KpkRules about the resulting positions.
 * Nothing is kept between calls.
 */
#include "motlib/kpk.h"

#include <algorithm>
#include <cstdlib>

namespace {

int KD(int f1, int r1, int f2, int r2) { return std::max(std::abs(f1 - f2), std::abs(r1 - r2)); }

} // namespace

// The first rule that matches returns, so each rule relies on those above it having failed: moving
// one can change the verdict even if its own test stays the same. A position that passes them all
// is drawn.
int KpkRules(int pf, int pr, int kf, int kr, int df, int dr) {
    if (pf > 4) {
        pf = 9 - pf;
        kf = 9 - kf;
        df = 9 - df;
    }
    // A pawn on rank 2 counts as if on rank 3, because its double step saves one move on the way
    // to rank 8.
    const int d = pr == 2 ? 3 : pr;
    const bool rook = pf == 1;
    const int ad = std::abs(df - pf); // weak king's file distance to the pawn
    const int ak = std::abs(kf - pf); // strong king's file distance to the pawn

    // Rook pawn: the weak king in the corner or in front of the pawn.
    if (rook) {
        if (df == 3) {
            if (pr == 7 && kf == 1 && kr == 8 && dr > 6) return 0;
            if (pr == 6 && kf < 4 && kr == 6 && dr == 8) return 1;
        }
        if (df == 1 && dr > pr) return 0;
        if (pr == 7 && df > 2) return 1;
        if ((df <= 3 && dr - d > 1) || (kf == 1 && df == 3 && kr - pr == 1 && dr - pr == 1)) return 0;
    }
    // Outside the square, or too far behind.
    const int e = KD(df, dr, pf, 8);
    // The pawn needs 8 - d moves and moves first. With the pawn on file 2, rank 4, and the weak
    // king on file 7, rank 4, that is 4 moves against a distance of 5: won.
    if (8 - d < e) return 1;
    const int f = KD(df, dr, pf, d);
    const int g = KD(kf, kr, pf, d);
    if (f - g < -1 && dr - pr != ad) return 0;
    if (rook && pr <= 3 && kf <= 2 && kr == 8 && df == 4 && dr > 6) return 1;
    if (pf == 2 && pr == 6 && df == 1 && dr == 8 && ((kf < 4 && kr == 6) || (kf == 4 && kr == 8))) return 0;
    if (pr == 7) {
        if (kr < 8 && g == 2 && e == 0) return 1;
        if ((kr == 6 && kf == pf && e == 0) || (kr > 5 && g <= 2 && e != 0)) return 1;
    }
    // For a rook pawn, file pf - 1 is 0, off the board. So m, and w and y below, may be used only
    // where the pawn is known to stand on file 2 or higher.
    const int m = KD(df, dr, pf - 1, pr + 2);
    const int o = KD(kf, kr, df, dr - 2);
    const int t = KD(df, dr, pf + 1, pr + 2);
    if (pr == 6) {
        if (KD(df, dr, pf + 1, 6) > 1 && KD(kf, kr, pf + 1, 6) < t) return 1;
        if (rook) {
            if (kf == 1 && kr == 8 && df == 2 && dr == 6) return 0;
        } else if (KD(kf, kr, pf - 1, 6) < m || (dr == 8 && ad == 1 && o == 1) ||
                   (dr > 6 && ad == 2 && KD(kf, kr, df, 5) <= 1)) {
            return 1;
        }
    }
    if (pr >= 5 && ak == 2 && kr == pr && kf == df && dr == pr + 2) return 1;
    const int v = KD(df, dr, pf + 1, pr + 1);
    const int x = KD(kf, kr, pf + 1, pr + 1);
    const int w = KD(df, dr, pf - 1, pr + 1);
    const int y = KD(kf, kr, pf - 1, pr + 1);
    if (!rook && pr == 5) {
        if (ak <= 1 && kr == 6) return 1;
        if ((x == 1 && v > 1) || (kr > 3 && kf == df && dr - 5 > 1 && ad == 3) || (y == 1 && w > 1)) return 1;
    }
    if (pr == 2 && dr == 3 && ad >= 2 && KD(kf, kr, df, 5) <= 1) return 1;
    // The positive product means that both kings stand on the same side of the pawn.
    if (kr - pr == 2 && dr == pr && ad == 1 && ak > 1 && (df - pf) * (kf - pf) > 0) return 0;
    if (rook && kf == 1 && kr == dr && df > 3) return 1;
    // The strong king reaches the key square beside the pawn first.
    {
        const int bf = kf < pf ? pf - 1 : pf + 1;
        // Coming down diagonally to the file beside the pawn costs ak - 1 ranks. Pawn on file 4,
        // strong king on file 2, rank 6: bf is 3, cr is 5 and q is 1.
        const int cr = (kf != pf || dr >= kr) ? kr + 1 - ak : kr - 1;
        const int q = KD(kf, kr, bf, cr);
        if ((kr - pr) - ak > 0 && kr - dr >= -1 && f + d - cr - q >= -1 && q < KD(df, dr, bf, cr)) return 1;
    }
    if (rook && df > 3) {
        const int F = dr + 1 < kr ? dr : std::min(dr + df - 3, 8);
        if (d != F) {
            const int G = KD(kf, kr, 3, F);
            const int H = KD(df, dr, 3, F);
            if (H - G < -1 || (G >= H && ad - ak <= 0)) return 0;
        }
    }
    const int F3 = KD(df, dr, pf + 1, pr + 3);
    // The last test excludes a king on the diagonal through the pawn, whose own pawn would bar the
    // way: from (2,3) to (5,6) the three steps pass through a pawn on (4,5).
    if (x < v && x < F3 && pr - kr != pf - kf) return 1;
    if (F3 == 0 && x == 1) return 1;
    if (!rook) {
        const int G3 = KD(df, dr, pf - 1, pr + 3);
        if (y < w && y < G3 && pr - kr != kf - pf) return 1;
        if (G3 == 0 && y == 1) return 1;
    }
    if (KD(kf, kr, pf + 1, pr + 2) < t) return 1;
    if (pf >= 2 && KD(kf, kr, pf - 1, pr + 2) < m) return 1;
    if (dr == pr && ((ak <= 2 && kr - pr == -1 && ad != 2) || (KD(kf, kr, df - 1, dr + 2) <= 1 && df - pf > 1) ||
                     (KD(kf, kr, df + 1, dr + 2) <= 1 && df - pf < -1)))
        return 1;
    if (!rook) {
        if ((dr == pr && ad > 1 && KD(kf, kr, pf, pr - 1) <= 1) || (dr - pr > 2 && o == 1)) return 1;
        if ((kr - pr > 1 && kr < dr && ad >= ak) || (ak <= 2 && kr - pr > 2 && df != pf && kr - dr <= 1)) return 1;
        if ((kr >= pr && dr - pr > 4 && ad > 2 && ad - ak >= -1 && d == 3) || (ad - ak >= -1 && pr == 2 && dr == 8))
            return 1;
    }
    if (ad >= 2 && dr == d && KD(kf, kr, df < pf ? df + 1 : df - 1, dr + 2) <= 1) return 1;
    if (dr == pr && df - pf == -2 && KD(kf, kr, pf + 2, pr - 1) <= 1) return 1;
    if (pf >= 3 && dr == pr && df == pf + 2 && KD(kf, kr, pf - 2, pr - 1) <= 1) return 1;
    return 0;
}

int KpkLookAhead(int pf, int pr, int kf, int kr, int df, int dr) {
    static const int kSteps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    bool tried = false;
    for (const auto& step : kSteps) {
        int nf = df + step[0], nr = dr + step[1];
        if (nf < 1 || nf > 8 || nr < 1 || nr > 8) continue;
        if (KD(nf, nr, kf, kr) <= 1) continue;
        // Taking the pawn draws. The test must follow the one for the strong king's neighbourhood,
        // or a protected pawn would count as lost.
        if (nf == pf && nr == pr) return 0;
        if (nr == pr + 1 && (nf == pf - 1 || nf == pf + 1)) continue;
        if (!KpkRules(pf, pr, kf, kr, nf, nr)) return 0;
        tried = true;
    }
    // With no legal step the result is a draw, as for pawn (1,7), strong king (1,6) and weak king
    // (1,8).
    return tried ? 1 : 0;
}

int KpkEval(int strongSide, int strongKing, int weakKing, int pawn, int blackToMove) {
    auto file = [](int sq) { return sq % 10; };
    auto rank = [](int sq) { return sq / 10 - 1; };
    int pf = file(pawn), pr = rank(pawn), kf = file(strongKing), kr = rank(strongKing), df = file(weakKing),
        dr = rank(weakKing);
    if (strongSide == 1) {
        pr = 9 - pr;
        kr = 9 - kr;
        dr = 9 - dr;
    }
    if (pf >= 5) {
        pf = 9 - pf;
        kf = 9 - kf;
        df = 9 - df;
    }
    const bool strongToMove = (strongSide == 1) == (blackToMove != 0);
    // The weak side made the last move here, so a win for the strong side is negative. A black
    // pawn on square 45 becomes file 4, rank 6, worth -800 when won.
    if (strongToMove) return KpkRules(pf, pr, kf, kr, df, dr) ? -(500 + 50 * pr) : 0;
    return KpkLookAhead(pf, pr, kf, kr, df, dr) ? 500 + 50 * pr : 0;
}
