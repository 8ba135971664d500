// Board geometry of the 3D window: squares, drops, move paths, shadows, lens.
#include <gtest/gtest.h>

#include <cmath>

#include "board3d/boardgeometry.h"

using namespace pm::b3d;

TEST(BoardGeometry, PointToSquareAtCentresAndEdges) {
    struct Case {
        float x, y;
        bool on;
        int file, rank;
    } cases[] = {
        {3.5f, -3.5f, true, 0, 0},   // a1
        {-3.5f, 3.5f, true, 7, 7},   // h8
        {3.99f, 0.2f, true, 0, 4},
        {4.0f, 0.0f, false, -1, 4},  // the outer edge of file a is off the board
        {-4.2f, 0.0f, false, 8, 4},  // beyond h
        {0.0f, -4.5f, true, 3, 0},   // up to a unit in front of rank 1 is still rank 0
        {0.0f, 4.0f, false, 3, 8},
    };
    for (const Case& c : cases) {
        int f = 99, r = 99;
        EXPECT_EQ(PointToSquare(c.x, c.y, f, r), c.on) << c.x << "," << c.y;
        EXPECT_EQ(f, c.file) << c.x << "," << c.y;
        EXPECT_EQ(r, c.rank) << c.x << "," << c.y;
    }
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            BoardPoint p = SquareCentre(f, r);
            int ff, rr;
            ASSERT_TRUE(PointToSquare(p.x, p.y, ff, rr));
            EXPECT_EQ(ff * 8 + rr, f * 8 + r);
        }
}

TEST(BoardGeometry, MovePathsEndOnTheTargetCentre) {
    // A rook's move of three squares: five renders per square.
    auto rook = MovePath(0, 0, 0, 3, false);
    EXPECT_EQ(rook.size(), 15u);
    for (const BoardPoint& p : rook) EXPECT_FLOAT_EQ(p.z, 0);
    // A diagonal bishop move changes both coordinates at every step.
    auto bishop = MovePath(2, 0, 5, 3, false);
    for (size_t i = 1; i + 1 < bishop.size(); ++i) {
        EXPECT_NE(bishop[i].x, bishop[i - 1].x);
        EXPECT_NE(bishop[i].y, bishop[i - 1].y);
    }
    BoardPoint end = SquareCentre(5, 3);
    EXPECT_FLOAT_EQ(bishop.back().x, end.x);
    EXPECT_FLOAT_EQ(bishop.back().y, end.y);
    // A knight rises by 0.4 in the first half, sinks by 0.25, never below 0, lands at 0.
    auto knight = MovePath(1, 0, 2, 2, true);
    float prev = 0, peak = 0;
    bool sinking = false;
    for (size_t i = 0; i + 1 < knight.size(); ++i) {
        float h = knight[i].z;
        EXPECT_GE(h, 0);
        if (h < prev) sinking = true;
        if (!sinking) EXPECT_NEAR(h - prev, 0.4f, 1e-5f);
        else EXPECT_TRUE(std::fabs(prev - h - 0.25f) < 1e-5f || h == 0);
        peak = std::max(peak, h);
        prev = h;
    }
    EXPECT_GT(peak, 0.7f);
    EXPECT_FLOAT_EQ(knight.back().z, 0);
}

TEST(BoardGeometry, MeshIndexShadowsAndLens) {
    EXPECT_EQ(MeshIndexForCode(1, 1), 0);
    EXPECT_EQ(MeshIndexForCode(22, 1), 5);
    EXPECT_EQ(MeshIndexForCode(17, 2), 6);
    EXPECT_EQ(MeshIndexForCode(22, 2), 11);
    EXPECT_EQ(MeshIndexForCode(0, 2), -1);
    EXPECT_EQ(MeshIndexForCode(7, 1), -1);

    EXPECT_TRUE(ShadowsFall(3.2f, 0));
    EXPECT_TRUE(ShadowsFall(-2, 5));
    EXPECT_FALSE(ShadowsFall(1, 5));
    EXPECT_FALSE(ShadowsFall(5, -0.1f));

    int lens = 0;
    EXPECT_FLOAT_EQ(FieldForLens(lens), 0.2f);
    lens = 2;
    EXPECT_FLOAT_EQ(FieldForLens(lens), 1.0f);
    lens = 7;
    EXPECT_FLOAT_EQ(FieldForLens(lens), 0.5f);
    EXPECT_EQ(lens, 1);
    // Recentring puts the camera back by the lens: telephoto, normal, wide angle.
    EXPECT_FLOAT_EQ(RecentreDistance(0), 26.0f);
    EXPECT_FLOAT_EQ(RecentreDistance(1), 12.0f);
    EXPECT_FLOAT_EQ(RecentreDistance(2), 8.0f);
}

// A turn of the board by the mouse stops where its top would leave the
// camera's sight; a turn back towards the camera is never held.
TEST(BoardGeometry, TurnsOfTheBoardKeepItsTopTowardsTheCamera) {
    using pm::rm::Vec3;
    const Vec3 tilted = pm::rm::normalized(Vec3{0, 1, 1}), camera{0, 0, 12}, x{1, 0, 0};
    auto facingAfter = [&](Vec3 normal, float angle) {
        return pm::rm::dot(pm::rm::rotateAbout(normal, x, LimitBoardTurn(normal, camera, x, angle)), Vec3{0, 0, 1});
    };
    // Towards the camera (the board seen from above): the whole turn.
    EXPECT_FLOAT_EQ(LimitBoardTurn(tilted, camera, x, 0.5f), 0.5f);
    // Away from it: the turn stops at the least facing, however large it was.
    for (float angle : {-0.8f, -1.0f, -3.0f}) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(facingAfter(tilted, angle), kLeastBoardFacing, 1e-4f);
        EXPECT_LT(LimitBoardTurn(tilted, camera, x, angle), 0.0f);
    }
    EXPECT_FLOAT_EQ(LimitBoardTurn(tilted, camera, x, -0.2f), -0.2f) << "far from the limit";
    // A board seen from below (a spin left it so) turns back but no further down.
    const Vec3 under = pm::rm::normalized(Vec3{0, 1, -1});
    EXPECT_FLOAT_EQ(LimitBoardTurn(under, camera, x, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(LimitBoardTurn(under, camera, x, -0.3f), 0.0f);
    // About the board's own normal its face stays as it was.
    EXPECT_FLOAT_EQ(LimitBoardTurn(tilted, camera, tilted, 2.0f), 2.0f);
}
