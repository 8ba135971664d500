// The screen's multiline text puts its lines where the paper's does.
#include "platform/gdi/textdraw.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

namespace {

// The rows and columns that hold ink, as a rectangle.
QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect drawn(const char* text, const QRect& box, bool centre, bool fit, int offset) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    pm::gdi::drawTextBlock(image, text, box, 20, Qt::black, centre, fit, offset);
    return inkOf(image);
}

} // namespace

TEST(ScreenText, LinesStandWhereTheLayoutRulesPutThem) {
    QFont font = pm::gdi::fontFor("Arial", 20, true);
    font.setWeight(QFont::ExtraBold);
    const int lh = QFontMetrics(font).height();
    const QRect box(20, 20, 200, 120);
    // Centred: the first line in the middle of the box, the second under it.
    const QRect two = drawn("AB\r\nCD", box, true, false, 0);
    const QRect one = drawn("AB", box, true, false, 0);
    EXPECT_EQ(two.top(), one.top()) << "the first line does not move up for the second";
    EXPECT_GT(two.bottom(), one.bottom() + lh / 2);
    EXPECT_NEAR(one.center().x(), box.center().x(), 2);
    // An offset puts the first line there in place of the middle.
    EXPECT_LT(drawn("AB", box, true, false, 4).top(), box.top() + 4 + lh);
    // Not centred: every line at the box's corner, one over the other.
    const QRect left = drawn("AB\rCD", box, false, false, 0);
    EXPECT_LT(left.bottom(), box.top() + lh) << "the second line is drawn over the first";
    EXPECT_GE(left.left(), box.left());
    // Fit cuts the last line to its part narrower than the box.
    const QRect narrow(20, 20, 60, 40);
    EXPECT_LT(drawn("WWWWWWWWWW", narrow, false, true, 0).right(), narrow.right());
}
