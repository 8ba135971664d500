/*
 * Solves king and pawn against king by working back from promotion. The constructor marks illegal
 * positions, then sweeps the table repeatedly, turning an undecided position into a win once the
 * positions one move later prove it, until a sweep adds nothing. What is still undecided then is a
 * draw. Index gives the cell both for building and for Legal and Won, which only read the finished
 * table.
 */
#include "kpkbitbase.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint8_t kUnknown = 0, kWin = 1, kIllegal = 2;

int Dist(int f1, int r1, int f2, int r2) { return std::max(std::abs(f1 - f2), std::abs(r1 - r2)); }
bool OnBoard(int f, int r) { return f >= 1 && f <= 8 && r >= 1 && r <= 8; }
bool PawnAttacks(int pf, int pr, int f, int r) { return r == pr + 1 && std::abs(f - pf) == 1; }

} // namespace

// Arguments must be 1..8, as nothing is checked here. Pawn a2, kings a1 and a3, white to move: 1,
// then 64, then 4098, then 8197.
int KpkBitbase::Index(int pf, int pr, int kf, int kr, int df, int dr, bool whiteToMove) {
    int i = (pf - 1) * 8 + (pr - 1);
    i = i * 64 + (kf - 1) * 8 + (kr - 1);
    i = i * 64 + (df - 1) * 8 + (dr - 1);
    return i * 2 + (whiteToMove ? 1 : 0);
}

bool KpkBitbase::Legal(int pf, int pr, int kf, int kr, int df, int dr, bool whiteToMove) const {
    return result_[Index(pf, pr, kf, kr, df, dr, whiteToMove)] != kIllegal;
}

bool KpkBitbase::Won(int pf, int pr, int kf, int kr, int df, int dr, bool whiteToMove) const {
    return result_[Index(pf, pr, kf, kr, df, dr, whiteToMove)] == kWin;
}

KpkBitbase::KpkBitbase() : result_(8 * 8 * 64 * 64 * 2, kUnknown) {
    static const int kKing[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    auto each = [&](auto fn) {
        for (int pf = 1; pf <= 8; ++pf)
            for (int pr = 2; pr <= 7; ++pr)
                for (int kf = 1; kf <= 8; ++kf)
                    for (int kr = 1; kr <= 8; ++kr)
                        for (int df = 1; df <= 8; ++df)
                            for (int dr = 1; dr <= 8; ++dr)
                                for (int w = 0; w < 2; ++w) fn(pf, pr, kf, kr, df, dr, w == 1);
    };
    // Starting from illegal keeps the cells for pawn ranks 1 and 8 out of play, since the loops
    // below visit ranks 2..7 only.
    for (int i = 0; i < static_cast<int>(result_.size()); ++i) result_[i] = kIllegal;
    each([&](int pf, int pr, int kf, int kr, int df, int dr, bool w) {
        bool clash = (kf == pf && kr == pr) || (df == pf && dr == pr) || (kf == df && kr == dr);
        bool apart = Dist(kf, kr, df, dr) > 1;
        bool blackInCheck = PawnAttacks(pf, pr, df, dr);
        if (!clash && apart && !(w && blackInCheck)) result_[Index(pf, pr, kf, kr, df, dr, w)] = kUnknown;
    });
    bool changed = true;
    // A cell only ever goes from unknown to win, so the loop must end. A win written during a
    // sweep may be used later in the same sweep, because it is already proven.
    while (changed) {
        changed = false;
        each([&](int pf, int pr, int kf, int kr, int df, int dr, bool w) {
            uint8_t& cell = result_[Index(pf, pr, kf, kr, df, dr, w)];
            if (cell != kUnknown) return;
            bool win = false;
            if (w) {
                // King moves.
                for (auto& s : kKing) {
                    int nf = kf + s[0], nr = kr + s[1];
                    if (!OnBoard(nf, nr) || (nf == pf && nr == pr) || Dist(nf, nr, df, dr) <= 1) continue;
                    if (result_[Index(pf, pr, nf, nr, df, dr, false)] == kWin) win = true;
                }
                // Pawn pushes; a promotion wins when the queen survives and does not stalemate trivially.
                int ahead = pr + 1;
                bool free1 = !(pf == kf && ahead == kr) && !(pf == df && ahead == dr);
                if (free1) {
                    if (ahead == 8) {
                        // The push fails only when the black king touches the queening square and
                        // the white king does not. Pawn e7, black king d8, white king a1: no win
                        // by this move.
                        if (Dist(df, dr, pf, 8) > 1 || Dist(kf, kr, pf, 8) == 1) win = true;
                    } else if (result_[Index(pf, ahead, kf, kr, df, dr, false)] == kWin) {
                        win = true;
                    }
                    bool free2 = pr == 2 && !(pf == kf && 4 == kr) && !(pf == df && 4 == dr);
                    if (free2 && result_[Index(pf, 4, kf, kr, df, dr, false)] == kWin) win = true;
                }
            } else {
                bool any = false, all = true;
                for (auto& s : kKing) {
                    int nf = df + s[0], nr = dr + s[1];
                    if (!OnBoard(nf, nr) || Dist(nf, nr, kf, kr) <= 1 || PawnAttacks(pf, pr, nf, nr)) continue;
                    any = true;
                    if (nf == pf && nr == pr) {
                        all = false; // the pawn is taken (it is undefended, else the step was refused above)
                        continue;
                    }
                    if (result_[Index(pf, pr, kf, kr, nf, nr, true)] != kWin) all = false;
                }
                // Without a legal step the position is not won. Pawn a7, kings b6 and a8: a7 and
                // b7 touch the white king, the pawn covers b8, so any stays false.
                win = any && all;
            }
            if (win) {
                cell = kWin;
                changed = true;
            }
        });
    }
}
