#pragma once
// The engine's 8-byte move record and its flag bits; the game record, the
// files and the network all carry moves in this form.
#include <cstdint>

struct Coup {
    uint8_t from;   // from square (Echiquier index); 0 = no move
    uint8_t to;     // to square; for castling the king's destination
    uint32_t flags; // COUP_* bits below
};
static_assert(sizeof(Coup) == 8, "Coup is stored as 8 bytes");

enum : uint32_t {
    COUP_EP = 1u << 0,            // en-passant capture
    COUP_PRISE = 1u << 1,         // capture
    COUP_PROMOTION = 1u << 2,     // promotion
    COUP_ROQUE = 1u << 3,         // castling
    COUP_ROQUES_NOIRS_SHIFT = 4,  // bits 4-5: black castling rights before the move
    COUP_ROQUES_BLANCS_SHIFT = 6, // bits 6-7: white castling rights before the move
    COUP_VICTIME_SHIFT = 8,       // bits 8-10: type of the captured man
    COUP_VICTIME_MASK = 7u << 8,
    COUP_PIECE_SHIFT = 11, // bits 11-12: promotion piece 0 N, 1 B, 2 R, 3 Q
    COUP_PIECE_MASK = 3u << 11,
    COUP_ECHEC = 1u << 13, // the move gives check
    COUP_MAT = 1u << 14,   // mate mark, set by the host and the files
    COUP_NULLE = 1u << 15, // draw mark: scored as repetition or bare kings
};

// Type of the captured man (1..5) held in the flags.
inline int VictimeCoup(const Coup& c) {
    return (c.flags >> COUP_VICTIME_SHIFT) & 7;
}
// Promotion piece type (2 knight .. 5 queen) held in the flags.
inline int PiecePromotion(const Coup& c) {
    return static_cast<int>((c.flags >> COUP_PIECE_SHIFT) & 3) + 2;
}
// Moves are the same when from, to and the promotion piece agree.
inline bool MemeCoup(const Coup& a, const Coup& b) {
    return a.from == b.from && a.to == b.to &&
           ((a.flags & COUP_PROMOTION) == 0 || (a.flags & COUP_PIECE_MASK) == (b.flags & COUP_PIECE_MASK));
}
