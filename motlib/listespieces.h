#pragma once
// Piece lists beside the board (king in slot 0) and the incremental
// positional score S0 kept by make and unmake.
#include <cstdint>

extern uint8_t ListePieces[2][16];
extern uint8_t NombrePieces[2]; // men other than the king
extern uint8_t IndicePiece[120];

void InitListesPieces();
void RetirePieceListe(int side, int square);
void AjoutePieceListe(int side, int square);
void RetireValeurCase(int square);
void AjouteValeurCase(int square);
