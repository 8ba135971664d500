// The 3D views' surface: every view draws with one shared context on the
// render thread, and what it paints is what it drew, the right way up and
// opaque, at the size it has now; the newest frame asked for is the one
// shown, and a view may go while its frames are still being drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "board3d/offscreenglwidget.h"

namespace {

// Clears its top half to one colour and its bottom half to another, at half alpha.
class TwoTone : public pm::b3d::OffscreenGlWidget {
public:
    TwoTone(QColor top, QColor bottom) : top_(top), bottom_(bottom) {}
    int resizes = 0, prepared = 0, shown = 0;
    // Each frame's drawing waits this long on the render thread.
    int drawMs = 0;
    void setColours(QColor top, QColor bottom) {
        top_ = top;
        bottom_ = bottom;
        requestFrame();
    }

protected:
    void resizeGL(int, int) override { ++resizes; }
    FrameJob prepareFrame() override {
        ++prepared;
        const QSize size = size_ = this->size() * devicePixelRatioF();
        const QColor top = top_, bottom = bottom_;
        const int ms = drawMs;
        return [size, top, bottom, ms] {
            if (ms) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
            const int w = size.width(), h = size.height();
            f->glViewport(0, 0, w, h);
            f->glEnable(GL_SCISSOR_TEST);
            for (int half = 0; half < 2; ++half) {
                // GL counts rows from the bottom.
                const QColor c = half == 0 ? bottom : top;
                f->glScissor(0, half * h / 2, w, h - h / 2);
                f->glClearColor(c.redF(), c.greenF(), c.blueF(), 0.5f);
                f->glClear(GL_COLOR_BUFFER_BIT);
            }
            f->glDisable(GL_SCISSOR_TEST);
        };
    }
    void frameShown() override { ++shown; }

private:
    QColor top_, bottom_;
    QSize size_;
};

void turnUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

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
    // A new size is told to the view and drawn.
    const int resizes = a.resizes;
    a.resize(60, 50);
    EXPECT_GT(a.resizes, resizes);
    EXPECT_EQ(a.grabFramebuffer().size(), QSize(60, 50) * a.devicePixelRatioF());
}

// Frames asked for while the render thread is busy make one frame, of the
// newest state, and a picture waited for is never replaced by an older one.
TEST(OffscreenGlWidget, TheNewestFrameAskedForIsTheOneShown) {
    TwoTone busy(Qt::red, Qt::red), v(Qt::red, Qt::red);
    for (TwoTone* w : {&busy, &v}) {
        w->resize(30, 30);
        w->show();
    }
    if (v.grabFramebuffer().isNull()) GTEST_SKIP() << "no OpenGL on this display";
    turnUntil([&] { return !busy.framePending() && !v.framePending(); });
    // The thread is held up by another view while v changes three times.
    busy.drawMs = 150;
    busy.presentNow();
    busy.setColours(Qt::white, Qt::white);
    QApplication::processEvents();
    const int prepared = v.prepared, shown = v.shown;
    for (QColor c : {QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)}) {
        v.setColours(c, c);
        QApplication::processEvents();
    }
    EXPECT_TRUE(v.framePending());
    turnUntil([&] { return !v.framePending() && !busy.framePending(); });
    EXPECT_EQ(v.shown - shown, 1) << "the frames that waited were one";
    EXPECT_EQ(v.prepared - prepared, 3);
    busy.drawMs = 0;
    EXPECT_EQ(v.grabFramebuffer().pixel(3, 3), qRgb(255, 255, 0));
}

// A view closed while its frame is still drawn or waits: the picture that
// comes back finds no view and is dropped, and drawing goes on for the rest.
TEST(OffscreenGlWidget, AViewMayGoWhileItsFramesArePending) {
    TwoTone stays(Qt::green, Qt::green);
    stays.resize(20, 20);
    stays.show();
    if (stays.grabFramebuffer().isNull()) GTEST_SKIP() << "no OpenGL on this display";
    for (int round = 0; round < 2; ++round) {
        auto going = std::make_unique<TwoTone>(Qt::red, Qt::red);
        going->resize(20, 20);
        going->show();
        going->drawMs = round == 0 ? 100 : 0;
        turnUntil([&] { return going->prepared > 0; }); // its first frame is posted
        going->setColours(Qt::blue, Qt::blue);
        QApplication::processEvents(); // and a second one waits behind it
        EXPECT_TRUE(going->framePending());
        going.reset();
    }
    stays.setColours(Qt::yellow, Qt::yellow);
    turnUntil([&] { return !stays.framePending(); });
    EXPECT_EQ(stays.grabFramebuffer().pixel(3, 3), qRgb(255, 255, 0));
}

TEST(OffscreenGlWidget, DrawingGoesOnAfterTheLastViewClosed) {
    {
        TwoTone v(Qt::red, Qt::blue);
        v.resize(20, 20);
        v.show();
        QApplication::processEvents();
        if (v.grabFramebuffer().isNull()) GTEST_SKIP() << "no OpenGL on this display";
        ASSERT_NE(v.context(), nullptr);
    }
    // The last view ended the render thread; the next view starts it again.
    TwoTone again(Qt::green, Qt::blue);
    again.resize(20, 20);
    again.show();
    QApplication::processEvents();
    const QImage picture = again.grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(3, 3), qRgb(0, 255, 0));
}

} // namespace
