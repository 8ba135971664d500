// What the 3D captured-pieces window lays out: the walk order, the rows,
// the board it borrows, its timer and its saved camera.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "board3d/capturelayout.h"

using namespace pm::b3d;

TEST(CaptureLayout, WalkOrdersOfThePlacementSetting) {
    const int32_t list[32] = {1, 5, 18, 2, 0, 2};
    struct Row {
        int placement, count;
        std::vector<int> walk;
    } rows[] = {
        {0, 4, {1, 5, 18, 2}},
        {1, 4, {18, 5, 2, 1}},
        {2, 4, {1, 2, 5, 18}},
        // Equal codes keep their order; an entry below 1 is walked over later.
        {2, 6, {0, 1, 2, 2, 5, 18}},
        {1, 6, {18, 5, 2, 2, 1, 0}},
        // Only the count's entries take part, and the count is kept to 0..32.
        {2, 0, {}},
        {2, -3, {}},
        {7, 2, {1, 5}},
    };
    for (const Row& r : rows) EXPECT_EQ(CapturedWalkOrder(list, r.count, r.placement), r.walk) << r.placement << r.count;
    const int32_t full[32] = {3};
    EXPECT_EQ(CapturedWalkOrder(full, 40, 0).size(), 32u);
}

TEST(CaptureLayout, RowsByColourAndTheCameraOverTheLongerRow) {
    // Decreasing: White's row queen, knight, pawn; Black's the knight.
    const CapturedLayout l = LayoutCaptured(CapturedWalkOrder(std::array<int32_t, 32>{1, 5, 18, 2}.data(), 4, 1));
    ASSERT_EQ(l.places.size(), 4u);
    const CapturedPlace want[4] = {{18, 0, 0, true}, {5, 1, 0, false}, {2, 2, 1, false}, {1, 3, 2, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.places[i].code, want[i].code) << i;
        EXPECT_EQ(l.places[i].index, want[i].index) << i;
        EXPECT_EQ(l.places[i].column, want[i].column) << i;
        EXPECT_EQ(l.places[i].black, want[i].black) << i;
    }
    EXPECT_FLOAT_EQ(l.CameraX(), 1.5f);
    // Fifteen White pieces lost: columns 0 to 14, the camera at 7.5.
    std::vector<int> fifteen(15, 1);
    const CapturedLayout w = LayoutCaptured(fifteen);
    EXPECT_EQ(w.white, 15);
    EXPECT_EQ(w.black, 0);
    EXPECT_EQ(w.places.back().column, 14);
    EXPECT_FLOAT_EQ(w.CameraX(), 7.5f);
    // Entries below 1 take no column; a code of 16 is White's, 17 Black's.
    const CapturedLayout odd = LayoutCaptured({0, -4, 16, 17});
    ASSERT_EQ(odd.places.size(), 2u);
    EXPECT_FALSE(odd.places[0].black);
    EXPECT_TRUE(odd.places[1].black);
    EXPECT_EQ(odd.places[1].index, 1);
}

TEST(CaptureLayout, TheLastBoardShowingTheGameLendsItsLook) {
    std::array<int, 40> games;
    games.fill(-1);
    EXPECT_EQ(BorrowedSlot(games, 1), -1);
    games[2] = 1;
    games[5] = 1;
    EXPECT_EQ(BorrowedSlot(games, 1), 5);
    // Boards of other games are passed over.
    games[0] = 3;
    games[9] = 4;
    EXPECT_EQ(BorrowedSlot(games, 1), 5);
    EXPECT_EQ(BorrowedSlot(games, 2), -1);
}

TEST(CaptureLayout, TimerIntervalByProcessor) {
    struct Row {
        int type;
        double mhz;
        int ms;
    } rows[] = {{386, 40, 1000}, {386, 900, 1000}, {486, 129, 800}, {486, 130, 500},
                {486, 170, 500}, {486, 171, 100}, {586, 60, 100},   {0, 0, 100}};
    for (const Row& r : rows) EXPECT_EQ(CaptureTimerInterval(r.type, r.mhz), r.ms) << r.type << " " << r.mhz;
}

TEST(CaptureLayout, TheSavedCameraRoundTripsIn76BytesAndBadRecordsAreRefused) {
    const CaptureView v{{1.5f, 14, 0.4f}, {0, -1, 0}, {0, 0, 1}};
    const auto bytes = EncodeCaptureView(v);
    // The position's x as a little-endian float at offset 0; the reserved bytes are 0.
    float x;
    std::memcpy(&x, bytes.data(), 4);
    EXPECT_FLOAT_EQ(x, 1.5f);
    for (size_t i = 12; i < 24; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (size_t i = 48; i < 76; ++i) EXPECT_EQ(bytes[i], 0) << i;
    auto back = DecodeCaptureView(bytes.data(), bytes.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->position, v.position);
    EXPECT_EQ(back->direction, v.direction);
    EXPECT_EQ(back->up, v.up);
    EXPECT_FALSE(DecodeCaptureView(bytes.data(), 92).has_value());
    EXPECT_FALSE(DecodeCaptureView(nullptr, 76).has_value());
    auto broken = bytes;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&broken[4], &nan, 4);
    EXPECT_FALSE(DecodeCaptureView(broken.data(), broken.size()).has_value());
    auto flat = EncodeCaptureView({{0, 14, 0.4f}, {0, 0, 0}, {0, 0, 1}});
    EXPECT_FALSE(DecodeCaptureView(flat.data(), flat.size()).has_value());
}
