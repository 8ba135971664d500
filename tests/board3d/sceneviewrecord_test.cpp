// The saved view of a 3D board window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "board3d/sceneviewrecord.h"

using namespace pm::b3d;

// The expected offsets follow from the layout: six vectors of three 4-byte floats take bytes 0 to
// 71, three 4-byte colours take 72 to 83, and the option bytes start at 84. A field added or
// reordered in the record moves them, so saved views would no longer read back.
TEST(SceneViewRecord, EncodesFieldByFieldAndReadsBack) {
    SceneViewRecord r;
    r.cameraPosition = {0, 0, 12};
    r.boardPosition = {1, -2, 0.5f};
    r.cameraDirection = {0, 0, -1};
    r.cameraUp = {0, 1, 0};
    r.boardDirection = {0, 1, 1};
    r.boardUp = {0, 1, 0};
    r.background = toD3DColor({0.2f, 0.2f, 0.5f, 1});
    r.blackPieces = 0xFFA61A00;
    r.whitePieces = 0xFFFFFFE6;
    r.designType = 3;
    r.shadeMode = 2;
    r.shadows = 1;
    r.dither = 1;
    auto b = r.encode();
    EXPECT_EQ(b.size(), 92u);
    EXPECT_EQ(b[8], 0x00); // 12.0f = 0x41400000, little-endian
    EXPECT_EQ(b[11], 0x41);
    EXPECT_EQ(b[72], 0x80); // background blue 0.5 -> 128 in the low byte
    EXPECT_EQ(b[84], 3);
    EXPECT_EQ(b[90], 0);
    auto back = SceneViewRecord::decode(b.data(), b.size());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->boardPosition, r.boardPosition);
    EXPECT_EQ(back->blackPieces, r.blackPieces);
    EXPECT_EQ(back->designType, 3);
    EXPECT_EQ(back->shadeMode, 2);
    EXPECT_EQ(back->shadows, 1);
    EXPECT_EQ(back->dither, 1);
    // A channel is stored in one byte, so 0.5 comes back as 128 / 255, about 0.502, and needs a
    // tolerance.
    pm::rm::Color c = fromD3DColor(r.background);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
}

TEST(SceneViewRecord, DamagedRecordsAreRefusedOrMended) {
    SceneViewRecord r;
    r.cameraDirection = {0, 0, -1};
    r.boardDirection = {0, 1, 1};
    auto good = r.encode();
    // One byte short of the 92 is already refused. The next line gives the right length with no
    // data, so there only the null pointer can be the reason.
    EXPECT_FALSE(SceneViewRecord::decode(good.data(), 91).ok());
    EXPECT_FALSE(SceneViewRecord::decode(nullptr, 92).ok());
    auto nan = good;
    float q = std::numeric_limits<float>::quiet_NaN();
    // Offset 12 is the first float after the camera position. The copy goes through memcpy because
    // the record is a run of bytes.
    std::memcpy(&nan[12], &q, 4);
    EXPECT_FALSE(SceneViewRecord::decode(nan.data(), nan.size()).ok());
    // Encoding does not check anything. This record differs from the good one only in its unset
    // directions, so they are what decode refuses.
    auto noDir = SceneViewRecord{}.encode();
    EXPECT_FALSE(SceneViewRecord::decode(noDir.data(), noDir.size()).ok());
    // Out-of-range option bytes fall back to the defaults.
    auto odd = good;
    // Design type 3 and shade mode 2 survive in the test above, so 9 and 7 are replaced for being
    // out of range, by 2 and 1.
    odd[84] = 9;
    odd[85] = 7;
    auto m = SceneViewRecord::decode(odd.data(), odd.size());
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m->designType, 2);
    EXPECT_EQ(m->shadeMode, 1);
}
