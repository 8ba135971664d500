// The twelve 3D designs and the clock written at build time, read back
// through the program's own .x reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/rm/xfile.h"

using namespace pm::rm;

namespace {

struct DesignFiles {
    const char* set;
    const char* board;
};

const DesignFiles kDesigns[] = {{"LIGHT", "LIGHT.X"},       {"MODERN", "MODERN.X"},     {"ESPACE", "ESPACE.X"},
                                {"CLASSIQ", "CLASSIQ.X"},   {"ANTIQ", "ANTIQ.X"},       {"CHAOS", "CHAOS.X"},
                                {"RA", "RA.X"},             {"SF60", "SF60.X"},         {"UFO", "UFO.X"},
                                {"STAUN1", "STAUNTO1.X"},   {"STAUNTON", "STAUNTO2.X"}, {"INCA", "INCA.X"}};

const std::string kRoot = std::string(PM_SHARE_DIR) + "/3d/";

float luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A mesh file read through the reader with its frames' names and the pictures
// its materials name, found beside it and read through the picture reader.
MeshBuilder loadChecked(const std::string& path, const std::string& frame) {
    std::vector<std::string> frames;
    auto mesh = loadXFile(path, &frames);
    EXPECT_TRUE(mesh.ok()) << mesh.error();
    if (!mesh) return {};
    EXPECT_EQ(frames, std::vector<std::string>{frame});
    const TextureLoader pictures = texturesBeside(path);
    int named = 0;
    for (const Material& m : mesh->materials) {
        if (m.textureName.empty()) continue;
        ++named;
        const TexturePtr t = pictures(m.textureName);
        EXPECT_TRUE(t && t->image.width() >= 64) << m.textureName;
    }
    EXPECT_GT(named, 0) << "the mapped look has pictures";
    return std::move(*mesh);
}

} // namespace

TEST(GeneratedMeshes, EveryBoardIsFlatWhereThePiecesStandWithA1Dark) {
    for (const DesignFiles& d : kDesigns) {
        SCOPED_TRACE(d.board);
        const std::string path = kRoot + "Chessboa/" + d.board;
        auto board = loadChecked(path, d.set);
        ASSERT_FALSE(board.vertices.empty());
        Vec3 lo, hi;
        ASSERT_TRUE(board.bounds(lo, hi));
        EXPECT_LT(lo.x, -4.2f);
        EXPECT_GT(hi.y, 4.2f);
        // The first surface straight down at every square's centre is z = 0.
        for (int file = 0; file < 8; ++file)
            for (int rank = 0; rank < 8; ++rank) {
                const Vec3 from{3.5f - static_cast<float>(file), static_cast<float>(rank) - 3.5f, 5};
                auto t = board.intersect(from, {0, 0, -1});
                ASSERT_TRUE(t.has_value()) << file << rank;
                EXPECT_NEAR(5 - *t, 0, 2e-3f) << file << rank;
            }
        ASSERT_GE(board.materials.size(), 3u);
        EXPECT_LT(luminance(board.materials[1].diffuse), luminance(board.materials[0].diffuse));
    }
}

TEST(GeneratedMeshes, EverySetHasTwelvePiecesStandingOnTheirSquareInOrderOfHeight) {
    const char* kinds = "pnbrqk";
    for (const DesignFiles& d : kDesigns) {
        for (const char* side : {"w", "b"}) {
            float top[6] = {};
            for (int k = 0; k < 6; ++k) {
                const std::string path = kRoot + "pieces/" + d.set + "/" + side + kinds[k] + ".x";
                SCOPED_TRACE(path);
                const MeshBuilder mesh = loadChecked(path, std::string(side) + kinds[k]);
                Vec3 lo, hi;
                ASSERT_TRUE(mesh.bounds(lo, hi));
                EXPECT_NEAR(lo.z, 0, 1e-3f);
                EXPECT_LE(std::max(hi.x - lo.x, hi.y - lo.y), 0.92f);
                top[k] = hi.z;
            }
            // Pawns are the smallest and kings the tallest, in every theme.
            for (int k = 1; k < 5; ++k) {
                EXPECT_GT(top[k], top[0]) << d.set << kinds[k];
                EXPECT_LT(top[k], top[5]) << d.set << kinds[k];
            }
        }
    }
}

TEST(GeneratedMeshes, TheClockHasItsDialsHandsAndButtonsWhereTheWindowPutsThem) {
    const MeshBuilder body = loadChecked(kRoot + "clock/clock01.x", "Clock");
    Vec3 lo, hi;
    ASSERT_TRUE(body.bounds(lo, hi));
    // The front is at z = 0 or a little proud of it; the buttons' seats top out near y = 1.9.
    EXPECT_NEAR(hi.y, 1.9f, 0.05f);
    EXPECT_LT(hi.z, 0.2f);
    EXPECT_LT(lo.z, -1.8f);
    // Each dial's face is hit straight on at its centre, just behind the hands.
    for (float x : {-1.61f, 1.61f}) {
        auto t = body.intersect({x, 0, 5}, {0, 0, -1});
        ASSERT_TRUE(t.has_value());
        EXPECT_NEAR(5 - *t, 0, 0.01f);
    }
    float length[2] = {};
    const char* hands[2] = {"clock/cheure.x", "clock/cminute.x"};
    const char* frames[2] = {"HourHand", "MinuteHand"};
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> names;
        auto hand = loadXFile(kRoot + hands[i], &names);
        ASSERT_TRUE(hand.ok()) << hand.error();
        EXPECT_EQ(names, std::vector<std::string>{frames[i]});
        ASSERT_TRUE(hand->bounds(lo, hi));
        // Pointing to twelve along +y, thin, lying just above z = 0.
        EXPECT_GT(hi.y, 0.5f);
        EXPECT_LT(hi.x - lo.x, 0.2f);
        EXPECT_LT(hi.z, 0.05f);
        length[i] = hi.y;
    }
    EXPECT_GT(length[1], length[0]);
    EXPECT_LT(length[1], 1.26f);
    const MeshBuilder button = loadChecked(kRoot + "clock/clocbout.x", "Button");
    ASSERT_TRUE(button.bounds(lo, hi));
    EXPECT_NEAR(lo.y, 0, 1e-3f);
    EXPECT_GT(hi.y, 0.2f);
}
