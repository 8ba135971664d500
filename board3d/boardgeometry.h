#pragma once
// The board's geometry in board-frame units: one unit per square, file a at
// x = +3.5, rank 1 at y = -3.5, z the height above the board.
#include <vector>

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

} // namespace pm::b3d
