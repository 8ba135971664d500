/*
 * Builds the board the search plays on from the engine board: codes, slots, piece lists, kind
 * masks, attack maps, keys and the root score. SearchBoard gives the code on a square, SquareSlot
 * its number in that side's list, and PieceList leads back from the number to the square, while
 * KindMask keeps one bit per slot; these have to agree. BuildSearchBoard reads S0, so the root
 * analysis comes first. AttackMap and PawnPushMap point into stores with several layers and are
 * set back to the first layer here.
 */
#include "motlib/searchboard.h"

#include "motlib/coefficients.h"
#include "motlib/hashkeys.h"
#include "motlib/mobility.h"
#include "motlib/moteur.h"
#include "motlib/searchtables.h"

#include <algorithm>
#include <iterator>

int32_t SearchBoard[kSearchSquares];
int32_t SquareSlot[kSearchSquares];
int32_t PieceList[2][16];
KindMaskRecord KindMask[2];
alignas(64) uint16_t AttackMapStore[kSearchPlies + 1][2][128];
uint16_t (*AttackMap)[128] = AttackMapStore[0];
alignas(64) uint8_t PawnPushMapStore[kSearchPlies + 1][kSearchSquares][2];
uint8_t (*PawnPushMap)[2] = PawnPushMapStore[0];
uint8_t WhitePawnRanks[8];
uint8_t BlackPawnRanks[8];
uint8_t WhiteFilePawns[8];
uint8_t BlackFilePawns[8];
uint32_t HashIndexKey = 0;
uint32_t HashCheckKey = 0;
uint32_t PawnHashKey = 0;
uint16_t PawnCheckWord = 0;
KeyPair KeyStack[kSearchPlies + 1];
int32_t PlyScore[kSearchPlies + 1];
static int32_t plyMoveFlagsStore[kSearchPlies + 1];
// Shifted by one so that index -1 is a valid cell and the ply before the root can be read without
// a special test.
int32_t* const PlyMoveFlags = plyMoveFlagsStore + 1;
int32_t PlyMovedCode[kSearchPlies];
int32_t PlyCapturedSlot[kSearchPlies];

namespace {

constexpr std::array<int32_t, 48> makeValues() {
    std::array<int32_t, 48> v{};
    const int32_t byKind[8] = {100, 330, 330, 500, 500, 970, 15000, 15000};
    // White's values start at index 16 and black's at 32, in steps of two: k = 5 puts 970 at 26
    // and 42. The repeated 500 and 15000 make a moved rook or king worth as much as an unmoved
    // one.
    for (int k = 0; k < 8; ++k) v[16 + 2 * k] = v[32 + 2 * k] = byKind[k];
    return v;
}

constexpr std::array<int32_t, 48> kValues = makeValues();

}  // namespace

// The first sixteen entries are 0, so looking up an empty square, code 0, yields nothing.
const int32_t SearchPieceValue[48] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    kValues[16], 0, kValues[18], 0, kValues[20], 0, kValues[22], 0,
    kValues[24], 0, kValues[26], 0, kValues[28], 0, kValues[30], 0,
    kValues[32], 0, kValues[34], 0, kValues[36], 0, kValues[38], 0,
    kValues[40], 0, kValues[42], 0, kValues[44], 0, kValues[46], 0,
};

void VideSearchBoard() {
    // -1 is the off-board code, so no square can be used until BuildSearchBoard has run.
    std::fill(std::begin(SearchBoard), std::end(SearchBoard), -1);
    std::fill(std::begin(SquareSlot), std::end(SquareSlot), 0);
    std::fill(&PieceList[0][0], &PieceList[0][0] + 32, 0);
    KindMask[0] = KindMask[1] = KindMaskRecord{};
    AttackMap = AttackMapStore[0];
    // Only the first layer of each map store is cleared: 2 x 128 cells here.
    std::fill(&AttackMap[0][0], &AttackMap[0][0] + 256, 0);
    PawnPushMap = PawnPushMapStore[0];
    std::fill(&PawnPushMap[0][0], &PawnPushMap[0][0] + 2 * kSearchSquares, 0);
    std::fill(std::begin(WhitePawnRanks), std::end(WhitePawnRanks), 0);
    std::fill(std::begin(BlackPawnRanks), std::end(BlackPawnRanks), 0);
    std::fill(std::begin(WhiteFilePawns), std::end(WhiteFilePawns), 0);
    std::fill(std::begin(BlackFilePawns), std::end(BlackFilePawns), 0);
    HashIndexKey = HashCheckKey = PawnHashKey = 0;
    PawnCheckWord = 0;
    std::fill(std::begin(KeyStack), std::end(KeyStack), KeyPair{});
    std::fill(std::begin(PlyScore), std::end(PlyScore), 0);
    // Cleared through the store itself, so that the cell at index -1 is reached too.
    std::fill(std::begin(plyMoveFlagsStore), std::end(plyMoveFlagsStore), 0);
    std::fill(std::begin(PlyMovedCode), std::end(PlyMovedCode), 0);
    std::fill(std::begin(PlyCapturedSlot), std::end(PlyCapturedSlot), 0);
}

namespace {

// Engine codes 1..6 (white) and 17..22 (black) as search codes.
int32_t searchCodeOf(int man) {
    static constexpr int32_t kinds[7] = {0, SK_PAWN, SK_KNIGHT, SK_BISHOP, SK_ROOK, SK_QUEEN, SK_KING};
    // 21 & 7 = 5 is a queen and 21 & 16 is set, so it is black. Empty squares and codes without a
    // valid kind give 0.
    const int type = man & 7;
    if (man == 0 || type < 1 || type > 6) return 0;
    return ((man & 16) ? kSearchBlack : kSearchWhite) + kinds[type];
}

uint32_t* kindMaskOf(KindMaskRecord& r, int32_t code) {
    switch (code & 15) {
    case SK_PAWN: return &r.Pawns;
    case SK_KNIGHT: return &r.Knights;
    case SK_BISHOP: return &r.Bishops;
    case SK_ROOK:
    // Moved and unmoved rooks share one mask, so markCastlingRights can change a rook's code
    // without touching the masks.
    case SK_MOVED_ROOK: return &r.Rooks;
    case SK_QUEEN: return &r.Queens;
    default: return &r.King;
    }
}

int unitsOf(int32_t code) {
    static constexpr int units[8] = {0, 3, 3, 5, 5, 9, 0, 0};
    // Halving the low four bits gives the index; 6 and 8 both lead to 5 units. Pawns and kings
    // count 0.
    return units[(code & 15) >> 1];
}

// Slot order of a side at build time: king, queens, rooks, bishops, knights, then pawns from slot 8.
void buildPieceList(int side) {
    const int32_t colour = side == 0 ? kSearchWhite : kSearchBlack;
    static constexpr int32_t order[5] = {SK_KING, SK_QUEEN, SK_ROOK, SK_BISHOP, SK_KNIGHT};
    // A full set takes king 0, queen 1, rooks 2 and 3, bishops 4 and 5, knights 6 and 7; within a
    // kind the lower square comes first.
    int next = 0;
    for (int32_t kind : order) {
        for (int s = 21; s <= 98; ++s) {
            // The match is on unmoved codes, so the lists must be built before markCastlingRights
            // runs: a rook already marked as moved would get no slot. Past sixteen slots a man is
            // left out and its SquareSlot stays 0.
            if (SearchBoard[s] != colour + kind || next >= 16) continue;
            if (kind == SK_KING && next > 0) continue;  // a second king has no slot
            PieceList[side][next] = s;
            SquareSlot[s] = next++;
        }
        if (kind == SK_KING && next == 0) next = 1;  // slot 0 stays the king's
    }
    // Extra promoted pieces may run past slot 7, and the pawns then follow directly. Otherwise the
    // gap stays empty: a king and three pawns use slots 0, 8, 9 and 10.
    next = std::max(next, 8);
    for (int s = 21; s <= 98; ++s) {
        if (SearchBoard[s] != colour + SK_PAWN || next >= 16) continue;
        PieceList[side][next] = s;
        SquareSlot[s] = next++;
    }
}

void addKind(int side, int32_t code, int slot) {
    KindMaskRecord& r = KindMask[side];
    *kindMaskOf(r, code) |= 1u << slot;
    if ((code & 15) == SK_PAWN) ++r.PawnCount;
    r.PieceUnits = static_cast<int16_t>(r.PieceUnits + unitsOf(code));
    // Recomputed from its three parts at each change, so it cannot drift away from them.
    r.SliderMask = r.Bishops | r.Rooks | r.Queens;
}

void removeKind(int side, int32_t code, int slot) {
    // Undoes addKind only if the slot is the same and the code is of the same kind; any other code
    // would clear a bit in the wrong mask and skew the counts.
    KindMaskRecord& r = KindMask[side];
    *kindMaskOf(r, code) &= ~(1u << slot);
    if ((code & 15) == SK_PAWN) --r.PawnCount;
    r.PieceUnits = static_cast<int16_t>(r.PieceUnits - unitsOf(code));
    r.SliderMask = r.Bishops | r.Rooks | r.Queens;
}

// Moved codes by the castling rights: no right moves the king; any rook that
// does not stand on the corner of a held right counts as moved.
void markCastlingRights(int side, int rights) {
    const int32_t colour = side == 0 ? kSearchWhite : kSearchBlack;
    // e1 and e8; the a-corner is home - 4 and the h-corner home + 3.
    const int home = side == 0 ? 25 : 95;
    if (rights == 0) {
        if (SearchBoard[home] == colour + SK_KING) SearchBoard[home] = colour + SK_MOVED_KING;
        for (int s = 21; s <= 98; ++s)
            if (SearchBoard[s] == colour + SK_ROOK) SearchBoard[s] = colour + SK_MOVED_ROOK;
        return;
    }
    for (int s = 21; s <= 98; ++s) {
        if (SearchBoard[s] != colour + SK_ROOK) continue;
        // Value 2 stands for the queen side and 1 for the king side. With rights 1 for white, a
        // rook on 28 (h1) keeps its code and one on 21 (a1) becomes moved.
        const bool queenCorner = s == home - 4 && (rights & 2);
        const bool kingCorner = s == home + 3 && (rights & 1);
        if (!queenCorner && !kingCorner) SearchBoard[s] = colour + SK_MOVED_ROOK;
    }
    for (int s = 21; s <= 98; ++s)
        if (SearchBoard[s] == colour + SK_KING && s != home) SearchBoard[s] = colour + SK_MOVED_KING;
}

}  // namespace

void BuildSearchBoard() {
    // 1. Counts, pawn structure and pawn keys start empty.
    KindMask[0] = KindMask[1] = KindMaskRecord{};
    std::fill(std::begin(WhitePawnRanks), std::end(WhitePawnRanks), 0);
    std::fill(std::begin(BlackPawnRanks), std::end(BlackPawnRanks), 0);
    std::fill(std::begin(WhiteFilePawns), std::end(WhiteFilePawns), 0);
    std::fill(std::begin(BlackFilePawns), std::end(BlackFilePawns), 0);
    PawnHashKey = 0;
    PawnCheckWord = 0;

    // 2. Running score of the root, seen from the side that made the last move.
    int32_t score = static_cast<int16_t>(S0 + Materiel[0] - Materiel[1]);
    // With white to move black moved last, so a score of 120 for white is stored as -120.
    PlyScore[0] = Trait == 0 ? -score : score;

    // 3. Board, slots, lists and maps.
    std::fill(&PieceList[0][0], &PieceList[0][0] + 32, 0);
    std::fill(std::begin(SquareSlot), std::end(SquareSlot), 0);
    for (int s = 0; s < kSearchSquares; ++s)
        SearchBoard[s] = s < 120 && Echiquier[s] != 255 ? searchCodeOf(Echiquier[s]) : -1;
    // The frame is forced to -1 here whatever the engine board holds in those cells.
    for (int s = 0; s < 120; ++s)
        if (s % 10 == 0 || s % 10 == 9 || s < 21 || s > 98) SearchBoard[s] = -1;
    std::fill(std::begin(PvHint), std::end(PvHint), PlyMove{});

    // 4. Piece lists, black then white, and the kind masks.
    buildPieceList(1);
    buildPieceList(0);
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 16; ++slot) {
            const int s = PieceList[side][slot];
            // Square 0 marks an unused slot.
            if (s != 0) addKind(side, SearchBoard[s], slot);
        }

    // 5. Attack maps: off-board entries start full, board and sentinels empty.
    AttackMap = AttackMapStore[0];
    // 0xFFFE sets every bit but bit 0. The loops below then zero the real squares and cells 120
    // and 121, before any man is entered.
    std::fill(&AttackMap[0][0], &AttackMap[0][0] + 256, 0xFFFE);
    PawnPushMap = PawnPushMapStore[0];
    std::fill(&PawnPushMap[0][0], &PawnPushMap[0][0] + 2 * kSearchSquares, 0);
    for (int s = 21; s <= 98; ++s)
        if (SearchBoard[s] != -1) AttackMap[0][s] = AttackMap[1][s] = 0;
    for (int s : {120, 121}) AttackMap[0][s] = AttackMap[1][s] = 0;
    for (int s = 21; s <= 98; ++s) {
        const int32_t code = SearchBoard[s];
        // A man without a slot has SquareSlot 0, which leads to the king's square or to 0 and not
        // back to s, so the comparison keeps it out of the maps.
        if (code > 0 && PieceList[SearchSideIndex(code)][SquareSlot[s]] == s) TogglePiece(code, s, SquareSlot[s]);
    }

    // A captured man's list entry points at square 0, which no one attacks.
    AttackMap[0][0] = AttackMap[1][0] = 0;

    // 6. Keys of the root, computed afresh: the globals hold whatever the
    // last search's makes left there. Then the moved codes.
    CalculeCles();
    KeyStack[0] = KeyPair{HashIndexKey, HashCheckKey};
    // Comes after the lists and maps, which were built from the unmoved codes.
    markCastlingRights(0, RoquesBlancs & 3);
    markCastlingRights(1, RoquesNoirs & 3);

    // 7. The positional term that quiescence evaluations reuse until a deeper node renews it.
    Mobility();
    KingSafety();
}

// The helpers are local to this unit, and these two make them callable from outside. They change
// KindMask alone; keeping SearchBoard, SquareSlot and PieceList in step is left to the caller.
void SearchBoardAddKind(int side, int32_t code, int slot) { addKind(side, code, slot); }
void SearchBoardRemoveKind(int side, int32_t code, int slot) { removeKind(side, code, slot); }
