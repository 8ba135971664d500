#pragma once
// The principal variation as a triangle of rows up to ply 12, and the line
// table that keeps one line per root move from one iteration to the next.
#include <cstdint>

// A move word: low byte from square x2, high byte to square x2; a from byte
// of 0 ends a line, 0xF0F0 is no move.
constexpr uint16_t kNoMoveWord = 0xF0F0;
constexpr int kPvPlies = 13;        // plies 0..12 keep a line
constexpr int kLineWords = 12;      // words per line of TableVariantes
constexpr int kVariantLines = 100;  // root moves with a line

// The best move recorded at each ply.
extern uint16_t PvMoveWord[kPvPlies];
// Row p (1..11): the moves of plies p+1..12 of ply p's line (12 - p words).
extern uint16_t PvRows[kPvPlies][kLineWords];
// Row 0: the root move, the expected reply, then the rest of the line.
extern uint16_t RootLine[kPvPlies];
extern uint16_t TableVariantes[kVariantLines][kLineWords];

inline uint16_t PvWord(int32_t from2, int32_t to2) {
    return static_cast<uint16_t>((from2 & 0xFF) | ((to2 & 0xFF) << 8));
}

// Clears the from byte of a ply's word before its node records anything;
// plies beyond 12 keep no line.
void ClearPvMoveWord(int ply);
// A move raised alpha (or cut off) at ply: its row becomes the move and the child's row.
void RecordPvMove(int ply, int32_t from2, int32_t to2);
// Every line of TableVariantes becomes no move.
void VideVariantes();
// Line i (words 0-10) into RootLine words 1-11.
void ChargeVariante(int32_t i);
// RootLine from word 1 into line i, when the reply is set.
void SauveVariante(int32_t i);
// The 12 words of line a onto line b.
void CopieVariante(int32_t a, int32_t b);
// The moves of line i into PvHint[1..12].
void SuitVariante(int32_t i);
// Clears the rows, RootLine and PvMoveWord.
void VideLignesPv();
