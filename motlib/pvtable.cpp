/*
 * Keeps the best line of the search as rows that shrink by one word per ply, and one saved line
 * per root move. A node clears its word, then a move that raises alpha copies the child's row up,
 * until ply 0 fills RootLine. RootLine is also the buffer through which lines enter and leave
 * TableVariantes, so loading a line overwrites the one just searched.
 */
#include "motlib/pvtable.h"

#include "motlib/searchstate.h"

#include <algorithm>
#include <cstring>

uint16_t PvMoveWord[kPvPlies];
uint16_t PvRows[kPvPlies][kLineWords];
uint16_t RootLine[kPvPlies];
uint16_t TableVariantes[kVariantLines][kLineWords];

namespace {

inline bool validLine(int32_t i) { return i >= 0 && i < kVariantLines; }
inline int fromByte(uint16_t w) { return w & 0xFF; }

}  // namespace

void ClearPvMoveWord(int ply) {
    if (ply >= 0 && ply < kPvPlies) PvMoveWord[ply] &= 0xFF00;
}

void RecordPvMove(int ply, int32_t from2, int32_t to2) {
    if (ply < 0 || ply >= kPvPlies) return;
    PvMoveWord[ply] = PvWord(from2, to2);
    if (ply == 0) {
        RootLine[0] = PvMoveWord[0];
        RootLine[1] = PvMoveWord[1];
        std::memcpy(&RootLine[2], PvRows[1], (kLineWords - 1) * sizeof(uint16_t));
    } else if (ply <= 11) {
        // Row p holds 12 - p words: the child's move, then the child's row shortened by one.
        PvRows[ply][0] = PvMoveWord[ply + 1];
        // At ply 3, one word comes from PvMoveWord[4] and 12 - 3 - 1 = 8 from row 4, which makes
        // the 9 words of row 3; at ply 11 the copy is empty.
        std::memcpy(&PvRows[ply][1], PvRows[ply + 1], (kLineWords - ply - 1) * sizeof(uint16_t));
    }
}

void VideVariantes() { std::memset(TableVariantes, 0xF0, sizeof TableVariantes); }

void ChargeVariante(int32_t i) {
    if (!validLine(i)) return;
    std::memcpy(&RootLine[1], TableVariantes[i], 11 * sizeof(uint16_t));
}

void SauveVariante(int32_t i) {
    if (!validLine(i) || fromByte(RootLine[1]) == 0) return;
    for (int k = 0; k <= 10; ++k) {
        const uint16_t w = RootLine[1 + k];
        // 240 is the fill of VideVariantes, so a line loaded from an unused slot is not saved
        // again as moves.
        if (fromByte(w) == 240) return;
        TableVariantes[i][k] = w;
        if (fromByte(RootLine[2 + k]) == 0) return;
    }
}

void CopieVariante(int32_t a, int32_t b) {
    if (!validLine(a) || !validLine(b)) return;
    std::memcpy(TableVariantes[b], TableVariantes[a], sizeof TableVariantes[a]);
}

void SuitVariante(int32_t i) {
    if (!validLine(i)) return;
    for (int k = 0; k < kLineWords; ++k) {
        const uint16_t w = TableVariantes[i][k];
        if (fromByte(w) != 0) PvHint[k + 1] = PlyMove{w & 0xFF, w >> 8};
    }
}

void VideLignesPv() {
    std::memset(PvMoveWord, 0, sizeof PvMoveWord);
    std::memset(PvRows, 0, sizeof PvRows);
    std::memset(RootLine, 0, sizeof RootLine);
}
