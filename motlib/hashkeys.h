#pragma once
// Random key terms of the transposition and pawn tables, generated from two
// small shift registers, and the full keys of the engine position.
#include <cstdint>

// Per colour (white, black), type 1..6 and 10x12 square.
extern uint32_t IndexKeyTable[2][7][120];
extern uint32_t CheckKeyTable[2][7][120];
// Per colour and 10x12 square.
extern uint32_t PawnKeyTable[2][120];
extern uint16_t PawnCheckTable[2][120];
// Castling-right terms of HashIndexKey and the side-to-move term of the probe.
extern uint32_t CleRoqueBlancRoi;
extern uint32_t CleRoqueBlancDame;
extern uint32_t CleRoqueNoirRoi;
extern uint32_t CleRoqueNoirDame;
extern uint32_t CleTrait;

// The two shift registers: n steps from 1 of the 7-bit (0x83) and the 10-bit (0x409) one.
uint32_t RegistreR7(int n);
uint32_t RegistreR10(int n);
// 8 x rank + file (0..63) of a 10x12 square, 0 off the board.
int NumeroCase64(int square);

// Fills every key table above; the same values on every call.
void GenereCles();
// The four position keys of the engine position on Echiquier with its castling
// rights (not the side to move, not the en-passant square); forgets the pawn
// evaluation's remembered keys.
void CalculeCles();
