#pragma once
// The board's geometry in board-frame units: one unit per square, file a at
// x = +3.5, rank 1 at y = -3.5, z the height above the board.
#include <vector>

#include "platform/rm/vec3.h"

namespace pm::b3d {

struct BoardPoint {
    float x = 0, y = 0, z = 0;
};

BoardPoint SquareCentre(int file, int rank);
// The square under a board point; false off the board.
bool PointToSquare(float x, float y, int& file, int& rank);
// Positions of the piece at each render of an animated move, ending exactly
// on the target; a knight hops.
std::vector<BoardPoint> MovePath(int fromFile, int fromRank, int toFile, int toRank, bool hop);
// Mesh index of a piece code: two-set designs (type 2) have black meshes 6-11.
int MeshIndexForCode(int code, int designType);
// Shadows only fall while the light is clearly above or below the board and
// the camera is not under it.
bool ShadowsFall(float lightHeight, float cameraHeight);
// Field of view of the lens setting; an unknown setting becomes normal (1).
float FieldForLens(int& lens);
// How far back the camera stands after recentring with a lens.
float RecentreDistance(int lens);
// How much of the board's normal stays towards the camera when the mouse
// turns the board: about ten degrees of its top face remain in sight.
inline constexpr float kLeastBoardFacing = 0.17f;
// The part of a turn of the board about axis by angle (radians; every vector
// in the scene's axes) that keeps its top towards the camera: a turn that
// would show less than kLeastBoardFacing of it stops there, and a board
// already turned further (by a spin or the camera keys) may only turn back.
float LimitBoardTurn(pm::rm::Vec3 normal, pm::rm::Vec3 toCamera, pm::rm::Vec3 axis, float angle);

} // namespace pm::b3d
