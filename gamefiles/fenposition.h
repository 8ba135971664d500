#pragma once
// A position as a FEN line gives it, before it reaches a game: the piece
// placement, the side, the castling rights and the en-passant square.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/result.h"

struct FenPosition {
    uint8_t board[8][8] = {}; // [file 0 a .. 7 h][rank 0 = rank 1 .. 7]; engine piece codes, 0 empty
    int side = -1;            // 0 White, 1 Black, -1 when the side field does not fit
    uint8_t castlingWhite = 0, castlingBlack = 0; // bit 0 king side, bit 1 queen side
    int epFile = -1;          // the en-passant square of the text, -1 none
    int epRank = -1;          // 2 (rank 3) or 5 (rank 6)
    bool placementOnly = false;

    // The square passed over by the last double step on the engine's board, 0
    // when the text names none or names one that no double step can explain.
    int enPassantSquare(int sideToMove) const;
};

// The engine's code of a FEN piece letter (capitals White, small Black), else 0.
uint8_t PieceOfFenLetter(char c);

// Reads a FEN or EPD line: the placement, and unless placementOnly the side,
// castling and en-passant fields; what follows them (clocks, EPD operations)
// is passed over. Unknown characters in the placement are passed over as
// well. Refused, with the reason in the language in use: a rank of more or
// fewer than eight squares, more or fewer than eight ranks. A castling right
// whose king or rook is not at home is dropped, as other readers do; an
// en-passant square that no double step explains is left to
// enPassantSquare, which drops it.
pm::Result<FenPosition> ReadFenText(std::string_view text, bool placementOnly = false);

// The four-field line of a position; epSquare is an engine square or 0.
std::string FormatFen(const uint8_t board[8][8], int side, uint8_t castlingWhite, uint8_t castlingBlack,
                      int epSquare);

// The piece letter of an engine piece code ("P" .. "K", "p" .. "k"), 0 for none.
char FenLetter(uint8_t code);
