// The toggles of one man in and out of the search board's maps, and making
// and taking back moves built from them.
#include "motlib/coefficients.h"
#include "motlib/hashkeys.h"
#include "motlib/hashtable.h"
#include "motlib/pawnhash.h"
#include "motlib/processorfeatures.h"
#include "motlib/searchboard.h"
#include "motlib/searchtables.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

constexpr int kKnightSteps[8] = {-8, 8, -12, 12, -19, 19, -21, 21};
constexpr int kKingSteps[8] = {-1, 1, -10, 10, -9, 9, -11, 11};

template <int Step>
inline void toggleRay(uint16_t* map, int square, uint16_t bit) {
    for (int t = square + Step;; t += Step) {
        map[t] ^= bit;
        if (SearchBoard[t] != 0) break;
    }
}

// The four rays of a bishop or rook, each step a constant.
template <int A, int B, int C, int D>
inline void toggleRays(uint16_t* map, int square, uint16_t bit) {
    toggleRay<A>(map, square, bit);
    toggleRay<B>(map, square, bit);
    toggleRay<C>(map, square, bit);
    toggleRay<D>(map, square, bit);
}

// The rays of a slider along each step of its kind but the line of step d and its reverse.
template <int A, int B, int C, int D>
inline void toggleRaysOffLine(uint16_t* map, int square, uint16_t bit, int d) {
    if (A != d && A != -d) toggleRay<A>(map, square, bit);
    if (B != d && B != -d) toggleRay<B>(map, square, bit);
    if (C != d && C != -d) toggleRay<C>(map, square, bit);
    if (D != d && D != -d) toggleRay<D>(map, square, bit);
}

// The step from `from` to `to` when the man of code slides along one of its
// own lines there, else 0.
inline int slideLine(int32_t code, int from, int to) {
    const int d = StepTowards(from, to);
    const bool straight = d == 1 || d == -1 || d == 10 || d == -10;
    switch (code & 15) {
    case SK_BISHOP: return d != 0 && !straight ? d : 0;
    case SK_ROOK:
    case SK_MOVED_ROOK: return straight ? d : 0;
    case SK_QUEEN: return d;
    default: return 0;
    }
}

// A slider's own map bits after it slides from `from` to `to` along the line
// of step d, taking a man on `to` when capture. Toggling it out of `from` and
// into `to` would walk its rays on that line twice: out of `from` up to the
// first man beyond, and into `to` back through `from`. Their difference is the
// two end squares, and past a captured man the ray that it blocked. The same
// call undoes it; the board must hold the man on either end and nothing
// between.
void slideMaps(int32_t code, int from, int to, int slot, int d, bool capture) {
    const uint16_t bit = static_cast<uint16_t>(1 << slot);
    uint16_t* map = AttackMap[SearchSideIndex(code)];
    switch (code & 15) {
    case SK_BISHOP:
        toggleRaysOffLine<-9, 9, -11, 11>(map, from, bit, d);
        toggleRaysOffLine<-9, 9, -11, 11>(map, to, bit, d);
        break;
    case SK_QUEEN:
        toggleRaysOffLine<-9, 9, -11, 11>(map, from, bit, d);
        toggleRaysOffLine<-9, 9, -11, 11>(map, to, bit, d);
        [[fallthrough]];
    default:
        toggleRaysOffLine<-1, 1, -10, 10>(map, from, bit, d);
        toggleRaysOffLine<-1, 1, -10, 10>(map, to, bit, d);
        break;
    }
    map[from] ^= bit;
    map[to] ^= bit;
    if (capture) {
        for (int t = to + d;; t += d) {
            map[t] ^= bit;
            if (SearchBoard[t] != 0) break;
        }
    }
}

// Castling-right terms carried by an unmoved king or an unmoved corner rook
// while the other of the pair is unmoved at home.
uint32_t castlingTerms(int32_t code, int square) {
    const int32_t colour = SearchColour(code);
    const int home = colour == kSearchWhite ? 25 : 95;
    const int32_t king = colour + SK_KING;
    const int32_t rook = colour + SK_ROOK;
    const uint32_t queenSide = colour == kSearchWhite ? CleRoqueBlancDame : CleRoqueNoirDame;
    const uint32_t kingSide = colour == kSearchWhite ? CleRoqueBlancRoi : CleRoqueNoirRoi;
    uint32_t k = 0;
    if (code == rook) {
        if (SearchBoard[home] != king) return 0;
        if (square == home - 4) k ^= queenSide;
        if (square == home + 3) k ^= kingSide;
    } else if (code == king && square == home) {
        if (SearchBoard[home - 4] == rook) k ^= queenSide;
        if (SearchBoard[home + 3] == rook) k ^= kingSide;
    }
    return k;
}

// The man's position-key terms and castling-right terms.
inline void toggleKeys(int32_t code, int square) {
    const int side = SearchSideIndex(code);
    const int type = SearchKindRow(code);
    // Only unmoved rooks and kings carry castling terms.
    const int32_t kind = code & 15;
    const uint32_t castling = kind == SK_ROOK || kind == SK_KING ? castlingTerms(code, square) : 0;
    HashIndexKey ^= IndexKeyTable[side][type][square] ^ castling;
    HashCheckKey ^= CheckKeyTable[side][type][square];
}

// A table entry counted for the side whose view the score holds: every table
// value is in white's favour, so a black man's entry counts negatively.
inline int32_t entryFor(int side, int32_t code, int square) {
    const int32_t e = CoefficientTable[side][SearchKindRow(code)][square];
    return side == 0 ? e : -e;
}

inline int homeOf(int side) { return side == 0 ? 25 : 95; }

int unmovedCornerRooks(int side) {
    const int32_t rook = (side == 0 ? kSearchWhite : kSearchBlack) + SK_ROOK;
    const int home = homeOf(side);
    return (SearchBoard[home - 4] == rook) + (SearchBoard[home + 3] == rook);
}

int32_t promotedCode(int32_t colour, int32_t flags) {
    switch (flags & kFlagPieceMask) {
    case 0x00: return colour + SK_QUEEN;
    case 0x01: return colour + SK_MOVED_ROOK;
    case 0x40: return colour + SK_BISHOP;
    default: return colour + SK_KNIGHT;
    }
}

// What make changes beyond the squares, slots and lists of the men it moves,
// kept per ply so that unmake puts it back instead of toggling every man and
// ray again: the blocks of the attack maps and pawn-push map to return to,
// copies of the rest.
struct MapsCopy {
    uint16_t (*attack)[128];  // the block the move was made from
    uint8_t (*push)[2];
    KindMaskRecord kinds[2];
    uint8_t whiteRanks[8];
    uint8_t blackRanks[8];
    uint8_t whiteFiles[8];
    uint8_t blackFiles[8];
    uint32_t pawnKey;
    uint16_t pawnCheck;
};

alignas(64) MapsCopy mapsCopies[kSearchPlies];

// A copy of a fixed size as unrolled vector moves: the library's copy of a
// few hundred bytes takes longer to start than these take in all.
// Kept as members: a typedef given as a template argument loses its alignment.
template <size_t Width> struct Chunk;
template <> struct Chunk<16> { typedef uint64_t Type __attribute__((vector_size(16), aligned(1), may_alias)); };
template <> struct Chunk<32> { typedef uint64_t Type __attribute__((vector_size(32), aligned(1), may_alias)); };

template <size_t Bytes, size_t w = 16>
[[gnu::always_inline]] inline void copyFixed(void* to, const void* from) {
    using C = typename Chunk<w>::Type;
    static_assert(Bytes >= w);
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((*reinterpret_cast<C*>(d + w * I) = *reinterpret_cast<const C*>(s + w * I)), ...);
    }(std::make_index_sequence<Bytes / w>{});
    // The tail as one more move overlapping the last.
    if constexpr (Bytes % w != 0)
        *reinterpret_cast<C*>(d + Bytes - w) = *reinterpret_cast<const C*>(s + Bytes - w);
}

constexpr size_t kPushBytes = 2 * (99 - 21);  // the push map's squares 21 to 98

// The attack maps and push map into the next ply's blocks, in 32-byte moves
// where the processor has them: half the instructions of every make's largest step.
[[gnu::target("avx2")]] void copyMapsWide(void* attack, const void* attackFrom, void* push, const void* pushFrom) {
    copyFixed<sizeof AttackMapStore[0], 32>(attack, attackFrom);
    copyFixed<kPushBytes, 32>(push, pushFrom);
}

const bool wideCopies = ProcessorHasAvx2();

// Only a capture or a pawn's move changes the kind masks, the pawn structure
// and the pawn keys; the copies of them are made and read back only then.
inline bool changesKindsOrPawns(int32_t victim, int32_t mover) { return victim > 0 || (mover & 15) == SK_PAWN; }

inline void saveMaps(int ply, bool kindsOrPawns) {
    MapsCopy& c = mapsCopies[ply];
    uint16_t (*next)[128] = AttackMapStore[ply + 1];
    uint8_t (*nextPush)[2] = PawnPushMapStore[ply + 1];
    if (wideCopies) {
        copyMapsWide(next, AttackMap, nextPush[21], PawnPushMap[21]);
    } else {
        copyFixed<sizeof AttackMapStore[0]>(next, AttackMap);
        copyFixed<kPushBytes>(nextPush[21], PawnPushMap[21]);
    }
    c.attack = AttackMap;
    AttackMap = next;
    c.push = PawnPushMap;
    PawnPushMap = nextPush;
    if (!kindsOrPawns) return;
    copyFixed<sizeof c.kinds>(c.kinds, KindMask);
    std::memcpy(c.whiteRanks, WhitePawnRanks, 8);
    std::memcpy(c.blackRanks, BlackPawnRanks, 8);
    std::memcpy(c.whiteFiles, WhiteFilePawns, 8);
    std::memcpy(c.blackFiles, BlackFilePawns, 8);
    c.pawnKey = PawnHashKey;
    c.pawnCheck = PawnCheckWord;
}

inline void restoreMaps(int ply, bool kindsOrPawns) {
    const MapsCopy& c = mapsCopies[ply];
    AttackMap = c.attack;
    PawnPushMap = c.push;
    if (!kindsOrPawns) return;
    copyFixed<sizeof c.kinds>(KindMask, c.kinds);
    std::memcpy(WhitePawnRanks, c.whiteRanks, 8);
    std::memcpy(BlackPawnRanks, c.blackRanks, 8);
    std::memcpy(WhiteFilePawns, c.whiteFiles, 8);
    std::memcpy(BlackFilePawns, c.blackFiles, 8);
    PawnHashKey = c.pawnKey;
    PawnCheckWord = c.pawnCheck;
}

// Moves a man between two squares with its slot, toggling it out and in.
void shiftMan(int side, int from, int to) {
    const int32_t code = SearchBoard[from];
    const int slot = SquareSlot[from];
    TogglePieceKeyed(code, from, slot);
    SearchBoard[from] = 0;
    UpdateRaysThrough(from);
    SearchBoard[to] = code;
    SquareSlot[to] = slot;
    PieceList[side][slot] = to;
    TogglePieceKeyed(code, to, slot);
    UpdateRaysThrough(to);
}

}  // namespace

// The toggles live beside make and unmake so that they are inlined there.
void TogglePiece(int32_t code, int square, int slot) {
    const int side = SearchSideIndex(code);
    const uint16_t bit = static_cast<uint16_t>(1 << slot);
    uint16_t* map = AttackMap[side];
    switch (code & 15) {
    case SK_PAWN: {
        const int file = square % 10 - 1;
        const int rank = square / 10 - 2;
        const uint8_t pushBit = static_cast<uint8_t>(1 << (slot - 8));
        PawnHashKey ^= PawnKeyTable[side][square];
        PawnCheckWord ^= PawnCheckTable[side][square];
        uint8_t* ranks = side == 0 ? WhitePawnRanks : BlackPawnRanks;
        uint8_t* files = side == 0 ? WhiteFilePawns : BlackFilePawns;
        ranks[rank] ^= static_cast<uint8_t>(1 << (7 - file));
        if (rank >= 1 && rank <= 6) files[file] ^= static_cast<uint8_t>(1 << (rank - 1));
        const int ahead = side == 0 ? 10 : -10;
        map[square + ahead - 1] ^= bit;
        map[square + ahead + 1] ^= bit;
        PawnPushMap[square + ahead][side] ^= pushBit;
        if (rank == (side == 0 ? 1 : 6) && SearchBoard[square + ahead] == 0)
            PawnPushMap[square + 2 * ahead][side] ^= pushBit;
        break;
    }
    case SK_KNIGHT:
        for (int step : kKnightSteps) map[square + step] ^= bit;
        map[0] = 0;
        break;
    case SK_BISHOP:
        toggleRays<-9, 9, -11, 11>(map, square, bit);
        break;
    case SK_ROOK:
    case SK_MOVED_ROOK:
        toggleRays<-1, 1, -10, 10>(map, square, bit);
        break;
    case SK_QUEEN:
        toggleRays<-9, 9, -11, 11>(map, square, bit);
        toggleRays<-1, 1, -10, 10>(map, square, bit);
        break;
    default:
        for (int step : kKingSteps) map[square + step] ^= bit;
        break;
    }
}

void TogglePieceKeyed(int32_t code, int square, int slot) {
    toggleKeys(code, square);
    TogglePiece(code, square, slot);
}

namespace {

// Inlined in make, where every move calls it twice.
[[gnu::always_inline]] inline void updateRaysThrough(int square) {
    // Rank 3 (squares 40..49) and rank 6 (70..79) hold the double steps' first squares.
    if (square >= 40 && square <= 49) PawnPushMap[square + 10][0] ^= PawnPushMap[square][0];
    if (square >= 70 && square <= 79) PawnPushMap[square - 10][1] ^= PawnPushMap[square][1];
    for (int side = 0; side < 2; ++side) {
        uint32_t sliders = static_cast<uint32_t>(AttackMap[side][square]) & KindMask[side].SliderMask;
        while (sliders) {
            const int slot = __builtin_ctz(sliders);
            sliders &= sliders - 1;
            const int step = StepTowards(PieceList[side][slot], square);
            const uint16_t bit = static_cast<uint16_t>(1 << slot);
            int t = square + step;
            for (;;) {
                AttackMap[side][t] ^= bit;
                if (SearchBoard[t] != 0) break;
                t += step;
            }
        }
    }
}

}  // namespace

void UpdateRaysThrough(int square) { updateRaysThrough(square); }

namespace {

// The key after a man of side si moves, where it is plain to foresee. Pawn
// steps of odd length are captures; without a victim, en passant.
[[gnu::always_inline]] inline bool foreseeKey(int ply, int si, int32_t mover, int32_t victim, int from, int to,
                                              uint32_t& key) {
    const int32_t kind = mover & 15;
    if (kind == SK_ROOK || kind == SK_KING || (victim & 15) == SK_ROOK ||
        (kind == SK_PAWN && (IsLastRank(to) || (victim == 0 && ((to - from) & 1)))))
        return false;
    const int row = SearchKindRow(mover);
    key = KeyStack[ply].index ^ IndexKeyTable[si][row][from] ^ IndexKeyTable[si][row][to];
    if (victim > 0) key ^= IndexKeyTable[si ^ 1][SearchKindRow(victim)][to];
    key ^= si == 0 ? CleTrait : 0;
    return true;
}

}  // namespace

bool ForeseeSearchKey(int ply, int32_t side, int32_t from2, int32_t to2, uint32_t& key) {
    const int from = from2 >> 1;
    const int to = to2 >> 1;
    if (from <= 0 || from >= kSentinelSquare || to <= 0 || to >= kSentinelSquare) return false;
    const int si = SearchSideIndex(side);
    const int32_t mover = SearchBoard[from];
    if (mover <= 0 || SearchSideIndex(mover) != si) return false;
    return foreseeKey(ply, si, mover, SearchBoard[to], from, to, key);
}

void PrechargeSearchMove(int ply, int32_t side, int32_t from2, int32_t to2) {
    uint32_t key;
    if (ForeseeSearchKey(ply, side, from2, to2, key)) PrechargeHash(key);
}

int32_t MakeSearchMove(int ply, int32_t side, int32_t from2, int32_t to2, int32_t& flags) {
    const int from = from2 >> 1;
    const int to = to2 >> 1;
    const int si = SearchSideIndex(side);
    const int32_t colour = si == 0 ? kSearchWhite : kSearchBlack;

    // 1. Keys of this ply and its score.
    HashIndexKey = KeyStack[ply].index;
    HashCheckKey = KeyStack[ply].check;
    int32_t s = PlyScore[ply];

    // 2. The mover leaves its square.
    const int32_t mover = SearchBoard[from];
    const int slot = SquareSlot[from];
    const int32_t victim = SearchBoard[to];
    const int victimSlot = victim > 0 ? SquareSlot[to] : 0;
    // The child's key is known now for most moves: its table entries load
    // while the maps are updated (the prefetch at the end covers the rest).
    uint32_t keyAhead;
    const bool foreseen = foreseeKey(ply, si, mover, victim, from, to, keyAhead);
    if (foreseen) PrechargeHash(keyAhead);
    saveMaps(ply, changesKindsOrPawns(victim, mover));
    SearchBoard[from] = 0;
    PlyMovedCode[ply] = mover;
    SquareSlot[to] = slot;
    PieceList[si][slot] = to;
    // The flags are rebuilt from the board; only a promotion's piece is taken from them.
    const int32_t selector = flags & kFlagPieceMask;
    flags = victim > 0 ? victim : 0;

    // 3. Leaving term, still from the previous mover's view; then the mover's view.
    s += entryFor(si, mover, from);
    const int line = slideLine(mover, from, to);
    // A foreseen move's index key is known: only its check key is toggled.
    if (foreseen) {
        const int row = SearchKindRow(mover);
        HashIndexKey = keyAhead ^ (si == 0 ? CleTrait : 0);
        HashCheckKey ^= CheckKeyTable[si][row][from] ^ CheckKeyTable[si][row][to];
        if (victim > 0) HashCheckKey ^= CheckKeyTable[si ^ 1][SearchKindRow(victim)][to];
    } else {
        toggleKeys(mover, from);
    }
    if (!line) TogglePiece(mover, from, slot);
    updateRaysThrough(from);
    s = -s;

    // 4. Entering term by the mover's code.
    int32_t code = mover;
    switch (mover & 15) {
    case SK_PAWN:
        if (IsLastRank(to)) {
            flags |= kFlagPromotion | selector;
            SearchBoardRemoveKind(si, mover, slot);
            code = promotedCode(colour, flags);
            SearchBoardAddKind(si, code, slot);
            s += SearchPieceValue[code] - SearchPieceValue[mover];
        } else if (to - from == 20 || from - to == 20) {
            flags = kFlagDoubleStep;
        }
        break;
    case SK_ROOK:
        code = colour + SK_MOVED_ROOK;
        if (SearchBoard[homeOf(si)] == colour + SK_KING) {
            const int32_t half = CastlingRightsValue[si] / 2 * unmovedCornerRooks(si);
            s += si == 0 ? half : -half;
        }
        break;
    case SK_KING:
        code = colour + SK_MOVED_KING;
        if (unmovedCornerRooks(si) > 0) s += si == 0 ? CastlingRightsValue[si] : -CastlingRightsValue[si];
        break;
    case SK_QUEEN:
        s -= SideQueenMovePenalty[si];
        break;
    default:
        break;
    }
    s += entryFor(si, code, to);
    SearchBoard[to] = code;
    if (!foreseen) toggleKeys(code, to);
    if (line)
        slideMaps(code, from, to, slot, line, victim > 0);
    else
        TogglePiece(code, to, slot);

    if (victim > 0) {
        // 5. Capture: the victim leaves the to square.
        const int vi = si ^ 1;
        PlyCapturedSlot[ply] = victimSlot;
        s += SearchPieceValue[victim];
        s += entryFor(vi, victim, to);
        if (!foreseen) toggleKeys(victim, to);
        TogglePiece(victim, to, victimSlot);
        SearchBoardRemoveKind(vi, victim, victimSlot);
        PieceList[vi][victimSlot] = 0;
    } else {
        // 6. Quiet move: rays through the to square, then the special moves.
        updateRaysThrough(to);
        if ((mover & 15) == SK_PAWN && (from - to) % 10 != 0) {
            const int vi = si ^ 1;
            const int pawnSquare = si == 0 ? to - 10 : to + 10;
            const int32_t pawn = SearchBoard[pawnSquare];
            const int pawnSlot = SquareSlot[pawnSquare];
            flags = kFlagEnPassant;
            s += SearchPieceValue[pawn];
            SearchBoard[pawnSquare] = 0;
            PieceList[vi][pawnSlot] = 0;
            PlyCapturedSlot[ply] = pawnSlot;
            s += entryFor(vi, pawn, pawnSquare);
            TogglePieceKeyed(pawn, pawnSquare, pawnSlot);
            UpdateRaysThrough(pawnSquare);
            SearchBoardRemoveKind(vi, pawn, pawnSlot);
        } else if ((mover & 15) == SK_KING && (to - from == 2 || from - to == 2)) {
            const bool kingSide = to > from;
            const int rookFrom = kingSide ? to + 1 : to - 2;
            const int rookTo = kingSide ? to - 1 : to + 1;
            const int32_t rook = SearchBoard[rookFrom];
            flags = kFlagCastling;
            s += entryFor(si, rook, rookTo) - entryFor(si, rook, rookFrom);
            shiftMan(si, rookFrom, rookTo);
            const int32_t bonus = (kingSide ? CastleBonusKingSide[si] : CastleBonusQueenSide[si]) - CastlingRightsValue[si];
            s += si == 0 ? bonus : -bonus;
        }
    }

    // 7. What unmake needs; the child's table entries on their way unless
    // asked for already.
    PlyMoveFlags[ply] = flags;
    if (!foreseen) PrechargeHash(HashIndexKey ^ (si == 0 ? CleTrait : 0));
    if ((mover & 15) == SK_PAWN || (victim & 15) == SK_PAWN) PrechargePawnHash(PawnCheckWord);
    return s;
}

int32_t UnmakeSearchMove(int ply, int32_t side, int32_t from2, int32_t to2) {
    const int from = from2 >> 1;
    const int to = to2 >> 1;
    const int si = SearchSideIndex(side);
    const int32_t flags = PlyMoveFlags[ply];
    const int32_t mover = PlyMovedCode[ply];
    const int slot = SquareSlot[to];
    const int32_t victim = flags & kFlagCaptureMask;

    // The men go back to their squares; every map comes back from the copy.
    PieceList[si][slot] = from;
    SquareSlot[from] = slot;
    SearchBoard[to] = victim;
    if (victim) {
        const int victimSlot = PlyCapturedSlot[ply];
        PieceList[si ^ 1][victimSlot] = to;
        SquareSlot[to] = victimSlot;
    }
    SearchBoard[from] = mover;
    if (flags == kFlagCastling) {
        const bool kingSide = to > from;
        const int rookFrom = kingSide ? to + 1 : to - 2;
        const int rookTo = kingSide ? to - 1 : to + 1;
        const int rookSlot = SquareSlot[rookTo];
        SearchBoard[rookFrom] = SearchBoard[rookTo];
        SearchBoard[rookTo] = 0;
        SquareSlot[rookFrom] = rookSlot;
        PieceList[si][rookSlot] = rookFrom;
    } else if (flags == kFlagEnPassant) {
        const int vi = si ^ 1;
        const int pawnSquare = si == 0 ? to - 10 : to + 10;
        const int victimSlot = PlyCapturedSlot[ply];
        SearchBoard[pawnSquare] = (vi == 0 ? kSearchWhite : kSearchBlack) + SK_PAWN;
        SquareSlot[pawnSquare] = victimSlot;
        PieceList[vi][victimSlot] = pawnSquare;
    }
    restoreMaps(ply, changesKindsOrPawns(victim, mover));
    return flags;
}
