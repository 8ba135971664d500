#include "motlib/mobility.h"

#include <algorithm>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "motlib/moteur.h"
#include "motlib/processorfeatures.h"
#include "motlib/recherche.h"
#include "motlib/roottables.h"
#include "motlib/searchboard.h"
#include "motlib/searchtables.h"

int32_t PositionalTerm;

namespace {

// King-zone pressure 0..12 to centipawns.
constexpr int kKingAttackTable[13] = {0, 1, 2, 4, 8, 16, 24, 36, 56, 80, 108, 124, 140};
// Shelter count 0..26 to centipawns, by the total material T.
constexpr int kShelterLow[27] = {82, 76, 70, 64, 58, 52, 46, 40, 34, 28, 24, 20, 16, 12, 9, 6, 4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kShelterMid[27] = {116, 108, 100, 92, 84, 76, 70, 64, 58, 52, 44, 38, 32, 26,
                                 20,  15,  10,  6,  4,  2,  1,  0,  0,  0,  0,  0,  0};
constexpr int kShelterHigh[27] = {148, 140, 132, 124, 116, 108, 100, 92, 84, 76, 68, 60, 52, 44,
                                  36,  28,  20,  16,  12,  8,   4,   2,  1,  0,  0,  0,  0};
constexpr int kKingSteps[8] = {-1, 1, -10, 10, -9, 9, 11, -11};
constexpr int kNoAttacker = 128;

int Count(uint32_t mask) { return BitCount[mask & 0xFFFF]; }
int32_t Kind(int32_t code) { return code & ~kSearchSides; }

// Capture class of a search code: pawn 1, knight and bishop 3, rook 5, queen 9, king 20.
int ClassOf(int32_t code) {
    switch (Kind(code)) {
    case SK_PAWN: return 1;
    case SK_KNIGHT:
    case SK_BISHOP: return 3;
    case SK_ROOK:
    case SK_MOVED_ROOK: return 5;
    case SK_QUEEN: return 9;
    default: return 20;
    }
}

bool FitsLine(int32_t code, int step) {
    const bool orthogonal = std::abs(step) == 1 || std::abs(step) == 10;
    const int32_t k = Kind(code);
    return k == SK_QUEEN || (orthogonal ? k == SK_ROOK || k == SK_MOVED_ROOK : k == SK_BISHOP);
}

struct RiskCount {
    int n = 0;
    int classS = kNoAttacker, classO = kNoAttacker;
};

// Counts the fitting sliders in a row from `sq` outward along `step`.
void CountXRays(RiskCount& r, int sideS, int sq, int step) {
    for (int x = sq + step; SearchBoard[x] != -1; x += step) {
        const int32_t code = SearchBoard[x];
        if (code == 0) continue;
        if (!FitsLine(code, step)) return;
        r.n += SearchSideIndex(code) == sideS ? 1 : -1;
    }
}

void CountAttackers(RiskCount& r, int sideS, int attackerSide, uint32_t mask, int to) {
    for (uint32_t left = mask & 0xFFFF; left; left &= left - 1) {
        const int sq = PieceList[attackerSide][__builtin_ctz(left)];
        const int cls = ClassOf(SearchBoard[sq]);
        if (attackerSide == sideS)
            ++r.n, r.classS = cls;
        else
            --r.n, r.classO = cls;
        const int32_t kind = Kind(SearchBoard[sq]);
        if (kind != SK_KNIGHT && kind != SK_KING && kind != SK_MOVED_KING) {
            const int step = StepTowards(to, sq);
            if (step != 0) CountXRays(r, sideS, sq, step);
        }
    }
}


// Pressure term of one king zone, from the defender's attack map and the attacker's.
int KingZone(int defender, int& freeSquares) {
    const int attacker = 1 - defender, king = PieceList[defender][0];
    int p = 0;
    freeSquares = 0;
    for (int d : kKingSteps) {
        const int x = king + d;
        if (SearchBoard[x] == -1) continue;
        const uint32_t threats = static_cast<uint32_t>(AttackMap[attacker][x]);
        if (threats == 0) {
            if (SearchBoard[x] == 0) ++freeSquares;
            continue;
        }
        p += 2 * Count(threats) + Count(threats & KindMask[attacker].Pawns) -
             Count(static_cast<uint32_t>(AttackMap[defender][x]) & ~KindMask[defender].King);
    }
    return KingAttackValue(p);
}

} // namespace

int KingAttackValue(int pressure) {
    return kKingAttackTable[std::clamp(pressure, 0, 12)];
}

int ShelterValue(int total, int count) {
    count = std::clamp(count, 0, 26);
    return total >= 71 ? kShelterHigh[count] : total >= 54 ? kShelterMid[count] : kShelterLow[count];
}

namespace {

// The last count of each side with all that it reads: the pawns, the king's
// square and the man in front of the king. Siblings in the search mostly
// share them.
struct ShelterMemo {
    uint64_t whitePawns = 0, blackPawns = 0;
    int king = -1;
    int32_t front = 0;
    int count = 0;
};
ShelterMemo shelterMemo[2];

int shelterCount(int side);

}  // namespace

int ShelterCount(int side) {
    uint64_t white, black;
    __builtin_memcpy(&white, WhitePawnRanks, sizeof white);
    __builtin_memcpy(&black, BlackPawnRanks, sizeof black);
    const int K = PieceList[side][0];
    const int32_t front = SearchBoard[K + (side == 0 ? 10 : -10)];
    ShelterMemo& m = shelterMemo[side];
    if (m.king != K || m.front != front || m.whitePawns != white || m.blackPawns != black)
        m = ShelterMemo{white, black, K, front, shelterCount(side)};
    return m.count;
}

namespace {

// Own pawns in front of and beside the king, enemy pawns that close its files.
int shelterCount(int side) {
    const int K = PieceList[side][0];
    const int f = K % 10, up = side == 0 ? 10 : -10;
    const int32_t ownPawn = (side == 0 ? kSearchWhite : kSearchBlack) | SK_PAWN;
    const int32_t enemyPawn = (side == 0 ? kSearchBlack : kSearchWhite) | SK_PAWN;
    const bool homeRank = side == 0 ? K / 10 == 2 : K / 10 == 9;
    auto is = [](int sq, int32_t code) { return SearchBoard[sq] == code; };
    // Squares up-left and up-right in the side's direction, two ranks ahead the same.
    const int upLeft = up - 1, upRight = up + 1;
    int c = 0;
    bool skipSecond = false;
    if (is(K + up, enemyPawn)) c += 3;
    const int32_t front = SearchBoard[K + up];
    if (front > 0 && SearchColour(front) == SearchColour(ownPawn)) {
        c += 1;
        if (front == ownPawn) {
            c += 3;
            if (is(K + 2 * up, enemyPawn)) c -= 2;
            skipSecond = true;
        }
    }
    if (!skipSecond && is(K + 2 * up, ownPawn)) {
        c += 2;
        if (Kind(front) == SK_BISHOP && SearchColour(front) == SearchColour(ownPawn)) c += 1;
    }
    if (is(K + upLeft, ownPawn)) {
        c += 2;
        if (f > 5) c += 1 + (homeRank ? 1 : 0);
    } else if (is(K + 2 * up - 1, ownPawn) && f < 4) {
        c += 1;
    }
    if (is(K + upRight, ownPawn)) {
        c += 2;
        if (f < 6) c += 1 + (homeRank ? 1 : 0);
    } else if (is(K + 2 * up + 1, ownPawn) && f > 5) {
        c += 1;
    }
    if (is(K - 1, ownPawn)) c += 1 + (f > 5 ? 2 : 0);
    if (is(K + 1, ownPawn)) c += 1 + (f < 4 ? 2 : 0);
    const uint8_t* ownFiles = side == 0 ? WhiteFilePawns : BlackFilePawns;
    const uint8_t* enemyFiles = side == 0 ? BlackFilePawns : WhiteFilePawns;
    auto has = [](const uint8_t* files, int file) { return file >= 1 && file <= 8 && files[file - 1] != 0; };
    if (has(ownFiles, f)) c += 2;
    if (has(ownFiles, f - 1)) c += 1;
    if (has(ownFiles, f + 1)) c += 1;
    const int left = f == 1 ? 3 : f - 1, right = f == 8 ? 6 : f + 1;
    if (has(ownFiles, f) + has(ownFiles, left) + has(ownFiles, right) >= 2) c += 2;
    if (has(enemyFiles, f)) c += 2;
    if (has(enemyFiles, f - 1)) c += 1;
    if (has(enemyFiles, f + 1)) c += 1;
    if (is(K + upLeft, ownPawn) + is(K + up, ownPawn) + is(K + upRight, ownPawn) >= 2) c += 1;
    return c;
}

}  // namespace

namespace {

// A single instruction where the body is compiled for processors that have it.
[[gnu::always_inline]] inline int Bits16(uint32_t mask) { return __builtin_popcount(mask & 0xFFFF); }

// Eight squares of a rank at a time, one per lane.
typedef uint16_t Lanes16 __attribute__((vector_size(16)));
typedef int16_t SignedLanes16 __attribute__((vector_size(16)));
typedef int32_t Lanes32 __attribute__((vector_size(32)));

// All lanes 0xFFFF where the square is empty, else 0.
[[gnu::always_inline]] inline Lanes16 emptyLanes(int q) {
#ifdef __SSE2__
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&SearchBoard[q]));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&SearchBoard[q + 4]));
    const __m128i zero = _mm_setzero_si128();
    return (Lanes16)_mm_packs_epi32(_mm_cmpeq_epi32(a, zero), _mm_cmpeq_epi32(b, zero));
#else
    Lanes32 codes;
    __builtin_memcpy(&codes, &SearchBoard[q], sizeof codes);
    return reinterpret_cast<Lanes16>(__builtin_convertvector(codes == 0, SignedLanes16));
#endif
}

[[gnu::always_inline]] inline int Bits64(uint64_t x) { return __builtin_popcountll(x); }

// Only the sum of both sides' terms is used, so one total is kept. Compiled
// twice, with and without the processor's bit count, and chosen once at load.
[[gnu::always_inline]] inline int32_t mobilityTotal() {
    const KindMaskRecord& w = KindMask[0];
    const KindMaskRecord& b = KindMask[1];
    // A slot mask for four squares' map words at once.
    auto four = [](uint32_t mask) { return 0x0001000100010001ull * (mask & 0xFFFF); };
    const uint64_t wMen = four(~w.Pawns), wMinor = four(~w.Pawns & ~w.Queens);
    const uint64_t bMen = four(~b.Pawns), bMinor = four(~b.Pawns & ~b.Queens);
    // 1 and 2. Empty squares in each half: on white's half (ranks 1 to 4) black's
    // attacks count twice, queens' once, and white's once; on black's half the
    // reverse. The map words of four squares are counted in one, without a
    // branch per square: a sum of bit counts is the bit count of the words side by side.
    int sum = 0;
    for (int rank = 0; rank < 4; ++rank) {
        const int q = Case(0, rank), h = q + 40;
        const Lanes16 eq = emptyLanes(q), eh = emptyLanes(h);
        uint64_t emptyQ[2], emptyH[2], wq[2], bq[2], wh[2], bh[2];
        __builtin_memcpy(emptyQ, &eq, sizeof emptyQ);
        __builtin_memcpy(emptyH, &eh, sizeof emptyH);
        __builtin_memcpy(wq, &AttackMap[0][q], sizeof wq);
        __builtin_memcpy(bq, &AttackMap[1][q], sizeof bq);
        __builtin_memcpy(wh, &AttackMap[0][h], sizeof wh);
        __builtin_memcpy(bh, &AttackMap[1][h], sizeof bh);
        for (int i = 0; i < 2; ++i) {
            const uint64_t waq = wq[i] & emptyQ[i], baq = bq[i] & emptyQ[i];
            const uint64_t wah = wh[i] & emptyH[i], bah = bh[i] & emptyH[i];
            sum += Bits64(waq & wMen) - Bits64(baq & bMen) - Bits64(baq & bMinor);
            sum += Bits64(wah & wMen) + Bits64(wah & wMinor) - Bits64(bah & bMen);
        }
    }
    // 3. Attacks on men, walked by the slots that hold one.
    for (uint32_t left = (b.Pawns | b.Knights | b.SliderMask | b.King) & 0xFFFF; left; left &= left - 1) {
        const uint32_t onBlack = AttackMap[0][PieceList[1][__builtin_ctz(left)]];
        sum += Bits16(onBlack) + Bits16(onBlack & ~w.Queens);
    }
    for (uint32_t left = (w.Pawns | w.Knights | w.SliderMask | w.King) & 0xFFFF; left; left &= left - 1) {
        const uint32_t onWhite = AttackMap[1][PieceList[0][__builtin_ctz(left)]];
        sum -= Bits16(onWhite) + Bits16(onWhite & ~b.Queens);
    }
    // 4. Clamped to the signed byte the term was tuned in, rather than wrapped.
    int value = std::clamp(sum, -128, 127);
    if (NotOpeningFlag == 1) value += value >> 1;
    return value + RootMoveBonus;
}

[[gnu::target("popcnt")]] int32_t mobilityWithBitCount() { return mobilityTotal(); }
int32_t mobilityPlain() { return mobilityTotal(); }

int32_t (*const mobilityOfThisProcessor)() = ProcessorHasBitCount() ? mobilityWithBitCount : mobilityPlain;

} // namespace

int32_t Mobility() {
    if (!OptMobilite) return PositionalTerm = 0;
    return PositionalTerm = mobilityOfThisProcessor();
}

int32_t KingSafety() {
    const int T = KindMask[0].PawnCount + KindMask[1].PawnCount + KindMask[0].PieceUnits + KindMask[1].PieceUnits;
    if (!OptSecuriteRoi || T < 25) return 0;
    int a = 0;
    // 1. King zones.
    if (T >= 38) {
        int freeSquares = 0;
        const int wFile = PieceList[0][0] % 10, bFile = PieceList[1][0] % 10;
        if (wFile >= 7) a -= 10;
        if (wFile <= 2) a -= 7;
        a += KingZone(0, freeSquares);
        a -= 3 * freeSquares;
        if (bFile >= 7) a += 10;
        if (bFile <= 2) a += 7;
        a -= KingZone(1, freeSquares);
        a += 3 * freeSquares;
        if (PieceList[0][0] == Case(4, 0) && PieceList[1][0] == Case(4, 7)) return -a;
    }
    // 2 and 3. Shelters, against enough enemy pieces.
    if (KindMask[1].PieceUnits >= 10) a += ShelterValue(T, ShelterCount(0));
    if (KindMask[0].PieceUnits > 10) a -= ShelterValue(T, ShelterCount(1));
    return -a;
}

uint8_t CaptureRisk(int32_t side, int from, int to) {
    const int S = SearchSideIndex(side), O = S ^ 1;
    // 1. Nothing of the opponent bears on either square.
    if (AttackMap[O][from] == 0 && AttackMap[O][to] == 0) return 0;
    RiskCount r;
    // 3. The mover and the sliders lined up behind it.
    const int step = StepTowards(to, from);
    if (step != 0 && FitsLine(SearchBoard[from], step)) {
        ++r.n;
        r.classS = ClassOf(SearchBoard[from]);
        CountXRays(r, S, from, step);
    }
    // 4 and 5. The other attackers of the target and their x-rays.
    const uint32_t moverBit = 1u << (SquareSlot[from] & 15);
    CountAttackers(r, S, S, static_cast<uint32_t>(AttackMap[S][to]) & ~moverBit, to);
    CountAttackers(r, S, O, static_cast<uint32_t>(AttackMap[O][to]), to);
    // 6. What the mover stands to lose.
    const int v = ClassOf(SearchBoard[from]);
    int risk;
    if (r.n >= 0)
        risk = v - r.classO;
    else if (r.classS >= r.classO)
        risk = v;
    else
        risk = v - (r.classO - r.classS);
    return static_cast<uint8_t>(risk > 0 ? risk : 0);
}
