#include "board3d/boardgeometry.h"

#include <cmath>

namespace pm::b3d {

BoardPoint SquareCentre(int file, int rank) {
    return {static_cast<float>(7 - file) - 3.5f, static_cast<float>(rank) - 3.5f, 0};
}

bool PointToSquare(float x, float y, int& file, int& rank) {
    // Truncation towards zero, so up to one unit in front of rank 1 still
    // counts as rank 0 and the files beyond the a-side edge run past 7.
    file = x + 4 > 0 ? 7 - static_cast<int>(x + 4) : 7 - static_cast<int>(x + 3);
    rank = static_cast<int>(y + 4);
    return file >= 0 && file <= 7 && rank >= 0 && rank <= 7;
}

std::vector<BoardPoint> MovePath(int fromFile, int fromRank, int toFile, int toRank, bool hop) {
    BoardPoint a = SquareCentre(fromFile, fromRank), b = SquareCentre(toFile, toRank);
    float sx = (b.x > a.x) - (b.x < a.x), sy = (b.y > a.y) - (b.y < a.y);
    float lx = std::fabs(b.x - a.x), ly = std::fabs(b.y - a.y);
    // Along a straight line: the shorter axis steps in proportion.
    if (sx != 0 && sy != 0) {
        if (lx < ly) sx *= lx / ly;
        else if (ly < lx) sy *= ly / lx;
    }
    std::vector<BoardPoint> path;
    float x = a.x, y = a.y, h = 0;
    while (std::fabs(b.x - x) > 0.2f || std::fabs(b.y - y) > 0.2f) {
        if (std::fabs(b.x - x) > 0.2f) x += 0.2f * sx;
        if (std::fabs(b.y - y) > 0.2f) y += 0.2f * sy;
        if (hop) {
            float fromStart = std::hypot(x - a.x, y - a.y), toEnd = std::hypot(b.x - x, b.y - y);
            h = fromStart <= toEnd ? h + 0.4f : std::max(0.0f, h - 0.25f);
        }
        path.push_back({x, y, h});
        if (path.size() > 200) break; // cannot happen for squares of the board
    }
    path.push_back(b);
    return path;
}

int MeshIndexForCode(int code, int designType) {
    if (code >= 1 && code <= 6) return code - 1;
    if (code >= 17 && code <= 22) return designType == 2 ? code - 11 : code - 17;
    return -1;
}

bool ShadowsFall(float lightHeight, float cameraHeight) {
    return (lightHeight <= -2 || lightHeight >= 3.2f) && cameraHeight >= 0;
}

float FieldForLens(int& lens) {
    switch (lens) {
    case 0: return 0.2f;
    case 1: return 0.5f;
    case 2: return 1.0f;
    default: lens = 1; return 0.5f;
    }
}

float RecentreDistance(int lens) {
    return lens == 0 ? 26.0f : lens == 2 ? 8.0f : 12.0f;
}

float LimitBoardTurn(rm::Vec3 normal, rm::Vec3 toCamera, rm::Vec3 axis, float angle) {
    if (rm::length(axis) == 0 || rm::length(toCamera) == 0 || rm::length(normal) == 0) return angle;
    const rm::Vec3 c = rm::normalized(toCamera);
    auto facing = [&](float t) { return rm::dot(rm::normalized(rm::rotateAbout(normal, axis, t)), c); };
    const float now = facing(0), after = facing(angle);
    if (after >= kLeastBoardFacing || after >= now) return angle;
    if (now < kLeastBoardFacing) return 0;
    // The turn crosses the limit once within one mouse step: find where.
    float lo = 0, hi = angle;
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (facing(mid) >= kLeastBoardFacing ? lo : hi) = mid;
    }
    return lo;
}

} // namespace pm::b3d
