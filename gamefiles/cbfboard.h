#pragma once
// The board of the ChessBase game format, kept while a game's moves are
// decoded: a move is stored as its number in a fixed enumeration of the
// candidate moves of the position, so the reader must keep the position.
#include <cstdint>

struct CbfBoard {
    enum Piece : uint8_t { EMPTY = 0, KING = 1, QUEEN = 2, KNIGHT = 3, BISHOP = 4, ROOK = 5, PAWN = 6, BLACK = 8 };

    // Index file x 8 + rank: a1 = 0, a2 = 1, ..., h8 = 63.
    uint8_t squares[64] = {};
    uint8_t epMarker = 0; // file of the pawn that has just made a double step, plus 1; 0 none
    uint8_t blackToMove = 0;
    // Castling flags: White O-O, White O-O-O, Black O-O, Black O-O-O.
    bool castleWK = true, castleWQ = true, castleBK = true, castleBQ = true;
    int moveNumber = 1;

    static int index(int file, int rank) { return file * 8 + rank; }
    void standardStart();
};

// One decoded move: squares as CbfBoard indexes, promotion 0 or a piece code
// (QUEEN, ROOK, BISHOP, KNIGHT) without colour.
struct CbfMove {
    int from = 0, to = 0, promotion = 0;
};

// The n-th candidate move (from 1) of the side to move; false when there is none.
bool DecodeCbfMove(const CbfBoard& board, int n, CbfMove& out);

// Makes a decoded move: en passant, promotion, the rook of a castling, the marker and the side.
void MakeCbfMove(CbfBoard& board, const CbfMove& move);
