#pragma once
// Standard algebraic notation read against the engine's legal moves.
#include "motlib/coup.h"

#include <string>

// The legal move of the engine position that the SAN text names; false
// when it names none. Check marks, "!" and "?" and the "=" of a promotion
// may be present or not.
bool CoupDeSan(const std::string& san, Coup* out);
