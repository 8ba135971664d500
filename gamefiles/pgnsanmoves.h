#pragma once
// The reader's own path for the move tokens of nearly every game: plain
// algebraic notation (Nf3, exd5, Nbd7, e8=Q+) resolved by looking outward
// from the target square on the engine board, without a move list. Tokens
// of any other form are left to the full matcher.
#include <cstdint>
#include <string_view>

#include "motlib/coup.h"
#include "motlib/moteur.h"

struct PlainSan {
    int kind = 0;      // 1 pawn .. 6 king
    int to = 0;        // engine square
    int fromFile = -1; // 0..7 when the token names it
    int promotion = 0; // 2 knight .. 5 queen, 0 none
    bool pawnStep = false; // a pawn's two-character token ("e4"), which the coordinate form reads
};

namespace pgnsan {
struct LetterKinds {
    uint8_t of[256] = {};
    constexpr LetterKinds() {
        of[static_cast<unsigned char>('N')] = CAVALIER;
        of[static_cast<unsigned char>('B')] = FOU;
        of[static_cast<unsigned char>('R')] = TOUR;
        of[static_cast<unsigned char>('Q')] = DAME;
        of[static_cast<unsigned char>('K')] = ROI;
    }
};
inline constexpr LetterKinds kLetterKinds;
// The kind of man of a piece letter, 0 for any other byte.
inline int kindOfLetter(char c) { return kLetterKinds.of[static_cast<unsigned char>(c)]; }
} // namespace pgnsan

// Whether t is a plain token that the full matcher reads by its squares
// alone, and so to the same move: piece letter, from file, "x", target,
// "=" and promotion letter, then check and mate marks only. Inline: the
// reader asks it of nearly every token, and its answer is best kept in registers.
inline bool ReadPlainSan(std::string_view t, PlainSan& san) {
    const char* s = t.data();
    const size_t n = t.size();
    auto fileOf = [](char c) { return static_cast<unsigned>(c - 'a'); };
    auto rankOf = [](char c) { return static_cast<unsigned>(c - '1'); };
    // The commonest forms first: a pawn's step ("e4") and a man's move ("Nf3").
    if (n == 2 && fileOf(s[0]) < 8 && rankOf(s[1]) < 8) {
        san = PlainSan{PION, Case(s[0] - 'a', s[1] - '1'), -1, 0, true};
        return true;
    }
    if (n == 3) {
        const int man = pgnsan::kindOfLetter(s[0]);
        if (man && fileOf(s[1]) < 8 && rankOf(s[2]) < 8) {
            san = PlainSan{man, Case(s[1] - 'a', s[2] - '1'), -1, 0, false};
            return true;
        }
    }
    // Then a capture, "Nxe5" or "exd5".
    if (n == 4 && s[1] == 'x' && fileOf(s[2]) < 8 && rankOf(s[3]) < 8) {
        const int man = pgnsan::kindOfLetter(s[0]);
        if (man || fileOf(s[0]) < 8) {
            san = PlainSan{man ? man : PION, Case(s[2] - 'a', s[3] - '1'), man ? -1 : s[0] - 'a', 0, false};
            return true;
        }
    }
    size_t i = 0;
    int kind = n ? pgnsan::kindOfLetter(s[0]) : 0;
    if (kind) i = 1;
    else kind = PION;
    int fromFile = -1;
    // A from file, before another file or an "x"; then the target.
    if (i + 2 > n) return false;
    if (fileOf(s[i]) < 8) {
        if (fileOf(s[i + 1]) < 8) fromFile = s[i] - 'a', i += 1;
        else if (s[i + 1] == 'x') fromFile = s[i] - 'a', i += 2;
    } else if (s[i] == 'x') {
        ++i;
    }
    if (i + 2 > n || fileOf(s[i]) >= 8 || rankOf(s[i + 1]) >= 8) return false;
    const int to = Case(s[i] - 'a', s[i + 1] - '1');
    i += 2;
    int promotion = 0;
    if (i < n && s[i] == '=') {
        promotion = i + 1 < n ? pgnsan::kindOfLetter(s[i + 1]) : 0;
        if (kind != PION || !promotion || promotion == ROI) return false;
        i += 2;
    }
    for (; i < n; ++i)
        if (s[i] != '+' && s[i] != '#') return false;
    san.kind = kind;
    san.to = to;
    san.fromFile = fromFile;
    san.promotion = promotion;
    san.pawnStep = n == 2 && kind == PION;
    return true;
}

// Whether t is a castling in the letters the writer uses ("O-O", "O-O-O"),
// then check and mate marks only; queenSide tells which.
inline bool ReadCastlingSan(std::string_view t, bool& queenSide) {
    if (t.size() < 3 || t.compare(0, 3, "O-O") != 0) return false;
    size_t i = 3;
    queenSide = t.size() >= 5 && t[3] == '-' && t[4] == 'O';
    if (queenSide) i = 5;
    for (; i < t.size(); ++i)
        if (t[i] != '+' && t[i] != '#') return false;
    return true;
}

// The castling of the side to move on one side, when it is legal, as the
// record GenereCoupsVers lists into out: 1, else 0. The check vectors must
// be those of the position.
int LegalCastling(bool queenSide, Coup* out);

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
int PickPlainSanAmong(const PlainSan& san, const Coup* moves, int count);
// The same, told here for most tokens: one candidate, no file and no promotion named.
inline int PickPlainSan(const PlainSan& san, const Coup* moves, int count) {
    if (count == 1 && san.fromFile < 0 && !san.promotion) return moves[0].flags & COUP_PROMOTION ? -1 : 0;
    return PickPlainSanAmong(san, moves, count);
}
