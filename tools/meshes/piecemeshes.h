#pragma once
// The shapes of the default board and pieces. Pieces stand on z = 0 with z
// up, one square wide; a knight looks along +y, towards the black side.
#include "platform/rm/meshbuilder.h"

namespace pm::meshes {

enum class PieceKind { Pawn, Knight, Bishop, Rook, Queen, King };

rm::MeshBuilder makePiece(PieceKind kind, rm::Color colour);
// Eight by eight unit squares on z = 0 centred on the origin, with a frame.
rm::MeshBuilder makeBoard();

} // namespace pm::meshes
