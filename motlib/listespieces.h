#pragma once
// Piece lists beside the board (king in slot 0) and the incremental
// positional score S0 kept by make and unmake.
#include "motlib/coefficients.h"
#include "motlib/moteur.h"

#include <cstdint>

extern uint8_t ListePieces[2][16];
extern uint8_t NombrePieces[2]; // men other than the king
extern uint8_t IndicePiece[120];

void InitListesPieces();
void RetirePieceListe(int side, int square);
void AjoutePieceListe(int side, int square);
// The man on the square leaves or enters S0; make and unmake call these for every man they move.
inline void RetireValeurCase(int square) {
    const uint8_t p = Echiquier[square];
    S0 = static_cast<int16_t>(S0 - CoefficientTable[CouleurPiece(p)][TypePiece(p)][square]);
}
inline void AjouteValeurCase(int square) {
    const uint8_t p = Echiquier[square];
    S0 = static_cast<int16_t>(S0 + CoefficientTable[CouleurPiece(p)][TypePiece(p)][square]);
}
