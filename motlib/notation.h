#pragma once
// Move texts for the host: coordinate form and standard algebraic notation.
#include "motlib/coup.h"

extern char TexteCoup[16];

// Coordinate text (e2-e4, e5xd6ep+) into TexteCoup; returns TexteCoup.
const char* CoupEnTexte(const Coup* m);
// Algebraic text of a legal move of the side to move; out takes at least 10
// characters. For castling only the check suffix is written.
void CoupEnAlgebrique(const Coup* m, char* out);
// The same, with the legal moves already listed (not in the level 2 move
// list, which the mate test overwrites): spares a generation per move when
// a whole list is written out. The check vectors must be those of the position,
// as CalculeEchecs(Trait) leaves them; they are left so. Returns the text's length.
int CoupEnAlgebriqueParmi(const Coup* m, const Coup* legaux, int nombre, char* out);
// The text without its check or mate mark, which the position after the
// move tells: MarqueEchecJoue() once the move is made.
int CoupEnAlgebriqueSansEchec(const Coup* m, const Coup* legaux, int nombre, char* out);
// After a move made by JoueCoup: '+' for a check, '#' for a mate, else 0. It
// overwrites the level 2 move list and the check vectors.
char MarqueEchecJoue();
