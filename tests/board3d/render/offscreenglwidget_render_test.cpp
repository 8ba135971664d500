// The 3D views' surface: every view draws with one shared context into a
// frame buffer of its own, and what it paints is what it drew, the right way
// up and opaque, at the size it has now.
#include <gtest/gtest.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "board3d/offscreenglwidget.h"

namespace {

// Clears its top half to one colour and its bottom half to another, at half alpha.
class TwoTone : public pm::b3d::OffscreenGlWidget {
public:
    TwoTone(QColor top, QColor bottom) : top_(top), bottom_(bottom) {}
    int initialized = 0, resizes = 0, paints = 0;

protected:
    void initializeGL() override { ++initialized; }
    void resizeGL(int, int) override { ++resizes; }
    void paintGL() override {
        ++paints;
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        const int w = width(), h = height();
        f->glEnable(GL_SCISSOR_TEST);
        for (int half = 0; half < 2; ++half) {
            // GL counts rows from the bottom.
            const QColor c = half == 0 ? bottom_ : top_;
            f->glScissor(0, half * h / 2, w, h - h / 2);
            f->glClearColor(c.redF(), c.greenF(), c.blueF(), 0.5f);
            f->glClear(GL_COLOR_BUFFER_BIT);
        }
        f->glDisable(GL_SCISSOR_TEST);
    }

private:
    QColor top_, bottom_;
};

TEST(OffscreenGlWidget, ViewsShareOneContextAndShowTheirOwnPictureUpright) {
    TwoTone a(Qt::red, Qt::blue), b(Qt::green, Qt::yellow);
    for (TwoTone* v : {&a, &b}) {
        v->resize(40, 30);
        v->show();
    }
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const QImage pa = a.grabFramebuffer(), pb = b.grabFramebuffer();
    if (pa.isNull()) GTEST_SKIP() << "no OpenGL on this display";
    ASSERT_NE(a.context(), nullptr);
    EXPECT_EQ(a.context(), b.context());
    EXPECT_EQ(a.initialized, 1);
    ASSERT_EQ(pa.size(), QSize(40, 30) * a.devicePixelRatioF());
    struct Expect {
        const QImage* picture;
        QRgb top, bottom;
    } cases[] = {{&pa, qRgb(255, 0, 0), qRgb(0, 0, 255)}, {&pb, qRgb(0, 255, 0), qRgb(255, 255, 0)}};
    for (const Expect& e : cases) {
        EXPECT_EQ(e.picture->pixel(5, 2), e.top);
        EXPECT_EQ(e.picture->pixel(5, e.picture->height() - 3), e.bottom);
        EXPECT_EQ(qAlpha(e.picture->pixel(5, 2)), 255);
    }
    // A new size is told to the view and drawn at once.
    const int resizes = a.resizes, paints = a.paints;
    a.resize(60, 50);
    EXPECT_GT(a.resizes, resizes);
    EXPECT_GT(a.paints, paints);
    EXPECT_EQ(a.grabFramebuffer().size(), QSize(60, 50) * a.devicePixelRatioF());
}

TEST(OffscreenGlWidget, DrawingGoesOnAfterTheLastViewClosed) {
    QOpenGLContext* first = nullptr;
    {
        TwoTone v(Qt::red, Qt::blue);
        v.resize(20, 20);
        v.show();
        QApplication::processEvents();
        if (v.grabFramebuffer().isNull()) GTEST_SKIP() << "no OpenGL on this display";
        first = v.context();
        ASSERT_NE(first, nullptr);
    }
    // The last view took the context with it; the next view makes one again.
    TwoTone again(Qt::green, Qt::blue);
    again.resize(20, 20);
    again.show();
    QApplication::processEvents();
    const QImage picture = again.grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(3, 3), qRgb(0, 255, 0));
}

} // namespace
