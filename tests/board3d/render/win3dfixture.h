#pragma once
// A 3D board window on game 1, rendered on the virtual display, with the
// mouse and keys sent to it as events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "board3d/board3dhooks.h"
#include "board3d/board3dwindows.h"
#include "board3d/boardgeometry.h"
#include "board3d/cwin3d.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/fs/datafilesearch.h"
#include "tests/support/fakehost.h"

class Win3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Controleur().Reset();
        ResetRegistries();
        pm::dataRoots().install = PM_SHARE_DIR;
        g_games[1] = new CPartie(1);
        g_games[1]->playerType[1] = PT_HUMAN;
        window = CreateBoard3D(nullptr, 0, "", "", -1);
        ASSERT_NE(window, nullptr);
        AttachBoard3D(0, 1);
        window->resize(420, 420);
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        ASSERT_TRUE(untilLoaded(window));
        window->RenderScene(true);
        QApplication::processEvents();
    }
    void TearDown() override {
        pm::b3d::board3DHooks() = pm::b3d::Board3DHooks{};
        DeleteBoard3D(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetRegistries();
        Controleur().Reset();
    }

    // A window loads its board and men after its first paint, which on a busy
    // machine can come many turns of the event loop after it opened.
    static bool untilLoaded(CWin3D* w) {
        QElapsedTimer clock;
        clock.start();
        while (!w->BoardFrame() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        return w->BoardFrame() != nullptr;
    }

    // Pixel of a point on the board (board-frame coordinates).
    QPoint pixelOf(float x, float y, float z) {
        float px, py;
        pm::rm::Vec3 w = window->BoardFrame()->world().toOuter({x, y, z});
        EXPECT_TRUE(window->Viewport().project(window->Camera(), w, px, py));
        return {static_cast<int>(px / window->devicePixelRatioF()), static_cast<int>(py / window->devicePixelRatioF())};
    }
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), window->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(window, &e);
    }
    // Lifts the piece on a square and drags it by (dx, dy) pixels in steps.
    void drag(int file, int rank, int dx, int dy) {
        auto c = pm::b3d::SquareCentre(file, rank);
        QPoint p = pixelOf(c.x, c.y, 0.35f);
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        int steps = std::max(std::abs(dx), std::abs(dy)) / 5 + 1;
        for (int i = 1; i <= steps; ++i)
            mouse(QEvent::MouseMove, p + QPoint(dx * i / steps, dy * i / steps), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p + QPoint(dx, dy), Qt::LeftButton, Qt::NoButton);
    }
    static int darkness(const QImage& img) {
        long sum = 0;
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4) sum += qGray(img.pixel(x, y));
        return static_cast<int>(sum);
    }

    pm::testing::FakeHost fake;
    CWin3D* window = nullptr;
};
