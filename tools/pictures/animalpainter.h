#pragma once
// The animal chessmen: a rabbit for the pawn, a horse for the knight, an owl
// for the bishop, an elephant carrying a tower for the rook, an eagle for the
// queen and a crowned lion for the king, each on a round base like a chessman
// and wearing the piece's own sign on the body, so the set reads at a glance.
#include "piecepainter.h"

// One animal (kind 0 pawn .. 5 king) in a cell of its own, black around it.
QImage paintAnimal(int cellWidth, int cellHeight, int kind, bool black, const PieceStyle& style);

// The 6 x 2 sheet of the animals, laid out as paintPieceSheet's.
QImage paintAnimalSheet(int cellWidth, int cellHeight, const PieceStyle& style);
