#pragma once
// King and pawn against king: a fixed cascade of rules on the three men's
// coordinates, with a one-step look-ahead when the weak side is to move.

// Score from the view of the side that made the last move: 0 when drawn.
int KpkEval(int strongSide, int strongKing, int weakKing, int pawn, int blackToMove);
// Normalised position (pawn on files 1..4 moving up), strong side to move: 1 won, 0 drawn.
int KpkRules(int pf, int pr, int kf, int kr, int df, int dr);
// Weak side to move: 1 when every legal king step leads to a won position.
int KpkLookAhead(int pf, int pr, int kf, int kr, int df, int dr);
