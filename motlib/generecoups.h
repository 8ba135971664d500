#pragma once
// Strictly legal move generation on the engine board, the check vectors and
// the ray table that the attack tests use.
#include "motlib/coup.h"

#include <cstdint>

constexpr int LISTE_COUPS_MAX = 1500;
constexpr int PLIS_LISTE = 32;

extern Coup ListeCoups[LISTE_COUPS_MAX];
extern int32_t BornesCoups[PLIS_LISTE + 1]; // moves of ply p: [BornesCoups[p], BornesCoups[p+1])
extern int8_t Echec1, Echec2;
// Per (from, to) pair of 0..127: kind bits (knight 2, bishop 4, rook 8,
// queen 16, king 32) and the signed step from the first towards the second.
extern uint8_t TableRayons[128][128][2];

void GenereCoups(int ply);
// The legal moves of the side to move that end on one square, as GenereCoups
// writes them, into the list of ply; the check vectors must be current.
// type 1-6: only the moves of that kind of man (castling is the king's).
void GenereCoupsVers(int ply, int target, int type = 0);
// Whether the side to move has a legal move; the list of ply is scratch.
bool AUnCoupLegal(int ply);
int CalculeEchecs(int side);
int AttaqueSur(int kingSquare, int attackerSquare);
void EchecApresCoup(const Coup* m, int moverSide);
void InitRayons();
int Clouage(int square);
bool SurLigne(int target, int step);
