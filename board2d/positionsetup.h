#pragma once
// What the position editor does to a game record beyond the record's own
// set-up operations: make the edited board its start position and apply the
// castling rights and side chosen at the end.
#include <cstdint>
#include <string>

// The end-of-setup choices: castling allowed (white queen side, white king
// side, black queen side, black king side) and the side to move (0 White).
struct PositionEndRecord {
    uint8_t whiteQueenSide = 0, whiteKingSide = 0, blackQueenSide = 0, blackKingSide = 0;
    uint8_t side = 0;
};

// The edited board becomes the game's start: its moves are dropped, and
// nothing of the position before it (ply count, e.p. square, status) remains.
void SetupStartFromBoard(int game);
// Castling allowed where king and rook stand at home; the game's side to move.
PositionEndRecord SetupEndRecord(int game);
// The record applied to the start position; an empty text when the engine
// accepts it, else why not (the game is then left as it was).
std::string SetupApplyEnd(int game, const PositionEndRecord& record);
// The row of the text for a piece-count code.
int SetupPieceCountRow(int code);
