#pragma once
// The reader's own path for the move tokens of nearly every game: plain
// algebraic notation (Nf3, exd5, Nbd7, e8=Q+) resolved by looking outward
// from the target square on the engine board, without a move list. Tokens
// of any other form are left to the full matcher.
#include <string_view>

#include "motlib/coup.h"

struct PlainSan {
    int kind = 0;      // 1 pawn .. 6 king
    int to = 0;        // engine square
    int fromFile = -1; // 0..7 when the token names it
    int promotion = 0; // 2 knight .. 5 queen, 0 none
    bool pawnStep = false; // a pawn's two-character token ("e4"), which the coordinate form reads
};

// Whether t is a plain token that the full matcher reads by its squares
// alone, and so to the same move: piece letter, from file, "x", target,
// "=" and promotion letter, then check and mate marks only.
bool ReadPlainSan(std::string_view t, PlainSan& san);

// The legal moves of the side to move of one kind of man onto one square,
// the same records GenereCoupsVers lists (castling left out), into out,
// which holds 32; the check vectors must be those of the position. -1 for
// the en-passant square, which is left to the engine's lists.
int LegalMovesOnto(int to, int kind, Coup* out);

// Whether the side other than side attacks the square, as CaseAttaquee
// tells, by the other side's list of men and the ray table: a few men to
// look at where the engine walks eight lines out from the square.
bool SquareAttacked(int square, int side);

// The one candidate of moves[0, count) that the token names, -1 for none
// or more than one.
int PickPlainSan(const PlainSan& san, const Coup* moves, int count);
// The same for more than one candidate or a token that narrows them.
int PickPlainSanAmong(const PlainSan& san, const Coup* moves, int count);

// Most tokens have one candidate and name no file and no promotion: told here.
inline int PickPlainSan(const PlainSan& san, const Coup* moves, int count) {
    if (count == 1 && san.fromFile < 0 && !san.promotion) return moves[0].flags & COUP_PROMOTION ? -1 : 0;
    return PickPlainSanAmong(san, moves, count);
}
