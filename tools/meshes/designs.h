#pragma once
// The twelve 3D designs: for each a board mesh and a piece set whose faces
// carry roles (material index 0 the body, 1 and 2 trims), and the finish of
// every role in each colour: a material and, for the mapped look, a picture.
#include <functional>
#include <string>
#include <vector>

#include "platform/rm/meshbuilder.h"
#include "tools/meshes/textures.h"

namespace pm::meshes {

enum class PieceKind { Pawn, Knight, Bishop, Rook, Queen, King };

// A picture drawn for a design, and the name it is written under.
struct Picture {
    std::string file; // beside the meshes that name it
    Surface surface = Surface::LightWood;
    uint32_t seed = 1;
    rm::Color tint{0, 0, 0, 0};
    int size = 256;
};

struct Finish {
    rm::Material material;
    Picture picture; // file empty: no picture
};

// A finish whose diffuse colour is the picture's light tone, so that the
// design looks the same with its pictures and without them.
Finish pictured(Picture p, float power, float specular);
Finish plain(rm::Color c, float power, float specular, rm::Color emissive = {0, 0, 0, 1});

struct Design {
    std::string name;     // the piece-set folder under 3d/pieces
    std::string meshFile; // the board under 3d/Chessboa
    std::function<rm::MeshBuilder(PieceKind)> piece;
    std::vector<Finish> white, black; // by role
    std::function<rm::MeshBuilder()> board;
    std::vector<Finish> boardFinishes; // by the board mesh's material index
};

const std::vector<Design>& designs();

// The sets, by family.
rm::MeshBuilder lightPiece(PieceKind k);
rm::MeshBuilder classicPiece(PieceKind k);
rm::MeshBuilder stauntonPiece(PieceKind k);
rm::MeshBuilder clubPiece(PieceKind k);
rm::MeshBuilder antiquePiece(PieceKind k);
rm::MeshBuilder egyptianPiece(PieceKind k);
rm::MeshBuilder incaPiece(PieceKind k);
rm::MeshBuilder spacePiece(PieceKind k);
rm::MeshBuilder sixtiesPiece(PieceKind k);
rm::MeshBuilder saucerPiece(PieceKind k);
rm::MeshBuilder modernPiece(PieceKind k);
rm::MeshBuilder chaosPiece(PieceKind k);

// Boards: 64 squares on z = 0 centred on the origin, a1 dark, with a frame.
// Material 0 light squares, 1 dark squares, 2 the frame, 3 and up trims.
struct BoardStyle {
    float border = 0.55f;    // frame width beyond the squares
    float thickness = 0.32f; // frame depth below the squares
    float frameRise = 0.0f;  // frame top above the squares
    float bevel = 0.08f;     // chamfer of the frame's outer top edge
    float gap = 0.0f;        // groove between squares
    float squareRelief = 0;  // squares raised by this above z = 0 at most
    float jitter = 0;        // random height and tilt of each square
    int steps = 0;           // stepped frame of that many tiers
    bool inlay = true;       // a trim line round the squares
    bool feet = false;
    uint32_t seed = 7;
};
rm::MeshBuilder makeBoardMesh(const BoardStyle& s);

} // namespace pm::meshes
