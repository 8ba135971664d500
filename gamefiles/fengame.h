#pragma once
// Setting a game up from a FEN or EPD line and writing a game's position as
// one: the game's start position, its header's FEN tag, and FEN files (one
// position) and EPD files (one position a line).
#include <string>

#include "platform/core/result.h"

class CPartie;

// Sets game slot up from the text: a new start position with an empty move
// tree, a reset clock and the FEN tag. A position the engine cannot hold is
// refused and leaves the game as it was. With placementOnly only the board
// array changes (after the tree and clock are reset), for a preview.
// Without listMoves the legal moves are left to the caller, who plays on.
// Without tags the header is left empty, FEN tag included, for a caller that
// writes the game's own tags next.
pm::Result<void> ParseFen(const std::string& text, int slot, int placementOnly, bool listMoves = true,
                          bool tags = true);

// The common last step of ParseFen, once board and record hold the position:
// no move played, the legal moves, the FEN tag.
void FinishFenSetup(const std::string& fen, int slot, bool listMoves = true);

// The game's current position; "\n" behind it with newline.
void WriteFen(std::string& out, int slot, int withNewline);
std::string FenOfGame(const CPartie& game);

// The first line of a FEN file, read into the game.
pm::Result<void> ReadFenFile(const std::string& fileName, int slot);
// Writes the position as a new file, or appends it as one line of an EPD file.
pm::Result<void> WriteFenFile(const std::string& fileName, int slot);
pm::Result<void> AppendFenFile(const std::string& fileName, int slot);
