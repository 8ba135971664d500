#include "toolfixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "board2d/cclockwindow.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/cminiclockdialog.h"
#include "board2d/clockdrawing.h"

namespace {

class Clocks : public ToolWindowTest {
protected:
    static QImage digital(const ClockTime& upper, const ClockTime& lower, bool flipped) {
        QImage img(311, 160, QImage::Format_RGB32);
        QPainter p(&img);
        DrawDigitalClock(p, 311, 160, upper, lower, flipped);
        return img;
    }
    static QImage dial(const ClockTime& t, int scale = 1) {
        QImage img(240 * scale, 120 * scale, QImage::Format_RGB32);
        img.fill(Qt::red);
        QPainter p(&img);
        DrawAnalogDial(p, 240 * scale, 120 * scale, false, t);
        return img;
    }
    static bool blue(QRgb c) { return QColor(c) == kClockBlue; }
};

TEST_F(Clocks, DigitalRowsTakeTheirSidesColoursAndShowOnlyDigits) {
    // The middle of the top bar of the first digit of each row.
    const QPoint upperTop(33, 14), lowerTop(33, 87);
    const ClockTime eights{88, 88, 88};
    QImage img = digital(eights, eights, false);
    EXPECT_EQ(QColor(img.pixel(upperTop)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(lowerTop)), QColor(Qt::white));
    img = digital(eights, eights, true);
    EXPECT_EQ(QColor(img.pixel(upperTop)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(lowerTop)), QColor(Qt::black));
    // 1 has no top bar; a tens value of 10 draws nothing at all.
    img = digital(ClockTime{10, 0, 0}, ClockTime{105, 0, 0}, false);
    EXPECT_TRUE(blue(img.pixel(upperTop)));
    EXPECT_TRUE(blue(img.pixel(lowerTop)));
    EXPECT_TRUE(blue(img.pixel(13 + 37, 83 + 20))); // upper-right bar of the tens digit
    EXPECT_FALSE(blue(img.pixel(58 + 3, 83 + 20))); // the units digit 5 is drawn
}

TEST_F(Clocks, SecondsHandTurnsClockwiseFromTwelve) {
    // Twice the size: the hands are wide enough to sample 20 units out, where
    // only the seconds hand reaches when the others point up.
    const QPointF centre(360, 120);
    auto handAt = [&](const ClockTime& t, QPointF dir) {
        const QImage img = dial(t, 2);
        const QPointF across(dir.y(), dir.x());
        for (int d = -2; d <= 2; ++d)
            if (!blue(img.pixel((centre + dir * 40 + across * d).toPoint()))) return true;
        return false;
    };
    EXPECT_TRUE(handAt(ClockTime{0, 0, 15}, QPointF(1, 0)));
    EXPECT_FALSE(handAt(ClockTime{0, 0, 15}, QPointF(-1, 0)));
    EXPECT_FALSE(handAt(ClockTime{0, 0, 15}, QPointF(0, 1)));
    EXPECT_TRUE(handAt(ClockTime{0, 0, 30}, QPointF(0, 1)));
    EXPECT_TRUE(handAt(ClockTime{0, 0, 45}, QPointF(-1, 0)));
    // The marks at the quarters are larger: 4 units against 2 (scale 1 here).
    const QImage img = dial(ClockTime{6, 30, 30});
    auto markWidth = [&](QPoint c) {
        int w = 0;
        for (int x = c.x() - 5; x <= c.x() + 5; ++x) w += !blue(img.pixel(x, c.y()));
        return w;
    };
    EXPECT_GT(markWidth(QPoint(180 - 55, 60)), markWidth(QPoint(152, 108)));
    EXPECT_GT(markWidth(QPoint(152, 108)), 0);
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(Qt::red));
}

TEST_F(Clocks, DigitalInstanceKeepsItsKeyAfterSwitchingToAnalog) {
    open("Digital clock");
    auto* w = static_cast<CClockWindow*>(g_digitalClockWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("row 74 : Game n° 1"));
    w->OnCommand(100);
    EXPECT_EQ(w->DisplayKind(), 1);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(g_digitalClockWindow, nullptr);
    EXPECT_EQ(placements.count("Digital clock"), 1u);
    EXPECT_EQ(placements.count("Analog clock"), 0u);
}

TEST_F(Clocks, TurningTheBoardSwapsTheRows) {
    game().clock.SetTimeHMS(0, 1, 2, 3);
    game().clock.SetTimeHMS(1, 4, 5, 6);
    open("Mini Clock");
    auto* mini = static_cast<CMiniClockDialog*>(g_miniClockWindow);
    ASSERT_NE(mini, nullptr);
    mini->Update(1, false);
    EXPECT_EQ(mini->Text(0), "04:05:06");
    EXPECT_EQ(mini->Text(1), "01:02:03");
    mini->Update(1, true);
    EXPECT_EQ(mini->Text(0), "01:02:03");
    open("Digital clock");
    auto* w = static_cast<CClockWindow*>(g_digitalClockWindow);
    w->resize(311, 160);
    const QImage straight = w->Picture();
    useFlippedBoard(true);
    const QImage turned = w->Picture();
    useFlippedBoard(false);
    // Black's 04 on top in white digits before; White's 01 on top in white after.
    EXPECT_EQ(straight, digital(ClockTime{4, 5, 6}, ClockTime{1, 2, 3}, false));
    EXPECT_EQ(turned, digital(ClockTime{1, 2, 3}, ClockTime{4, 5, 6}, true));
    w->OnCommand(103);
    EXPECT_TRUE(game().clock.paused);
}

} // namespace
