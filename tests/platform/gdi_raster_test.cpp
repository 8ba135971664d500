/*
 * Checks block copies and fills on small pictures whose results can be worked out by hand. The
 * free functions are tried first, for how they combine colours and how they clip blocks that reach
 * past a picture. The device context then repeats both operations on a target and reports the
 * rectangle each one really changed through a callback.
 */
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/raster.h"

#include <gtest/gtest.h>

using namespace pm::gdi;

TEST(Raster, OperationsCombineSourceAndDestination) {
    struct Case {
        Rop rop;
        QRgb expected;
    };
    // With 0x33 below, And gives 03, 30, 11 and Paint gives 3F, F3, 77; DstInvert ignores the
    // source, and PatCopy comes out black as no colour is passed.
    const Case cases[] = {
        {Rop::SrcCopy, qRgb(0x0F, 0xF0, 0x55)},
        {Rop::SrcAnd, qRgb(0x0F & 0x33, 0xF0 & 0x33, 0x55 & 0x33)},
        {Rop::SrcPaint, qRgb(0x0F | 0x33, 0xF0 | 0x33, 0x55 | 0x33)},
        {Rop::DstInvert, qRgb(0xCC, 0xCC, 0xCC)},
        {Rop::PatCopy, qRgb(0, 0, 0)},
    };
    QImage src = makeBitmap(4, 4);
    src.fill(qRgb(0x0F, 0xF0, 0x55));
    for (const Case& c : cases) {
        QImage dst = makeBitmap(4, 4);
        dst.fill(qRgb(0x33, 0x33, 0x33));
        bitBlt(dst, 1, 1, 2, 2, src, 0, 0, c.rop);
        EXPECT_EQ(dst.pixel(1, 1), c.expected) << int(c.rop);
        EXPECT_EQ(dst.pixel(2, 2), c.expected) << int(c.rop);
        EXPECT_EQ(dst.pixel(0, 0), qRgb(0x33, 0x33, 0x33)) << "outside the block untouched";
        EXPECT_EQ(dst.pixel(3, 3), qRgb(0x33, 0x33, 0x33));
    }
}

TEST(Raster, BlocksAreClippedOnEverySide) {
    QImage src = makeBitmap(3, 3);
    src.fill(qRgb(9, 9, 9));
    src.setPixel(2, 2, qRgb(200, 0, 0));
    QImage dst = makeBitmap(4, 4);
    bitBlt(dst, -2, -2, 10, 10, src, 0, 0); // only src (2,2) lands, at (0,0)
    EXPECT_EQ(dst.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(dst.pixel(1, 1), qRgb(0, 0, 0));
    bitBlt(dst, 3, 3, 5, 5, src, -1, -1); // source origin outside: starts at src (0,0) placed at (4,4): nothing
    EXPECT_EQ(dst.pixel(3, 3), qRgb(0, 0, 0));
    // Source (2,2) is one column and two rows from the origin (1,0), so it lands at (2 + 1, 0 +
    // 2); the columns past the edge are dropped.
    bitBlt(dst, 2, 0, 5, 5, src, 1, 0);
    EXPECT_EQ(dst.pixel(3, 2), qRgb(200, 0, 0));
    patBlt(dst, 3, 3, 100, 100, qRgb(1, 2, 3));
    EXPECT_EQ(dst.pixel(3, 3), qRgb(1, 2, 3));
}

TEST(Raster, DeviceContextPresentsEachChangedRectangle) {
    QImage target = makeBitmap(10, 10);
    std::vector<QRect> shown;
    DeviceContext dc(&target, 32, [&](const QRect& r) { shown.push_back(r); });
    // Columns and rows 8 to 12 are asked for but the target ends at 9, so the callback must get a
    // 2 by 2 rectangle.
    dc.patBlt(8, 8, 5, 5, qRgb(1, 1, 1));
    dc.bitBlt(0, 0, 2, 2, target, 8, 8);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], QRect(8, 8, 2, 2));
    EXPECT_EQ(shown[1], QRect(0, 0, 2, 2));
    EXPECT_EQ(target.pixel(1, 1), qRgb(1, 1, 1)) << "a copy within one picture reads it before writing";
}
