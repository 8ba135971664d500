#pragma once
// Perft over the search board: the full-width stage sequence (recaptures,
// captures with en passant, quiet moves) or, in check, the evasion stages,
// with the search's duplicate filters, the legality test after make and
// promotions tried with all four pieces; the last ply's moves are judged
// without making them. Its counts equal the host's perft.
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

// The leaves a move of perft's stages makes at the last ply, judged without
// making it (0 illegal, 4 for a promotion, else 1); en passant, which can
// uncover a line on the king, is made and tested.
uint64_t CountLastPlyMove(int ply, int32_t side, const SearchMove& move, const SearchPins& pins);
