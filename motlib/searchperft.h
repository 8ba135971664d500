#pragma once
// Perft over the search board: the full-width stage sequence (recaptures,
// captures with en passant, quiet moves) or, in check, the evasion stages,
// with the search's duplicate filters, the legality test after make and
// promotions tried with all four pieces. Its counts equal the host's perft.
#include <cstdint>

// Builds the search board on the engine position (keys computed first); the
// move before the root comes from the en-passant square.
void BuildSearchRoot();

// Builds the search board from the engine position (keys included) and
// counts the leaves to depth (1 to 36).
uint64_t SearchPerft(int depth);
