#pragma once
// Perft over the search board: the full-width stage sequence (recaptures,
// captures with en passant, quiet moves) or, in check, the evasion stages,
// with the search's duplicate filters, the legality test after make and
// promotions tried with all four pieces; the last ply is counted from the
// attack and push maps instead. Its counts equal the host's perft.
#include "motlib/searchstate.h"

#include <cstdint>

// Builds the search board on the engine position (keys computed first); the
// move before the root comes from the en-passant square.
void BuildSearchRoot();

// Builds the search board from the engine position (keys included) and
// counts the leaves to depth (1 to 36).
uint64_t SearchPerft(int depth);

// The side's men pinned to their own king, each with the step of its pin line.
struct SearchPins {
    uint32_t slots = 0;
    int8_t step[16];
};
SearchPins FindSearchPins(int32_t side);

// The leaves one ply below the position, side to move at ply, counted from
// the attack and push maps without making a move but en passant.
uint64_t CountLastPly(int ply, int32_t side);
