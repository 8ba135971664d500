#include "motlib/searchperft.h"

#include "motlib/hashkeys.h"
#include "motlib/moteur.h"
#include "motlib/processorfeatures.h"
#include "motlib/searchboard.h"
#include "motlib/searchmovegen.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

uint64_t perftNode(int ply, int32_t side, int depth);

// Makes, counts and takes back one generated move (every promotion piece).
uint64_t countMove(int ply, int32_t side, int depth, const SearchMove& move) {
    uint64_t n = 0;
    int32_t flags = move.flags;
    for (;;) {
        const int32_t score = MakeSearchMove(ply, side, move.from, move.to, flags);
        if (MoverKingAttacked(side)) {
            UnmakeSearchMove(ply, side, move.from, move.to);
            return n;
        }
        KeyStack[ply + 1] = KeyPair{HashIndexKey, HashCheckKey};
        PlyScore[ply + 1] = score;
        CurrentLineFrom[ply + 1] = move.from;
        CurrentLineTo[ply + 1] = move.to;
        n += depth <= 1 ? 1 : perftNode(ply + 1, side ^ kSearchSides, depth - 1);
        flags = UnmakeSearchMove(ply, side, move.from, move.to);
        if (!(flags & kFlagPromotion) || (flags = NextPromotionFlags(flags)) < 0) return n;
    }
}

// Runs one stage; moves onto the skipped square were already produced.
uint64_t runStage(int ply, int32_t side, int depth, SearchStage stage, int32_t target2, int32_t skip2) {
    uint64_t n = 0;
    SearchMove m;
    BeginStage(ply, stage, side, target2);
    while (NextStageMove(ply, side, m))
        if (m.to != skip2) n += countMove(ply, side, depth, m);
    return n;
}

uint64_t perftNode(int ply, int32_t side, int depth) {
    if (depth <= 1) return CountLastPly(ply, side);
    const int si = SearchSideIndex(side);
    const uint32_t checkers = static_cast<uint32_t>(AttackMap[si ^ 1][PieceList[si][0]]) & 0xFFFF;
    if (!checkers) {
        const int32_t previous = CurrentLineTo[ply];
        return runStage(ply, side, depth, SearchStage::Recapture, previous, -1) +
               runStage(ply, side, depth, SearchStage::Capture, 0, previous) +
               runStage(ply, side, depth, SearchStage::Quiet, 0, previous);
    }
    if (checkers & (checkers - 1)) return runStage(ply, side, depth, SearchStage::KingStep, 0, -1);
    const int32_t checker = PieceList[si ^ 1][__builtin_ctz(checkers)] * 2;
    return runStage(ply, side, depth, SearchStage::Recapture, checker, -1) +
           runStage(ply, side, depth, SearchStage::EnPassant, 0, -1) +
           runStage(ply, side, depth, SearchStage::Interposition, checker, checker) +
           runStage(ply, side, depth, SearchStage::KingStep, 0, checker);
}

// Leaves of the men in mask moving onto square t: pushes onto an empty square,
// captures onto a man of the other side; pawns to the last rank four times.
[[gnu::always_inline]] inline uint64_t menOnto(int si, int t, uint32_t mask) {
    const uint32_t pawns = KindMask[si].Pawns;
    const uint32_t pawnMovers = SearchBoard[t] == 0 ? (static_cast<uint32_t>(PawnPushMap[t][si]) << 8) & mask
                                                    : static_cast<uint32_t>(AttackMap[si][t]) & mask & pawns;
    const uint32_t pieces = static_cast<uint32_t>(AttackMap[si][t]) & mask & ~pawns;
    return __builtin_popcount(pieces) + __builtin_popcount(pawnMovers) * (IsLastRank(t) ? 4 : 1);
}

typedef int32_t CodeLanes __attribute__((vector_size(32)));
typedef uint16_t MaskLanes __attribute__((vector_size(16)));
typedef int16_t SignedMaskLanes __attribute__((vector_size(16)));

// Bits set over eight lanes.
[[gnu::always_inline]] inline int laneBits(MaskLanes lanes) {
    uint64_t words[2];
    __builtin_memcpy(words, &lanes, sizeof words);
    return __builtin_popcountll(words[0]) + __builtin_popcountll(words[1]);
}

// menOnto over every square, a rank's eight squares at once without a branch
// on what stands there: empty and enemy squares alone share no bit with the side.
[[gnu::always_inline]] inline uint64_t menOntoBoard(int si, int32_t side, uint32_t mask) {
    const MaskLanes pieces = MaskLanes{} + static_cast<uint16_t>(mask & ~KindMask[si].Pawns);
    const MaskLanes pawns = MaskLanes{} + static_cast<uint16_t>(mask & KindMask[si].Pawns);
    uint64_t n = 0;
    for (int rank = 0; rank < 8; ++rank) {
        const int q = 21 + 10 * rank;
        MaskLanes attacks, pushes, open, empty;
        __builtin_memcpy(&attacks, &AttackMap[si][q], sizeof attacks);
        __builtin_memcpy(&pushes, &PawnPushMap[q][0], sizeof pushes);  // white's byte low, black's high
        pushes = si == 0 ? pushes << 8 : pushes & 0xFF00;
#ifdef __SSE2__
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&SearchBoard[q]));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&SearchBoard[q + 4]));
        const __m128i zero = _mm_setzero_si128();
        const __m128i colour = _mm_set1_epi32(side);
        open = (MaskLanes)_mm_packs_epi32(_mm_cmpeq_epi32(_mm_and_si128(low, colour), zero),
                                          _mm_cmpeq_epi32(_mm_and_si128(high, colour), zero));
        empty = (MaskLanes)_mm_packs_epi32(_mm_cmpeq_epi32(low, zero), _mm_cmpeq_epi32(high, zero));
#else
        CodeLanes codes;
        __builtin_memcpy(&codes, &SearchBoard[q], sizeof codes);
        open = reinterpret_cast<MaskLanes>(__builtin_convertvector((codes & side) == 0, SignedMaskLanes));
        empty = reinterpret_cast<MaskLanes>(__builtin_convertvector(codes == 0, SignedMaskLanes));
#endif
        const MaskLanes pieceMovers = attacks & pieces & open;
        const MaskLanes pawnMovers = ((pushes & empty) | (attacks & ~empty)) & pawns & open;
        // Slot bits of pieces and pawns never meet, so one count takes both, but where pawns promote.
        n += rank == 0 || rank == 7 ? laneBits(pieceMovers) + 4 * laneBits(pawnMovers) : laneBits(pieceMovers | pawnMovers);
    }
    return n;
}

// Legal steps of the king, castling left out.
[[gnu::always_inline]] inline uint64_t kingSteps(int32_t side, int king) {
    static constexpr int kSteps[8] = {-1, 1, -10, 10, -9, 9, -11, 11};
    uint64_t n = 0;
    for (int step : kSteps) {
        const int32_t code = SearchBoard[king + step];
        if (code >= 0 && (code == 0 || SearchColour(code) != side) && !KingMoveIllegal(side, king, king + step)) ++n;
    }
    return n;
}

// Castling as the generator gives it (the king not in check, tested by the
// caller), onto a square the other side does not attack.
uint64_t castlings(int32_t side) {
    const int si = SearchSideIndex(side);
    uint64_t n = 0;
    for (bool kingSide : {true, false})
        n += CastlingOpen(si, kingSide) && !SquareAttackedTest(side, PieceList[si][0] + (kingSide ? 2 : -2));
    return n;
}

// En passant, made and tested: it can uncover a rank or diagonal on the king.
uint64_t enPassants(int ply, int32_t side) {
    if (PlyMoveFlags[ply - 1] != kFlagDoubleStep) return 0;
    const int from = CurrentLineFrom[ply] >> 1;
    const int to = CurrentLineTo[ply] >> 1;
    uint64_t n = 0;
    for (int pawn : {to - 1, to + 1})
        if (SearchBoard[pawn] == side + SK_PAWN) n += countMove(ply, side, 1, SearchMove{pawn * 2, from + to, kFlagEnPassant});
    return n;
}

// Moves of a pinned man: along its pin line only, between the king and the pinner included.
uint64_t pinnedMoves(int si, int slot, int step) {
    const int king = PieceList[si][0];
    const int from = PieceList[si][slot];
    const bool pawn = (KindMask[si].Pawns >> slot) & 1;
    uint64_t n = 0;
    for (int t = king + step;; t += step) {
        if (t == from) continue;
        const int32_t code = SearchBoard[t];
        if (code < 0) return n;
        const bool reaches = pawn && code == 0 ? (PawnPushMap[t][si] >> (slot - 8)) & 1 : (AttackMap[si][t] >> slot) & 1;
        if (reaches) n += pawn && IsLastRank(t) ? 4 : 1;
        if (code != 0) return n;
    }
}

}  // namespace

SearchPins FindSearchPins(int32_t side) {
    SearchPins pins;
    const int si = SearchSideIndex(side);
    const int o = si ^ 1;
    const int king = PieceList[si][0];
    for (uint32_t sliders = KindMask[o].SliderMask; sliders; sliders &= sliders - 1) {
        const int slider = PieceList[o][__builtin_ctz(sliders)];
        const int step = StepTowards(king, slider);
        const bool straight = step == 1 || step == -1 || step == 10 || step == -10;
        if (!step || !(SliderLineClass[SearchBoard[slider]] & (straight ? 1 : 2))) continue;
        // A false line across the board's edge meets an off-board square first.
        int sq = king + step;
        while (SearchBoard[sq] == 0) sq += step;
        if (sq == slider || SearchBoard[sq] < 0 || SearchColour(SearchBoard[sq]) != side) continue;
        int beyond = sq + step;
        while (SearchBoard[beyond] == 0) beyond += step;
        if (beyond != slider) continue;
        pins.slots |= 1u << SquareSlot[sq];
        pins.step[SquareSlot[sq]] = static_cast<int8_t>(step);
    }
    return pins;
}

namespace {

[[gnu::always_inline]] inline uint64_t countLastPly(int ply, int32_t side) {
    const int si = SearchSideIndex(side);
    const int king = PieceList[si][0];
    const uint32_t checkers = AttackMap[si ^ 1][king];
    uint64_t n = kingSteps(side, king);
    if (checkers & (checkers - 1)) return n;
    const SearchPins pins = FindSearchPins(side);
    // Neither the king nor a pinned man: a pinned man never ends a check.
    const uint32_t movers = 0xFFFEu & ~pins.slots;
    n += enPassants(ply, side);
    if (checkers) {
        const int checker = PieceList[si ^ 1][__builtin_ctz(checkers)];
        n += menOnto(si, checker, movers);
        const int step = StepTowards(king, checker);
        if (step && SliderLineClass[SearchBoard[checker]] != 0)
            for (int t = king + step; t != checker; t += step) n += menOnto(si, t, movers);
        return n;
    }
    n += menOntoBoard(si, side, movers);
    for (uint32_t pinned = pins.slots; pinned; pinned &= pinned - 1) {
        const int slot = __builtin_ctz(pinned);
        n += pinnedMoves(si, slot, pins.step[slot]);
    }
    return n + castlings(side);
}

// Compiled twice, with and without the processor's bit count, and chosen once at load.
[[gnu::target("popcnt")]] uint64_t countLastPlyWithBitCount(int ply, int32_t side) { return countLastPly(ply, side); }
uint64_t countLastPlyPlain(int ply, int32_t side) { return countLastPly(ply, side); }

uint64_t (*const lastPlyCountOfThisProcessor)(int, int32_t) =
    ProcessorHasBitCount() ? countLastPlyWithBitCount : countLastPlyPlain;

}  // namespace

uint64_t CountLastPly(int ply, int32_t side) { return lastPlyCountOfThisProcessor(ply, side); }

void BuildSearchRoot() {
    CalculeCles();
    BuildSearchBoard();
    // The move before the root, as the en-passant square tells it.
    const int ep = CaseEnPassant;
    const int ahead = Trait == 0 ? 10 : -10;
    PlyMoveFlags[-1] = ep ? kFlagDoubleStep : 0;
    CurrentLineFrom[0] = ep ? (ep + ahead) * 2 : kNoSquare2;
    CurrentLineTo[0] = ep ? (ep - ahead) * 2 : kNoSquare2;
}

uint64_t SearchPerft(int depth) {
    GenereCles();
    BuildSearchRoot();
    if (depth < 1 || depth > 36) return 0;
    return perftNode(0, Trait == 0 ? kSearchWhite : kSearchBlack, depth);
}
