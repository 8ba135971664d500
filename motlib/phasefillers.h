#pragma once
// The phase fillers that the root analysis runs to fill the coefficient tables.

// Opening (phase 0) and middlegame (phase 1).
void Debut();
void Milieu();
// General endgame (phase 2).
void finale();
// King-and-pawn filler: mode 1 for phase 3, mode 2 from the endgame filler.
void RoiEtPions(int mode);
// Simple mates: side 0 white mates (phase 4), side 1 black mates (phase 5).
void Matsimple(int side);
