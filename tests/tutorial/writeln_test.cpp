#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "tutorial/writeln.h"

namespace {

// The bounding box of what was drawn on a white page.
QRect inked(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

// A title keeps inside its button's card (the zone less its 3-pixel border)
// however large a font the page asks for: two lines in a button shorter than
// two lines of that font are drawn smaller.
TEST(Writeln, TitlesStayInsideTheirButton) {
    static int argc = 1;
    static char name[] = "test_tutorial";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    struct Case {
        QRect button;
        int height;
        const char* text;
    } cases[] = {
        {{70, 129, 500, 50}, 30, "Rotlewi – Rubinstein\nŁódź 1907"},
        {{70, 129, 500, 50}, 30, "Trzy partie arcymistrzów"},
        {{74, 99, 222, 62}, 20, "Morphy – Brunszwik i Isouard\nParyż 1858"},
        {{10, 10, 120, 40}, 30, "Steinitz – von Bardeleben"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QImage page(640, 480, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        WritelnXY(p, c.button, QColor(50, 50, 50), c.height, QString::fromUtf8(c.text));
        p.end();
        const QRect box = inked(page);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(c.button.adjusted(3, 3, -3, -3).contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x"
                                            << box.height();
    }
}

} // namespace
