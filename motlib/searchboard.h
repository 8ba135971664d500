#pragma once
// The search core's own board: 10x12 squares of search piece codes with
// piece-list slots, per-side attack maps (one bit per slot), pawn-push maps,
// kind masks, pawn-structure bytes, position and pawn keys and the running
// score per ply, all kept exact move by move: make through XOR toggles, unmake
// by returning to what the ply held before.
#include "motlib/searchstate.h"
#include "motlib/searchtables.h"

#include <cstdint>

// Search piece codes: colour bit (16 white, 32 black) plus the kind below.
enum SearchKind : int32_t {
    SK_PAWN = 0,
    SK_KNIGHT = 2,
    SK_BISHOP = 4,
    SK_ROOK = 6,        // a rook that has not moved
    SK_MOVED_ROOK = 8,  // a rook that has moved or was promoted
    SK_QUEEN = 10,
    SK_KING = 12,       // a king that has not moved
    SK_MOVED_KING = 14,
};
constexpr int32_t kSearchWhite = 16;
constexpr int32_t kSearchBlack = 32;
constexpr int32_t kSearchSides = 48;  // side XOR 48 is the other side

// Squares 0..119 of the 10x12 board plus the sentinels 120 and 121; square 0
// is where a captured man's piece-list entry points.
constexpr int kSearchSquares = 122;
constexpr int kSentinelSquare = 120;

// Move flags byte of a search move.
constexpr int32_t kFlagCaptureMask = 0x3E;  // search code of the captured man
constexpr int32_t kFlagCastling = 0x01;
constexpr int32_t kFlagEnPassant = 0x40;
constexpr int32_t kFlagDoubleStep = 0x41;
constexpr int32_t kFlagPromotion = 0x80;
constexpr int32_t kFlagPieceMask = 0x41;  // with 0x80: 0 queen, 0x01 rook, 0x40 bishop, 0x41 knight
// The flags of the same promotion with the next piece (queen, rook, bishop,
// knight in turn), or -1 after the knight.
inline int32_t NextPromotionFlags(int32_t flags) {
    const int32_t piece = flags & kFlagPieceMask;
    const int32_t next = piece == 0 ? 0x01 : piece == 0x01 ? 0x40 : piece == 0x40 ? 0x41 : -1;
    return next < 0 ? -1 : (flags & ~kFlagPieceMask) | next;
}

// 0 for a white side value, 1 for black (extra bits such as 128 are ignored).
inline int SearchSideIndex(int32_t side) { return (side >> 5) & 1; }
inline int32_t SearchColour(int32_t code) { return code & kSearchSides; }
// Row of CoefficientTable for a code: 1 pawn .. 6 king.
inline int SearchKindRow(int32_t code) {
    static constexpr int rows[8] = {1, 2, 3, 4, 4, 5, 6, 6};
    return rows[(code & 15) >> 1];
}

// Slot masks of one side's men by kind, with its material counts.
struct KindMaskRecord {
    uint32_t Pawns = 0;
    uint32_t Knights = 0;
    uint32_t Bishops = 0;
    uint32_t Rooks = 0;  // both rook codes
    uint32_t Queens = 0;
    uint32_t King = 0;
    uint32_t SliderMask = 0;  // bishops | rooks | queens
    int16_t PawnCount = 0;
    int16_t PieceUnits = 0;  // 3 per knight or bishop, 5 per rook, 9 per queen
};

// Keys of the position at a ply, written by the search before each new ply.
struct KeyPair {
    uint32_t index = 0;
    uint32_t check = 0;
};

// -1 off board, 0 empty, else a search piece code.
extern int32_t SearchBoard[kSearchSquares];
// The slot number (0..15) of the man on a square; meaningful only where a man stands.
extern int32_t SquareSlot[kSearchSquares];
// Per side, the square of each slot; slot 0 is the king, 0 marks a captured man.
extern int32_t PieceList[2][16];
extern KindMaskRecord KindMask[2];
// Per side and square: bit k set when slot k attacks the square. The maps of
// the current position: a move made at ply p writes its maps in block p + 1 of
// the store, and taking it back returns to the block it was made from.
extern uint16_t (*AttackMap)[128];
extern uint16_t AttackMapStore[kSearchPlies + 1][2][128];
// Per square, white then black: bit (k - 8) when the pawn of slot k can push
// onto it. Kept per ply in a store as the attack maps are; only squares 21 to
// 98 ever change.
extern uint8_t (*PawnPushMap)[2];
extern uint8_t PawnPushMapStore[kSearchPlies + 1][kSearchSquares][2];
// Pawn structure: per rank index the file bits (bit 7 - file) of that colour's
// pawns, and per file the rank bits (bit rank index - 1) for ranks 2 to 7.
extern uint8_t WhitePawnRanks[8];
extern uint8_t BlackPawnRanks[8];
extern uint8_t WhiteFilePawns[8];
extern uint8_t BlackFilePawns[8];
// Position keys and pawn keys of the current position.
extern uint32_t HashIndexKey;
extern uint32_t HashCheckKey;
extern uint32_t PawnHashKey;
extern uint16_t PawnCheckWord;
extern KeyPair KeyStack[kSearchPlies + 1];
// Running score per ply, from the view of the side that made the last move.
extern int32_t PlyScore[kSearchPlies + 1];
// Flags of the move made at each ply; entry -1 exists and describes the move before the root.
extern int32_t* const PlyMoveFlags;
extern int32_t PlyMovedCode[kSearchPlies];
extern int32_t PlyCapturedSlot[kSearchPlies];
// Fixed values by code: pawn 100, knight and bishop 330, rook 500, queen 970, king 15000.
extern const int32_t SearchPieceValue[48];

// XORs a man in or out of the attack maps, pawn-push map, pawn structure and
// pawn keys; putting a man on a square and taking it off are the same call.
void TogglePiece(int32_t code, int square, int slot);
// The same, also XORing the man's position-key terms and castling-right terms.
void TogglePieceKeyed(int32_t code, int square, int slot);
// After a square's occupancy changed: extends or cuts the rays of both sides'
// sliders that attack it, and the double-step bits of pawns behind it.
void UpdateRaysThrough(int square);

// Builds the search board from Echiquier, Trait, the castling rights, Materiel
// and S0, with the position's full keys in KeyStack[0].
void BuildSearchBoard();
// Empties every structure above.
void VideSearchBoard();
// Adds or removes a slot in its side's kind mask and counts (captures and promotions).
void SearchBoardAddKind(int side, int32_t code, int slot);
void SearchBoardRemoveKind(int side, int32_t code, int slot);

// Makes a move of side at ply (doubled squares); completes flags (double step,
// promotion), records what unmake needs and returns the running score for ply + 1.
int32_t MakeSearchMove(int ply, int32_t side, int32_t from2, int32_t to2, int32_t& flags);
// The table's index key (side term included) of the position after a move of
// side at ply that is not made yet, from KeyStack[ply], where it is plain to
// foresee: no castling term, promotion or en passant. False for other moves
// and for squares that hold no man of the side's to move; any pair of squares
// is accepted.
bool ForeseeSearchKey(int ply, int32_t side, int32_t from2, int32_t to2, uint32_t& key);
// Asks the memory for the table entries of that position, such as a stored
// move's about to be tried.
void PrechargeSearchMove(int ply, int32_t side, int32_t from2, int32_t to2);
// Takes back the move made at ply and returns its completed flags byte. Keys
// and score are not restored: they live per ply.
int32_t UnmakeSearchMove(int ply, int32_t side, int32_t from2, int32_t to2);

// The side's king is attacked by the other side (the test after make).
inline bool MoverKingAttacked(int32_t side) {
    const int s = SearchSideIndex(side);
    return AttackMap[s ^ 1][PieceList[s][0]] != 0;
}
// The other side's king is attacked by the side.
inline bool GivesCheckTest(int32_t side) {
    const int s = SearchSideIndex(side);
    return AttackMap[s][PieceList[s ^ 1][0]] != 0;
}
// A king's move of the side that make would find leaves the king attacked:
// onto a square the other side attacks, or a step on along the line of a
// slider checking it. Castling is not asked about.
inline bool KingMoveIllegal(int32_t side, int from, int to) {
    const int o = SearchSideIndex(side) ^ 1;
    if (AttackMap[o][to] != 0) return true;
    for (uint32_t sliders = AttackMap[o][from] & KindMask[o].SliderMask; sliders; sliders &= sliders - 1)
        if (StepTowards(PieceList[o][__builtin_ctz(sliders)], from) == to - from) return true;
    return false;
}
// The square is attacked by the other side.
inline bool SquareAttackedTest(int32_t side, int square) {
    return AttackMap[SearchSideIndex(side) ^ 1][square] != 0;
}
// Castling of a king that has not moved: the squares between empty, the
// corner rook unmoved and the square next to the king not attacked.
inline bool CastlingOpen(int si, bool kingSide) {
    const int32_t colour = si == 0 ? kSearchWhite : kSearchBlack;
    const int home = si == 0 ? 25 : 95;
    if (PieceList[si][0] != home || SearchBoard[home] != colour + SK_KING) return false;
    const int dir = kingSide ? 1 : -1;
    const int corner = kingSide ? home + 3 : home - 4;
    for (int s = home + dir; s != corner; s += dir)
        if (SearchBoard[s] != 0) return false;
    return SearchBoard[corner] == colour + SK_ROOK && AttackMap[si ^ 1][home + dir] == 0;
}
