// Validation of stored moves (hash move, killers, line hints) against the
// search board, and the check test of a move before it is made.
#include "motlib/searchmovegen.h"
#include "motlib/searchtables.h"

#include <cstdlib>

namespace {

// The squares strictly between a and b along their line are all empty.
bool pathClear(int a, int b) {
    const int step = StepTowards(a, b);
    if (step == 0) return false;
    for (int t = a + step; t != b; t += step)
        if (SearchBoard[t] != 0) return false;
    return true;
}

}  // namespace

int ValidateSearchMove(int ply, int32_t side, int32_t from2, int32_t to2, bool inCheck, int32_t& flags) {
    const int from = from2 >> 1;
    const int to = to2 >> 1;
    if (from2 < 0 || to2 < 0 || from >= 120 || to >= 120 || from == to) return kMoveInvalid;
    const int si = SearchSideIndex(side);
    const int32_t colour = si == 0 ? kSearchWhite : kSearchBlack;

    // 1. The target: empty or an enemy man.
    const int32_t target = SearchBoard[to];
    if (target == -1 || (target > 0 && SearchColour(target) == colour)) return kMoveInvalid;
    // 2. The mover: a man of the side.
    const int32_t mover = SearchBoard[from];
    if (mover <= 0 || SearchColour(mover) != colour) return kMoveInvalid;
    // 3. The difference must fit the mover's kind.
    const int d = from - to;
    const uint8_t m = PieceMoveClass[mover] & MoveDeltaTable[d];
    if ((m & 0x7F) == 0) return kMoveInvalid;
    flags = target > 0 ? target : 0;
    CaptureClass[ply] = target > 0 ? CaptureClassOf(target) : 0;
    const bool pawn = (mover & 15) == SK_PAWN;

    // 4. One-step moves.
    if (m & kDeltaNear) {
        if (!pawn) return target > 0 ? kMoveCaptureOrSpecial : kMoveQuiet;
        const bool diagonal = std::abs(d) == 9 || std::abs(d) == 11;
        if (target > 0) return diagonal ? kMoveCaptureOrSpecial : kMoveInvalid;
        if (!diagonal) {
            if (!IsLastRank(to)) return kMoveQuiet;
            flags = kFlagPromotion;
            return kMoveCaptureOrSpecial;
        }
        const int lastFrom = CurrentLineFrom[ply] >> 1;
        const int lastTo = CurrentLineTo[ply] >> 1;
        if (PlyMoveFlags[ply - 1] != kFlagDoubleStep || (lastFrom + lastTo) / 2 != to) return kMoveInvalid;
        flags = kFlagEnPassant;
        CaptureClass[ply] = 1;
        return kMoveQuiet;
    }
    // 5. Slider moves: the line between must be empty.
    if (m & (kDeltaRookLine | kDeltaBishopLine)) return pathClear(to, from) ? (target > 0 ? kMoveCaptureOrSpecial : kMoveQuiet) : kMoveInvalid;
    // 6. Two-step moves: a pawn's first double step exactly two ranks
    // forward onto an empty square, or castling exactly two files.
    if (target > 0) return kMoveInvalid;
    if (pawn) {
        const int ahead = si == 0 ? 10 : -10;
        const int initialRank = si == 0 ? 1 : 6;
        if (to - from != 2 * ahead || from / 10 - 2 != initialRank || SearchBoard[from + ahead] != 0) return kMoveInvalid;
        return kMoveQuiet;
    }
    const int home = si == 0 ? 25 : 95;
    if (inCheck || mover != colour + SK_KING || from != home || (d != 2 && d != -2)) return kMoveInvalid;
    const bool kingSide = to > from;
    const int corner = kingSide ? home + 3 : home - 4;
    if (SearchBoard[corner] != colour + SK_ROOK || !pathClear(home, corner)) return kMoveInvalid;
    if (AttackMap[si ^ 1][home + (kingSide ? 1 : -1)] != 0) return kMoveInvalid;
    flags = kFlagCastling;
    return kMoveQuiet;
}

bool GivesCheckMove(int ply, int32_t side, int32_t from2, int32_t to2, int32_t flags) {
    const int from = from2 >> 1;
    const int to = to2 >> 1;
    const int si = SearchSideIndex(side);
    const int32_t colour = si == 0 ? kSearchWhite : kSearchBlack;
    const int enemyKing = PieceList[si ^ 1][0];
    const int32_t mover = SearchBoard[from];
    const bool promotion = (flags & kFlagPromotion) != 0;

    // 1. Direct check from the to square.
    const int d = to - enemyKing;
    const uint8_t a = (promotion ? kPromotionMoveClass : PieceMoveClass[mover]) & MoveDeltaTable[d];
    if (a & kDeltaKnight) return true;
    if (!promotion && (mover & 15) == SK_PAWN && (a & (kDeltaWhitePawn | kDeltaBlackPawn)) &&
        (std::abs(d) == 9 || std::abs(d) == 11))
        return true;
    if ((a & (kDeltaRookLine | kDeltaBishopLine)) && pathClear(to, enemyKing)) return true;

    // 2. Discovered check: the first man behind the from square on the line
    // from the enemy king is one of the side's sliders of that line.
    const int step = StepTowards(enemyKing, from);
    if (step == 0) return false;
    int t = enemyKing + step;
    while (t != to && (t == from || SearchBoard[t] == 0)) t += step;
    if (t == to) return false;
    const int32_t behind = SearchBoard[t];
    const uint8_t lineType = (step == 1 || step == -1 || step == 10 || step == -10) ? 1 : 2;
    if (behind > 0 && SearchColour(behind) == colour && (SliderLineClass[behind] & lineType)) {
        CaptureClass[ply] = 10;
        return true;
    }
    return false;
}
