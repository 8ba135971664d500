#pragma once
// Importing one game of a ChessBase database into a game slot: its start
// position, its moves and variations into the move tree, its row into the
// game's header.
#include <string>

#include "gamefiles/chessbasereader.h"
#include "platform/core/result.h"

// The moves read by ReadChessBaseGames (rows only off) into the game in slot.
// Reading stops at the first move that is not legal; the moves before it stay.
pm::Result<void> ImportCbfGame(int slot, const CbfReadOut& read);

// Game n of base (the file name without ".cbf") into slot, with its header
// and source line. A game whose record cannot be read shows "Invalid game".
pm::Result<void> LoadChessBaseGame(const std::string& base, int n, int slot);

// The FEN of a position of the format's board.
std::string CbfBoardFen(const CbfBoard& board);
// The text of ReadChessBaseGames as PGN movetext in coordinates.
std::string CbfMovesAsMovetext(const std::string& moves);
