#pragma once
// Square-control weights: how much each square matters to both sides (the mixed
// row) and to each side (SquareWeights), and the value they give a man on a square.

// Clears and seeds the mixed row and both SquareWeights rows.
void Init_coeff();
// Adds king-wing weights when the kings stand on opposite wings.
void Calcul_Coeffs();
// The value of a man (engine piece code) on a square: positive for white, negative for black.
int ControlWeight(int code, int square);
// Endgame pawn-contact term of a king on a square (white >= 0, black <= 0).
int KingPawnContactWhite(int square);
int KingPawnContactBlack(int square);
// One line (king direction index 0..7) of a bishop, rook or queen.
int SliderLineValue(int code, int square, int direction);
// Marks, in the opponent's rows, the squares behind the men on a man's lines.
void RayBonus(int code, int square);
