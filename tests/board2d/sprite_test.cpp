/*
 * Checks sprite drawing pixel by pixel against a small model. makeSheet and makeBackground build
 * known images, expected() lays one frame over a copy of the background without using the sprite
 * class, and the tests compare whole screens with that result. Moves and animation need a saved
 * background first, so those tests begin with DrawSavingBackground or SaveBackground. The transfer
 * test looks instead at the rectangles the device context reports.
 */
#include "board2d/cspritebitmap.h"

#include <gtest/gtest.h>

using pm::gdi::DeviceContext;

namespace {

// A 2 x 1 sheet of 8 x 6 cells: frame 0 a pure black field with a (1,1,1)
// pixel and a red block; frame 1 a green block.
QImage makeSheet() {
    QImage sheet = pm::gdi::makeBitmap(16, 6);
    // Barely not black: this pixel would vanish if transparency were decided by a threshold
    // instead of an exact match.
    sheet.setPixel(1, 1, qRgb(1, 1, 1));
    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 6; ++x) sheet.setPixel(x, y, qRgb(200, 10, 10));
    for (int y = 0; y < 6; ++y)
        for (int x = 10; x < 14; ++x) sheet.setPixel(x, y, qRgb(10, 220, 10));
    return sheet;
}

QImage makeBackground() {
    QImage bg = pm::gdi::makeBitmap(60, 40);
    // Within 60 x 40 no two pixels share a colour, since 7 and 11 are odd: red alone gives x and
    // green alone gives y. Pixel (40,30) is (24,74,94). A background put back one pixel off
    // therefore fails the comparison.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) bg.setPixel(x, y, qRgb((x * 7) & 255, (y * 11) & 255, ((x + y) * 5) & 255));
    return bg;
}

// What the screen must hold: the background with the frame laid over it.
QImage expected(const QImage& bg, const QImage& sheet, int frame, int x, int y) {
    QImage out = bg.copy();
    for (int cy = 0; cy < 6; ++cy)
        for (int cx = 0; cx < 8; ++cx) {
            const QRgb p = sheet.pixel(frame * 8 + cx, cy);
            // The mask drops the alpha byte, so black counts as transparent whatever its alpha.
            // The rect test clips the cell, which the steps past the corner and the lower edge
            // need.
            if ((p & 0xFFFFFF) != 0 && out.rect().contains(x + cx, y + cy)) out.setPixel(x + cx, y + cy, p);
        }
    return out;
}

} // namespace

TEST(SpriteBitmap, OnlyPureBlackIsTransparent) {
    CSpriteBitmap sprite(makeSheet(), 2, 1, false);
    ASSERT_EQ(sprite.CellWidth(), 8);
    ASSERT_EQ(sprite.FrameCount(), 2);
    EXPECT_EQ(sprite.Mask().size(), QSize(17, 7)) << "one pixel wider and taller than the sheet";
    QImage screen = makeBackground();
    const QImage bg = screen.copy();
    DeviceContext dc(&screen);
    sprite.Draw(dc, 4, 3, 0);
    EXPECT_EQ(screen.pixel(4, 3), bg.pixel(4, 3)) << "pure black shows the screen";
    EXPECT_EQ(screen.pixel(5, 4), qRgb(1, 1, 1)) << "(1,1,1) is drawn";
    EXPECT_EQ(screen.pixel(7, 5), qRgb(200, 10, 10));
    EXPECT_EQ(screen, expected(bg, makeSheet(), 0, 4, 3));
    sprite.Draw(dc, 0, 0, 2); // past the last frame: nothing drawn
    sprite.Draw(dc, 0, 0, -1);
    EXPECT_EQ(screen, expected(bg, makeSheet(), 0, 4, 3));
}

TEST(SpriteBitmap, MovesLeaveExactlyBackgroundAndSprite) {
    struct Step {
        int x, y;
        const char* kind;
    };
    const Step steps[] = {{12, 9, "start"}, {15, 11, "near"}, {10, 7, "near back"}, {40, 30, "far"},
                          {41, 30, "near"},  {41, 36, "one cell down"}, {-3, -2, "past the corner"}, {2, 1, "near"}};
    const QImage sheet = makeSheet();
    for (int frame : {0, 1}) {
        CSpriteBitmap sprite(sheet, 2, 1, false);
        QImage screen = makeBackground();
        const QImage bg = screen.copy();
        DeviceContext dc(&screen);
        // The first step repeats this place, so a move by nothing is covered too. Each comparison
        // uses the untouched background, so leftovers of one step would fail the next.
        sprite.DrawSavingBackground(dc, steps[0].x, steps[0].y, frame);
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.kind) + " frame " + std::to_string(frame));
            sprite.MoveTo(dc, s.x, s.y, frame);
            EXPECT_EQ(sprite.LastPosition(), QPoint(s.x, s.y));
            EXPECT_EQ(screen, expected(bg, sheet, frame, s.x, s.y));
        }
        sprite.RestoreBackground(dc, frame);
        EXPECT_EQ(screen, bg) << "the last place restored";
    }
}

TEST(SpriteBitmap, NearMoveIsOneTransferOfTheUnion) {
    CSpriteBitmap sprite(makeSheet(), 2, 1, false);
    QImage screen = makeBackground();
    std::vector<QRect> shown;
    DeviceContext dc(&screen, 32, [&](const QRect& r) { shown.push_back(r); });
    sprite.DrawSavingBackground(dc, 10, 10, 0);
    shown.clear();
    sprite.MoveTo(dc, 13, 8, 0);
    ASSERT_EQ(shown.size(), 1u);
    // The old cell spans x 10..17, y 10..15 and the new one x 13..20, y 8..13; together they span
    // x 10..20, y 8..15, which is 11 x 8.
    EXPECT_EQ(shown[0], QRect(10, 8, 8 + 3, 6 + 2));
    shown.clear();
    // 17 pixels to the right is more than the cell's width of 8, so the two places share no pixel.
    sprite.MoveTo(dc, 30, 8, 0);
    EXPECT_EQ(shown.size(), 2u) << "a far move restores the old place separately";
}

TEST(SpriteBitmap, SilhouetteAndFixedSlotAnimation) {
    const QImage sheet = makeSheet();
    CSpriteBitmap sprite(sheet, 2, 1, false);
    QImage screen = makeBackground();
    const QImage bg = screen.copy();
    DeviceContext dc(&screen);
    sprite.DrawSilhouette(dc, 0, 0, 1);
    EXPECT_EQ(screen.pixel(2, 3), qRgb(0, 0, 0)) << "the frame's shape darkened";
    EXPECT_EQ(screen.pixel(0, 0), bg.pixel(0, 0));

    // Frames of an animation drawn in place over a background kept once.
    QImage anim = makeBackground();
    const QImage animBg = anim.copy();
    DeviceContext adc(&anim);
    CSpriteBitmap cycle(sheet, 2, 1, true);
    cycle.SaveBackground(adc, 20, 20, 0);
    cycle.Animate(adc, 20, 20, 0, 0);
    // Frame 1's green block covers frame 0's red block completely, so only the (1,1,1) pixel at
    // (21,21) can tell whether frame 0 was really removed.
    cycle.Animate(adc, 20, 20, 1, 0);
    EXPECT_EQ(anim, expected(animBg, sheet, 1, 20, 20)) << "frame 0 gone, only frame 1 over the background";
}
