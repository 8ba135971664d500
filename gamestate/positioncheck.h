#pragma once
// Whether a position read from a file or set up by hand can be played: the
// same gate the engine keeps, with its reason in the language in use.
#include <string>

#include "motlib/positionrecord.h"

// Empty when the position can be played, else why not (a missing or second
// king, a pawn on a back rank, more than 16 men, the side not to move in
// check). The castling rights and the e.p. square must already fit the board.
std::string PositionRefusal(const PositionRecord& record);
