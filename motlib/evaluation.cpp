/*
 * Scores a position for the side that has just moved, starting from the running score it is
 * handed. Evaluation tries the narrow endgames first: a bare king, a decisive pawn race or a drawn
 * rook ending returns before the later terms are added. Otherwise it sums white-view terms, turns
 * them to the mover's view and adds the running score. The terms read the search board, piece
 * lists, kind masks and attack maps, so these must match the position before the call. The last
 * pawn score and the positional term stay in globals between calls.
 */
#include "motlib/evaluation.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "motlib/endgamerules.h"
#include "motlib/kpk.h"
#include "motlib/lonekingtable.h"
#include "motlib/mobility.h"
#include "motlib/moteur.h"
#include "motlib/pawnhash.h"
#include "motlib/pawnstructure.h"
#include "motlib/roottables.h"
#include "motlib/rookpawnending.h"
#include "motlib/searchboard.h"
#include "motlib/searchstate.h"
#include "motlib/searchtables.h"

// The second table is the first with its ranks reversed. High values lie in the corners of the
// bishop's colour: 620 on a1 and h8 in table 0, against 200 in the centre and 240 in the wrong
// corners.
const int BishopKnightMateTable[2][8][8] = {
    {
        {240, 260, 320, 380, 440, 500, 560, 620},
        {260, 230, 280, 340, 400, 460, 520, 560},
        {320, 280, 220, 260, 280, 320, 460, 500},
        {380, 340, 260, 200, 200, 280, 400, 440},
        {440, 400, 280, 200, 200, 260, 340, 380},
        {500, 460, 320, 280, 260, 220, 280, 320},
        {560, 520, 460, 400, 340, 280, 230, 260},
        {620, 560, 500, 440, 380, 320, 260, 240},
    },
    {
        {620, 560, 500, 440, 380, 320, 260, 240},
        {560, 520, 460, 400, 340, 280, 230, 260},
        {500, 460, 320, 280, 260, 220, 280, 320},
        {440, 400, 280, 200, 200, 260, 340, 380},
        {380, 340, 260, 200, 200, 280, 400, 440},
        {320, 280, 220, 260, 280, 320, 460, 500},
        {260, 230, 280, 340, 400, 460, 520, 560},
        {240, 260, 320, 380, 440, 500, 560, 620},
    },
};

namespace {

// Masks hold one bit per piece-list slot in their low 16 bits; anything above is ignored.
int Count(uint32_t mask) { return BitCount[mask & 0xFFFF]; }
int KingDistance(int a, int b) { return std::max(std::abs(a % 10 - b % 10), std::abs(a / 10 - b / 10)); }

// The square of the side's first man of a search kind, 0 when none.
int FirstOfKind(int side, uint32_t mask) {
    // The test for zero is needed because __builtin_ctz is undefined on 0.
    return mask & 0xFFFF ? PieceList[side][__builtin_ctz(mask & 0xFFFF)] : 0;
}

// Bare-king branch: the weak side has only its king. Returns the score from S's view,
// or sets `draw` when the position is a draw.
int BareKing(int S, int blackToMove, bool& draw) {
    // A unit count of 3 is a lone minor piece and 6 without pawns is two of them, which is why the
    // draws and the bishop-and-knight mate are picked out by units. Two bishops match no special
    // case and reach the general formula below.
    const KindMaskRecord& k = KindMask[S];
    const int strongKing = PieceList[S][0], bareKing = PieceList[1 - S][0];
    const int units = k.PieceUnits, pawns = k.PawnCount;
    if (pawns == 0) {
        if (units <= 3) return draw = true, 0;
        if (units == 6) {
            const int bishops = Count(k.Bishops);
            if (bishops == 0) return draw = true, 0;
            if (bishops == 1) {
                // Bishop-and-knight mate: drive the king to a corner of the bishop's colour.
                const int b = FirstOfKind(S, k.Bishops);
                // The digit sum of a square gives its colour: a1 is 21, sum 3, odd, so table 0; h1
                // is 28, sum 10, even, so table 1.
                const int table = (b / 10 + b % 10) % 2 == 1 ? 0 : 1;
                // Row 0 is rank 8, hence the reversed rank. A bare king on h8 (98) reads row 0,
                // column 7; with table 0 that gives 620 + 500, less the distance between the
                // kings.
                return BishopKnightMateTable[table][7 - (bareKing / 10 - 2)][bareKing % 10 - 1] + 500 -
                       KingDistance(strongKing, bareKing);
            }
        }
    }
    int e = 0;
    if (pawns > 0) {
        e = PawnsAgainstBareKing(S, blackToMove);
        if (units == 3) {
            // The rule answers 0 for a draw and 1 for nothing to add; any other value carries an
            // offset of 1, removed before it is added.
            const int r = MinorPieceRookPawnRule(S, blackToMove);
            if (r == 0) return draw = true, 0;
            if (r != 1) e += r - 1;
        }
    }
    // Drives the bare king to squares of low value and brings the strong king closer, each step
    // being worth 2. With pawns alone this is skipped and the pawn score stands by itself.
    if (units > 0) e += 500 + 128 * units - LoneKingValue(bareKing) - 2 * KingDistance(strongKing, bareKing);
    return e;
}

// One side's advanced passed pawns on a rank, that side's favour.
int AdvancedPawns(int side, int rank, bool sideMoved) {
    // Bit b of a rank byte stands for file 7 - b. A pawn counts only when the squares ahead of it
    // up to promotion are empty, which is one square on the seventh rank and two on the sixth.
    const int O = 1 - side, up = side == 0 ? 10 : -10;
    const uint8_t files = (side == 0 ? WhitePawnRanks : BlackPawnRanks)[rank];
    const bool seventh = rank == (side == 0 ? 6 : 1);
    const int king = PieceList[side][0];
    int sum = 0;
    for (uint32_t left = files; left; left &= left - 1) {
        const int b = __builtin_ctz(left);
        const int p = Case(7 - b, rank);
        if (SearchBoard[p + up] != 0 || (!seventh && SearchBoard[p + 2 * up] != 0)) continue;
        sum += seventh ? 40 : 20;
        const int penalty = seventh ? 30 : 20, pinPenalty = seventh ? 30 : 15;
        // Enemy sliders on the pawn: a rook behind it controls the squares ahead, a pin stops it.
        int extra = 0;
        bool pinned = false;
        const uint32_t sliders = static_cast<uint32_t>(AttackMap[O][p]) & KindMask[O].SliderMask;
        for (uint32_t left = sliders & 0xFFFF; left && !pinned; left &= left - 1) {
            const int slot = __builtin_ctz(left);
            const int sq = PieceList[O][slot];
            // A slider in the direction opposite to the advance stands behind the pawn, so it is
            // also counted in extra as an attacker of the squares ahead. A pin is found when king
            // to pawn and pawn to slider have the same step; the test against 0 stops two
            // unaligned results from matching.
            const int towards = StepTowards(p, sq);
            if (towards == -up) {
                sum -= penalty;
                ++extra;
            } else if (towards != 0 && towards == StepTowards(king, p)) {
                sum -= pinPenalty;
                pinned = true;
            }
        }
        // A pinned pawn keeps its base value and penalties but earns nothing for advancing: on the
        // seventh rank, with one pinning slider, 40 - 30 = 10.
        if (pinned) continue;
        auto enemyCount = [&](int sq) { return Count(static_cast<uint32_t>(AttackMap[O][sq])) + extra; };
        auto ownCount = [&](int sq) { return Count(static_cast<uint32_t>(AttackMap[side][sq])); };
        const int front = p + up;
        if (seventh) {
            const bool attacked = AttackMap[O][front] != 0;
            if (attacked) sum -= 35;
            // Equal numbers are enough to hold the square. An attacked but held seventh-rank pawn
            // of the side that moved makes 40 - 35 + 50 + 75 = 130 when no slider bears on it.
            if (enemyCount(front) > ownCount(front)) continue;
            sum += 50;
            sum += attacked ? (sideMoved ? 75 : 37) : (sideMoved ? 200 : 100);
        } else {
            // The sixth-rank pawn is judged one square at a time, so failing on the second square
            // still leaves the 15 for the first. A wholly free path makes 20 + 15 + 40 = 75.
            if (enemyCount(front) > ownCount(front)) continue;
            sum += 15;
            const int next = p + 2 * up;
            if (AttackMap[O][next] != 0) sum -= 20;
            if (enemyCount(next) > ownCount(next)) continue;
            sum += 40;
        }
    }
    return sum;
}

// By the difference of two board squares plus 77: whether they share a file.
constexpr auto SameFileTable = [] {
    // Squares run from 21 to 98, so differences span -77 to 77 and fit the 155 entries. A
    // difference of 0 stays false, as it is the same square.
    std::array<bool, 155> t{};
    for (int d = -70; d <= 70; d += 10) t[d + 77] = d != 0;
    return t;
}();

} // namespace

// Looks in the one-entry cache, then in the table, and computes only when both miss. The cache is
// refilled even when the table is switched off.
int32_t PawnHashProbe() {
    if (!OptStructurePions) return 0;
    if (PawnHashCacheValid && PawnHashCacheKey == PawnHashKey && PawnHashCacheCheck == PawnCheckWord)
        return PawnHashCacheScore;
    int32_t score;
    if (!PionsHashUtilise) {
        score = static_cast<int16_t>(ScorePawnStructure());
    } else {
        // The mask needs a power-of-two table size. Lookup and replacement must use the same three
        // places, or a stored entry would not be found again.
        const int i = PawnCheckWord & (kPawnHashEntries - 1);
        const int probes[3] = {i, (i + 1) % kPawnHashEntries, (i + 4) % kPawnHashEntries};
        PawnHashEntry* hit = nullptr;
        for (int p : probes) {
            PawnHashEntry& e = PawnHashTable[p];
            // An empty entry (use count -1) never matches, not even the keys 0 of a board without pawns.
            if (e.useCount >= 0 && e.key == PawnHashKey && e.check == PawnCheckWord) {
                hit = &e;
                break;
            }
        }
        if (hit) {
            ++hit->useCount;
            score = hit->score;
        } else {
            // The least used of the three candidates, the earliest on a tie, is replaced.
            score = static_cast<int16_t>(ScorePawnStructure());
            PawnHashEntry* victim = &PawnHashTable[probes[0]];
            for (int p : probes)
                if (PawnHashTable[p].useCount < victim->useCount) victim = &PawnHashTable[p];
            *victim = PawnHashEntry{PawnHashKey, PawnCheckWord, static_cast<int16_t>(score), 0};
        }
    }
    // All four cache fields are written together, as a hit trusts the score once both words match.
    PawnHashCacheValid = true;
    PawnHashCacheKey = PawnHashKey;
    PawnHashCacheCheck = PawnCheckWord;
    PawnHashCacheScore = score;
    return score;
}

// The two bonuses exclude each other, since rooks on one rank are less than 10 apart. The most a
// side can get is 40 + 50 = 90 on the seventh rank, or 10 + 8 + 4 = 22 on an open file.
int32_t RookPairTerm(int side) {
    uint32_t rooks = KindMask[side].Rooks & 0xFFFF;
    if ((rooks & (rooks - 1)) == 0) return 0;  // fewer than two
    // The first two rooks by slot.
    const int a = PieceList[side][__builtin_ctz(rooks)];
    rooks &= rooks - 1;
    const int b = PieceList[side][__builtin_ctz(rooks)];
    int sum = 0;
    // Both on the seventh rank: squares 81 to 88 for white, 31 to 38 for black.
    const int seventhFirst = side == 0 ? 81 : 31;
    // The unsigned cast turns a square below the range into a huge number, so one comparison
    // checks both ends.
    if (static_cast<unsigned>(a - seventhFirst) < 8u && static_cast<unsigned>(b - seventhFirst) < 8u) {
        const uint8_t* enemyRanks = side == 0 ? BlackPawnRanks : WhitePawnRanks;
        const int enemyKing = PieceList[1 - side][0];
        if (enemyRanks[side == 0 ? 6 : 1] != 0) sum += 40;
        if (side == 0 ? enemyKing >= 81 : enemyKing <= 38) sum += 50;
    }
    // On one file: squares a multiple of 10 apart.
    if (SameFileTable[a - b + 77]) {
        const int file = a % 10 - 1;
        const uint8_t* ownFiles = side == 0 ? WhiteFilePawns : BlackFilePawns;
        const uint8_t* enemyFiles = side == 0 ? BlackFilePawns : WhiteFilePawns;
        sum += 10;
        if (ownFiles[file] == 0) {
            sum += 8;
            if (enemyFiles[file] == 0) sum += 4;
        }
    }
    return sum;
}

int32_t BlockedCPawnTerm(int side) {
    if (BlockedCPawnPenalty[side] == 0) return 0;
    const int32_t colour = side == 0 ? kSearchWhite : kSearchBlack;
    const int blocker = Case(2, side == 0 ? 2 : 5), pawn = Case(2, side == 0 ? 1 : 6);
    const int32_t code = SearchBoard[blocker];
    // For White this is a piece on c3 with a white pawn still on c2; for Black, c6 and c7. A code
    // of 0 or less is no man and must be ruled out before the colour is read.
    if (code > 0 && SearchColour(code) == colour && (code & ~kSearchSides) != SK_PAWN && SearchBoard[pawn] == (colour | SK_PAWN))
        return BlockedCPawnPenalty[side];
    return 0;
}

int32_t AdvancedPawnTerm(bool whiteMoved) {
    // A rank without pawns scores nothing; most positions have none this far up.
    auto on = [](int side, int rank, bool moved) {
        return (side == 0 ? WhitePawnRanks : BlackPawnRanks)[rank] ? AdvancedPawns(side, rank, moved) : 0;
    };
    int sum = 0;
    // A side's pawns count only while the enemy has pieces; in Evaluation, a pieceless enemy has
    // already gone through the bare-king or pawn-race step.
    if (KindMask[1].PieceUnits > 0) sum += on(0, 5, whiteMoved) + on(0, 6, whiteMoved);
    if (KindMask[0].PieceUnits > 0) sum -= on(1, 2, !whiteMoved) + on(1, 1, !whiteMoved);
    return sum;
}

int32_t Evaluation(int32_t mover, int32_t s, int ply) {
    const int M = SearchSideIndex(mover);
    const int blackToMove = M == 0 ? 1 : 0;
    auto view = [M](int whiteScore) { return M == 0 ? whiteScore : -whiteScore; };
    const int32_t draw = -DrawScore(ply);
    const KindMaskRecord& w = KindMask[0];
    const KindMaskRecord& b = KindMask[1];
    const int wp = w.PawnCount, bp = b.PawnCount, wu = w.PieceUnits, bu = b.PieceUnits;

    int strong = -1;
    bool skipToPassedPawns = false;
    // 1. Lone minor pieces without pawns.
    if (wp == 0) {
        // Two bare kings also set strong to 1, and BareKing then reports the draw because the
        // units are at most 3.
        if (wu == 0)
            strong = 1;
        else if (wu <= 3 && bp > 0)
            s += view(-240);
    }
    if (strong < 0 && bp == 0) {
        if (bu > 3) {
            skipToPassedPawns = true;
        } else {
            if (wp > 0) s += view(240);
            if (bu == 0) strong = 0;
        }
    }
    // 3 and 4. A bare king.
    if (strong >= 0) {
        const int S = strong;
        // The bare-king results replace the running score instead of adding to it, so any 240
        // added above is dropped here.
        if (KindMask[S].PawnCount == 1 && KindMask[S].PieceUnits == 0) {
            const int pawn = FirstOfKind(S, KindMask[S].Pawns);
            const int r = KpkEval(S, PieceList[S][0], PieceList[1 - S][0], pawn, blackToMove);
            return r != 0 ? r : draw;
        }
        bool isDraw = false;
        const int e = BareKing(S, blackToMove, isDraw);
        if (isDraw) return draw;
        return M == S ? e : -e;
    }
    // 2. Pawn endings.
    if (!skipToPassedPawns && bp > 0 && (wu == 0 || bu == 0)) {
        const int r = view(PawnRace(wu, bu, blackToMove));
        // A race worth 200 or more to either side settles the score; a smaller one is only another
        // term.
        if (r >= 200 || r <= -200) return r + s;
        s += r;
    }
    // 5. Advanced passed pawns.
    s += view(AdvancedPawnTerm(M == 0));
    // 6. Rook against a minor piece.
    if (wp > 0 && wu == 5 && bu == 3)
        s += view(35);
    else if (bp > 0 && bu == 5 && wu == 3)
        s += view(-35);
    // 7. Terms summed from white's view. Mobility and king safety are refreshed at
    // full-width and first-level quiescence nodes.
    if (ply >= 0 && ply < kSearchPlies && NodeDepth[ply] >= 0) PositionalTerm = Mobility() + KingSafety();
    int e = PawnHashProbe();
    e += RookPairTerm(0) - RookPairTerm(1);
    if (Count(w.Bishops) >= 2) e += BishopPairBonus;
    if (Count(b.Bishops) >= 2) e -= BishopPairBonus;
    e += BlockedCPawnTerm(1) - BlockedCPawnTerm(0);
    if (wu == 5 && bu == 5) {
        // Here 0 means a draw, not an absent term, so it must be tested before adding.
        const int r = RookPawnEndingTerm(wp, bp, blackToMove);
        if (r == 0) return draw;
        e += r;
    }
    // Where the node did not refresh it, this is the value left by an earlier node.
    e += PositionalTerm;
    // 8. The mover's view, made even.
    int32_t result = view(e) - 5 + s;
    // An odd result goes up by one: 7 becomes 8 and -7 becomes -6. The test is against 0 because
    // the remainder of a negative odd number is -1.
    if (result % 2 != 0) result += 1;
    return result;
}
