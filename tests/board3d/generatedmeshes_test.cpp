// The default board design and piece sets written at build time.
#include <gtest/gtest.h>

#include <string>

#include "platform/rm/xfile.h"

using namespace pm::rm;

TEST(GeneratedMeshes, PiecesStandOnTheirSquareAndTheBoardCoversEightByEight) {
    const std::string root = std::string(PM_SHARE_DIR) + "/3d/";
    float pawnTop = 0, kingTop = 0;
    for (const char* side : {"w", "b"})
        for (const char* kind : {"p", "n", "b", "r", "q", "k"}) {
            auto mesh = loadXFile(root + "pieces/LIGHT/" + side + kind + ".x");
            ASSERT_TRUE(mesh.ok()) << mesh.error();
            Vec3 lo, hi;
            ASSERT_TRUE(mesh->bounds(lo, hi));
            EXPECT_NEAR(lo.z, 0, 1e-4f) << side << kind;
            EXPECT_LE(std::max(hi.x - lo.x, hi.y - lo.y), 0.8f) << side << kind;
            EXPECT_FALSE(mesh->materials.empty());
            if (std::string(kind) == "p") pawnTop = hi.z;
            if (std::string(kind) == "k") kingTop = hi.z;
        }
    EXPECT_GT(kingTop, pawnTop * 1.8f);
    auto board = loadXFile(root + "Chessboa/LIGHT.x");
    ASSERT_TRUE(board.ok()) << board.error();
    Vec3 lo, hi;
    ASSERT_TRUE(board->bounds(lo, hi));
    EXPECT_NEAR(hi.z, 0, 1e-4f);
    EXPECT_LE(lo.x, -4);
    EXPECT_GE(hi.y, 4);
    EXPECT_GE(board->materials.size(), 2u);
}
