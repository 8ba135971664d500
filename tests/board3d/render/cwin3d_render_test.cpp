// The 3D board window rendered on a real (virtual) display: the start
// position shows, a pawn dragged with the mouse is played through the game,
// an illegal drop is taken back, and shadows darken the board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "board3d/board3dhooks.h"
#include "board3d/board3dwindows.h"
#include "board3d/boardgeometry.h"
#include "board3d/cwin3d.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"
#include "platform/print/recordingprintjob.h"
#include "tests/board3d/render/win3dfixture.h"

TEST_F(Win3DTest, ShowsTheStartPositionOnTheBoard) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) EXPECT_EQ(window->PieceFrame(f, r) != nullptr, g_games[1]->board[f][r] != 0);
    QImage img = window->CopyClient();
    ASSERT_FALSE(img.isNull());
    if (const char* out = std::getenv("PM_SCREENSHOT")) img.save(QString::fromUtf8(out));
    // The corner shows the background colour (0.2, 0.2, 0.5).
    QColor corner = img.pixelColor(2, 2);
    EXPECT_NEAR(corner.blueF(), 0.5, 0.03);
    EXPECT_NEAR(corner.redF(), 0.2, 0.03);
    // An empty light square (e4: file 4, rank 3 is light) and an ivory pawn on e2 are lit.
    auto e4 = pm::b3d::SquareCentre(4, 3);
    QColor square = img.pixelColor(pixelOf(e4.x, e4.y, 0));
    EXPECT_GT(square.redF(), square.blueF());
    auto e7 = pm::b3d::SquareCentre(4, 6);
    QColor blackPawn = img.pixelColor(pixelOf(e7.x, e7.y, 0.35f));
    auto e2 = pm::b3d::SquareCentre(4, 1);
    QColor whitePawn = img.pixelColor(pixelOf(e2.x, e2.y, 0.35f));
    EXPECT_GT(whitePawn.lightnessF(), blackPawn.lightnessF() + 0.2);
}

TEST_F(Win3DTest, DraggedPawnIsPlayedAndAnIllegalDropIsTakenBack) {
    CPartie& g = *g_games[1];
    const int pawn = g.board[4][1];
    ASSERT_NE(pawn, 0);
    // Two ranks up the screen: e2-e4.
    drag(4, 1, 0, static_cast<int>(-2 * 30 / std::sqrt(0.5f)));
    EXPECT_EQ(g.board[4][3], pawn);
    EXPECT_EQ(g.board[4][1], 0);
    EXPECT_NE(window->PieceFrame(4, 3), nullptr);
    EXPECT_EQ(window->PieceFrame(4, 1), nullptr);
    EXPECT_EQ(g.SideToMove(), 1);
    // Black's king forward one rank onto its own pawn's square is refused.
    const int king = g.board[4][7];
    drag(4, 7, 0, static_cast<int>(1 * 30 / std::sqrt(0.5f)));
    EXPECT_EQ(g.board[4][7], king);
    EXPECT_NE(g.board[4][6], king);
    EXPECT_NE(window->PieceFrame(4, 7), nullptr);
    EXPECT_NE(window->PieceFrame(4, 6), nullptr);
    EXPECT_EQ(g.SideToMove(), 1);
}

// What the mouse grabs is what is drawn under it: around the king on e1 and
// the pawn on e2 behind it, each drawn in a colour of its own, the pick
// finds the piece of the pixel's colour, on the board seen from either side.
TEST_F(Win3DTest, APiecePickedIsThePieceDrawnUnderTheMouse) {
    pm::b3d::board3DHooks().animation = [] { return false; };
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        if (turned) window->OnCommand(113);
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r)
                if (pm::rm::Frame* p = window->PieceFrame(f, r)) {
                    p->materialMode = pm::rm::MaterialMode::FromFrame;
                    p->color = f == 4 && r == 0   ? pm::rm::Color{1, 0, 0, 1}
                               : f == 4 && r == 1 ? pm::rm::Color{0, 1, 0, 1}
                                                  : pm::rm::Color{0.5f, 0.5f, 0.5f, 1};
                }
        window->RenderScene(true);
        const QImage img = window->CopyClient();
        const pm::b3d::BoardPoint e1 = pm::b3d::SquareCentre(4, 0);
        const QPoint c = pixelOf(e1.x, e1.y, 0.8f);
        const qreal dpr = window->devicePixelRatioF();
        int king = 0, pawn = 0, wrong = 0;
        for (int y = c.y() - 60; y < c.y() + 60; y += 2)
            for (int x = c.x() - 30; x < c.x() + 30; x += 2) {
                const QColor col = img.pixelColor(x, y);
                const bool red = col.red() > 2 * col.green() + 20 && col.red() > 2 * col.blue() + 20;
                const bool green = col.green() > 2 * col.red() + 20 && col.green() > 2 * col.blue() + 20;
                if (!red && !green) continue;
                const pm::rm::Frame* hit = window->Viewport()
                                               .pick(window->Scene(), window->Camera(), static_cast<int>(x * dpr),
                                                     static_cast<int>(y * dpr))
                                               .frame;
                const pm::rm::Frame* drawn = red ? window->PieceFrame(4, 0) : window->PieceFrame(4, 1);
                (red ? king : pawn) += hit == drawn;
                wrong += hit != drawn;
            }
        EXPECT_GT(king, 50);
        EXPECT_GT(pawn, 20);
        // Only where an edge, smoothed, splits a pixel between the two.
        EXPECT_LE(wrong * 20, king + pawn) << wrong << " of " << king + pawn;
    }
}

TEST_F(Win3DTest, LiftedPieceShowsItsTargetsAndTheArrowKeysMoveTheCamera) {
    auto e2 = pm::b3d::SquareCentre(4, 1);
    QPoint p = pixelOf(e2.x, e2.y, 0.35f);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->TargetCount(), 2); // e3 and e4
    ASSERT_NE(window->PieceFrame(4, 1), nullptr);
    EXPECT_NEAR(window->PieceFrame(4, 1)->position(window->BoardFrame()).z, 0.4f, 1e-5f);
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->TargetCount(), 0);
    EXPECT_NEAR(window->PieceFrame(4, 1)->position(window->BoardFrame()).z, 0, 1e-5f);
    EXPECT_EQ(g_games[1]->SideToMove(), 0);

    // Left arrow: one step of a quarter unit to the camera's left per key-down.
    pm::rm::Vec3 before = window->Camera().position(nullptr);
    for (int i = 0; i < 2; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(window, &down);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(window, &up);
    window->RenderScene(true);
    pm::rm::Vec3 moved = window->Camera().position(nullptr) - before;
    // The camera looks along -z with y up, so its left is +x of the scene.
    EXPECT_NEAR(moved.x, 0.5f, 1e-4f);
    EXPECT_NEAR(moved.y, 0, 1e-4f);
}

namespace {

// Turns the event loop until the window's move has been shown to its end.
bool waitForAnimation(CWin3D& w) {
    QElapsedTimer clock;
    clock.start();
    while ((w.Animating() || w.framePending()) && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return !w.Animating() && !w.framePending();
}

} // namespace

TEST_F(Win3DTest, AnimatedMoveRendersFiveTimesPerSquareAndShadowsDarkenTheBoard) {
    int before = window->RenderCount();
    window->AnimatePieceMove(6, 0, 5, 2, true, true); // Ng1-f3 shown
    // The move's state is final at once; its frames follow.
    EXPECT_TRUE(window->Animating());
    EXPECT_EQ(window->PieceFrame(6, 0), nullptr);
    ASSERT_NE(window->PieceFrame(5, 2), nullptr);
    auto f3 = pm::b3d::SquareCentre(5, 2);
    pm::rm::Vec3 p = window->PieceFrame(5, 2)->position(window->BoardFrame());
    EXPECT_FLOAT_EQ(p.x, f3.x);
    EXPECT_FLOAT_EQ(p.z, 0);
    ASSERT_TRUE(waitForAnimation(*window));
    EXPECT_GE(window->RenderCount() - before, 10);
    window->AnimatePieceMove(5, 2, 6, 0, true, true);
    ASSERT_TRUE(waitForAnimation(*window));

    // The default light stands above the board and on the camera's side: the
    // pieces' shadows fall on the board, and switching them off lifts them again.
    const int plain = darkness(window->CopyClient());
    window->SetShadows(true);
    ASSERT_TRUE(window->ShadowsVisible());
    QImage shaded = window->CopyClient();
    if (const char* out = std::getenv("PM_SCREENSHOT_SHADOWS")) shaded.save(QString::fromUtf8(out));
    const int dark = darkness(shaded);
    EXPECT_LT(dark, plain - plain / 200) << "the shadows darken at least half a percent of the picture";
    window->SetShadows(false);
    EXPECT_EQ(darkness(window->CopyClient()), plain);
}

// While a move's frames are still to come, the board may change under them:
// another move, the moving piece taken or rebuilt, the pieces' frames made
// anew. The state is final at once every time and the frames stop or follow
// the newest move.
TEST_F(Win3DTest, WhatChangesDuringAnAnimationWinsOverItsFrames) {
    const auto at = [&](int f, int r) {
        const auto c = pm::b3d::SquareCentre(f, r);
        return pm::rm::Vec3{c.x, c.y, 0};
    };
    const auto standsOn = [&](int f, int r) {
        const pm::rm::Frame* p = window->PieceFrame(f, r);
        return p && pm::rm::length(p->position(window->BoardFrame()) - at(f, r)) < 1e-4f;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    } cases[] = {
        {"another piece moves", [&] { window->AnimatePieceMove(1, 0, 2, 2, true, true); },
         [&] {
             EXPECT_TRUE(standsOn(5, 2));
             EXPECT_TRUE(standsOn(2, 2));
             EXPECT_EQ(window->PieceFrame(1, 0), nullptr);
         }},
        {"the same piece moves on", [&] { window->AnimatePieceMove(5, 2, 4, 4, true, true); },
         [&] {
             EXPECT_TRUE(standsOn(4, 4));
             EXPECT_EQ(window->PieceFrame(5, 2), nullptr);
         }},
        {"the moving piece is taken", [&] { window->RemovePieceAt(5, 2); },
         [&] { EXPECT_EQ(window->PieceFrame(5, 2), nullptr); }},
        {"the pieces are made anew", [&] { window->RebuildPieces(0); },
         [&] {
             for (int f = 0; f < 8; ++f)
                 for (int r = 0; r < 8; ++r)
                     if (g_games[1]->board[f][r]) {
                         EXPECT_TRUE(standsOn(f, r)) << f << r;
                     }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_games[1]->SetStartPosition();
        window->RebuildPieces(0);
        ASSERT_TRUE(waitForAnimation(*window));
        // Ng1-f3 on the board only, as a view shows a move the game has made.
        g_games[1]->board[5][2] = g_games[1]->board[6][0];
        g_games[1]->board[6][0] = 0;
        window->AnimatePieceMove(6, 0, 5, 2, true, true);
        ASSERT_TRUE(window->Animating());
        QApplication::processEvents(QEventLoop::AllEvents, 30);
        c.change();
        c.check();
        EXPECT_TRUE(waitForAnimation(*window));
        c.check();
    }
}

// A hint goes to the target and back; the piece never leaves its square.
TEST_F(Win3DTest, AHintMoveShowsThePieceThereAndBackLeavingTheBoardAsItWas) {
    pm::rm::Frame* knight = window->PieceFrame(6, 0);
    pm::rm::Frame* aside = window->PieceFrame(6, 1);
    ASSERT_NE(knight, nullptr);
    const pm::rm::Vec3 home = knight->position(window->BoardFrame());
    QElapsedTimer clock;
    clock.start();
    window->ShowHintMove(6, 0, 6, 1);
    EXPECT_EQ(window->PieceFrame(6, 0), knight);
    EXPECT_EQ(window->PieceFrame(6, 1), aside);
    EXPECT_LT(pm::rm::length(knight->position(window->BoardFrame()) - home), 1e-5f);
    ASSERT_TRUE(waitForAnimation(*window));
    EXPECT_GE(clock.elapsed(), 300) << "it rests on the target a while";
    EXPECT_EQ(window->PieceFrame(6, 0), knight);
    EXPECT_EQ(window->PieceFrame(6, 1), aside);
    EXPECT_LT(pm::rm::length(knight->position(window->BoardFrame()) - home), 1e-5f);
}

// A board closed while its move's frames are still being drawn: nothing
// comes back to it, and the other board goes on drawing.
TEST_F(Win3DTest, ABoardClosedWithFramesPendingLeavesTheOthersDrawing) {
    for (bool duringHint : {false, true}) {
        SCOPED_TRACE(duringHint);
        CWin3D* second = CreateBoard3D(nullptr, 1, "", "", -1);
        ASSERT_NE(second, nullptr);
        AttachBoard3D(1, 1);
        second->resize(300, 300);
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        ASSERT_TRUE(untilLoaded(second));
        second->RenderScene(true);
        ASSERT_NE(second->PieceFrame(6, 0), nullptr);
        if (duringHint) second->ShowHintMove(6, 0, 5, 2);
        else second->AnimatePieceMove(6, 0, 5, 2, true, false);
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(second->Animating());
        DeleteBoard3D(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(g_boards3D[1], nullptr);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    window->AnimatePieceMove(6, 0, 5, 2, true, false);
    EXPECT_TRUE(waitForAnimation(*window));
    const QImage img = window->CopyClient();
    ASSERT_FALSE(img.isNull());
    EXPECT_NEAR(img.pixelColor(2, 2).blueF(), 0.5, 0.03);
}

TEST_F(Win3DTest, RightDragOnTheBoardTurnsItAndStops) {
    pm::rm::Vec3 d0, u0, d1, u1, d2, u2;
    window->BoardFrame()->orientation(nullptr, d0, u0);
    QPoint p = pixelOf(0, 0, 0); // an empty square in the middle
    mouse(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, p + QPoint(40, 0), Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, p + QPoint(40, 0), Qt::RightButton, Qt::NoButton);
    window->BoardFrame()->orientation(nullptr, d1, u1);
    EXPECT_GT(pm::rm::length(d1 - d0), 0.1f);
    // The turn is one step per mouse message: later renders leave it alone.
    window->RenderScene(true);
    window->BoardFrame()->orientation(nullptr, d2, u2);
    EXPECT_LT(pm::rm::length(d2 - d1), 1e-5f);
}

// However far the mouse goes, the board never shows its underside: up and
// down from the start it stops with a little of its top still in sight.
TEST_F(Win3DTest, ARightDragNeverTurnsTheBoardsUndersideToTheCamera) {
    auto facing = [&] {
        const pm::rm::Transform board = window->BoardFrame()->world();
        return pm::rm::dot(board.axes[2], pm::rm::normalized(window->Camera().world().origin - board.origin));
    };
    const float start = facing();
    for (int step : {-5, 5}) {
        SCOPED_TRACE(step);
        window->OnCommand(103); // recentred
        QPoint p = pixelOf(0, 0, 0);
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
        for (int i = 0; i < 40; ++i) {
            p += QPoint(0, step);
            mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::RightButton);
            EXPECT_GE(facing(), pm::b3d::kLeastBoardFacing - 1e-3f) << i;
        }
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
        EXPECT_NEAR(facing(), pm::b3d::kLeastBoardFacing, 0.02f) << "turned as far as it may";
    }
    EXPECT_GT(start, 0.6f);
}

// A new 3D board opens 10 pixels right of and below the one before it, the
// first at (left + 10, 125) by the screen's width.
TEST_F(Win3DTest, NewWindowsCascadeFromTheirPlaceByTheScreensWidth) {
    const int screenWidth = QGuiApplication::primaryScreen()->size().width();
    const int left = screenWidth == 640 || screenWidth == 800 ? 300 : 425;
    for (int i = 0; i < 20 && window->frameGeometry().topLeft() != QPoint(left + 10, 125); ++i)
        QApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(left + 10, 125));
    CWin3D* second = CreateBoard3D(nullptr, 1, "", "", -1);
    ASSERT_NE(second, nullptr);
    AttachBoard3D(1, 1);
    for (int i = 0; i < 20 && second->frameGeometry().topLeft() != QPoint(left + 20, 135); ++i)
        QApplication::processEvents();
    EXPECT_EQ(second->frameGeometry().topLeft(), QPoint(left + 20, 135));
    DeleteBoard3D(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Where the OpenGL context offers multisampling, a face's edge blends into
// what lies behind it instead of stepping from one colour to the other.
TEST_F(Win3DTest, EdgesAreSmoothWhereTheContextOffersMultisampling) {
    const int offered = window->samplesOffered();
    if (offered < 2) GTEST_SKIP() << "this OpenGL offers no multisampling";
    // One plain white triangle over the plain background.
    window->BoardFrame()->visuals.clear();
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) window->RemovePieceAt(f, r);
    auto triangle = std::make_shared<pm::rm::MeshBuilder>();
    triangle->vertices = {{{-3, -3, 0}, {0, 0, 1}}, {{3, -2, 0}, {0, 0, 1}}, {{-2, 3, 0}, {0, 0, 1}}};
    triangle->addPolygon({0, 1, 2});
    pm::rm::Frame* frame = window->Scene().addChild();
    frame->materialMode = pm::rm::MaterialMode::FromFrame;
    frame->color = {1, 1, 1, 1};
    frame->visuals.push_back(triangle);
    window->RenderScene(true);
    const QImage img = window->CopyClient();
    const QColor back = img.pixelColor(2, 2), face = img.pixelColor(img.width() / 2, img.height() / 2);
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 3;
    };
    ASSERT_FALSE(near(back, face));
    int blended = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) blended += !near(img.pixelColor(x, y), back) && !near(img.pixelColor(x, y), face);
    // The triangle's three edges are some 500 pixels long.
    EXPECT_GT(blended, 200);
}

TEST_F(Win3DTest, ClosingTheLastWindowDeletesItsGame) {
    pm::b3d::board3DHooks().animation = [] { return false; };
    EXPECT_TRUE(window->close());
    EXPECT_EQ(g_boards3D[0], nullptr);
    EXPECT_EQ(g_games[1], nullptr);
    EXPECT_TRUE(fake.log.contains("sound 14"));
    pm::b3d::board3DHooks().animation = [] { return true; };
}

TEST_F(Win3DTest, ClosingSpinsLastByTheMachineSpeedAndWhileShiftIsHeld) {
    pm::FakeTicks ticks;
    struct Case {
        int factor;
        int expected;
    } cases[] = {{1, 150}, {2, 120}, {3, 100}};
    for (const Case& c : cases) {
        pm::b3d::board3DHooks().speedFactor = [&] { return c.factor; };
        int drawn = 0;
        pm::setTickSource([&] { return ticks.now() + static_cast<uint32_t>(10 * (window->RenderCount() - drawn)); });
        drawn = window->RenderCount();
        EXPECT_EQ(window->CloseSpinTumble(), c.expected) << c.factor;
    }
    // Shift held keeps the spin going past the limit until it is released.
    int calls = 0;
    pm::setKeyStateProvider([&](pm::Key k) { return k == pm::Key::Shift && ++calls < 300; });
    uint32_t now = 0;
    pm::setTickSource([&] { return now += 100; });
    // A few steps inside the 1.5 s, then 299 more while Shift is down.
    int drawn = window->CloseSpinScatter();
    EXPECT_GE(drawn, 299);
    EXPECT_LE(drawn, 14 + 299);
    EXPECT_EQ(calls, 300);
    pm::setKeyStateProvider({});
    pm::setTickSource({});
    pm::b3d::board3DHooks().speedFactor = [] { return 1; };
}

TEST_F(Win3DTest, SecondWindowSharesMeshesAndTakesTheSavedView) {
    pm::b3d::board3DHooks().animation = [] { return false; };
    window->OnCommand(113); // half turn: the board's up is negated
    window->OnCommand(100); // flat shading
    pm::rm::Vec3 d0, u0;
    window->BoardFrame()->orientation(nullptr, d0, u0);
    const std::string file = ::testing::TempDir() + "b3d_scene_" + std::to_string(::getpid()) + ".env";
    std::remove(file.c_str());
    window->SaveSceneSettings(1, file);
    const std::string saved = g_settingsFile;
    g_settingsFile = file;
    CWin3D* second = CreateBoard3D(nullptr, 1, "", "", -1);
    ASSERT_NE(second, nullptr);
    AttachBoard3D(1, 1);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    ASSERT_TRUE(untilLoaded(second));
    second->RenderScene(true);
    EXPECT_EQ(second->BoardFrame()->visuals.at(0).get(), window->BoardFrame()->visuals.at(0).get());
    ASSERT_NE(second->PieceFrame(4, 0), nullptr);
    EXPECT_EQ(second->PieceFrame(4, 0)->visuals.at(0).get(), window->PieceFrame(4, 0)->visuals.at(0).get());
    pm::rm::Vec3 d1, u1;
    second->BoardFrame()->orientation(nullptr, d1, u1);
    EXPECT_LT(pm::rm::length(u1 - u0), 1e-4f);
    EXPECT_EQ(second->ShadeMode(), 0);
    if (const char* out = std::getenv("PM_SCREENSHOT_TURNED")) second->CopyClient().save(QString::fromUtf8(out));
    DeleteBoard3D(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_settingsFile = saved;
    std::remove(file.c_str());
    pm::b3d::board3DHooks().animation = [] { return true; };
}

// Boards opened together, as a start restores them, load one per turn of
// the event loop: the loads of all of them at once held the window.
TEST_F(Win3DTest, WindowsOpenedTogetherLoadOneAtATime) {
    CWin3D* second = CreateBoard3D(nullptr, 1, "", "", -1);
    CWin3D* third = CreateBoard3D(nullptr, 2, "", "", -1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    AttachBoard3D(1, 1);
    AttachBoard3D(2, 1);
    auto loaded = [&] { return (second->BoardFrame() != nullptr) + (third->BoardFrame() != nullptr); };
    QElapsedTimer clock;
    clock.start();
    while (loaded() == 0 && clock.elapsed() < 60000) QApplication::processEvents();
    EXPECT_EQ(loaded(), 1);
    while (loaded() < 2 && clock.elapsed() < 60000) QApplication::processEvents();
    EXPECT_EQ(loaded(), 2);
    ASSERT_NE(third->PieceFrame(4, 0), nullptr);
    DeleteBoard3D(2);
    DeleteBoard3D(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Win3DTest, PrintsTheViewRenderedAtItsSizeOnThePage) {
    pm::print::RecordingPrintJob job(4800, 6600);
    job.startDoc("Pellomar II");
    job.startPage();
    window->DrawToPrinter(job, 240, 330, 4800, 6600);
    // Too large for what is left of the page: smaller, in the window's shape.
    window->DrawToPrinter(job, 4000, 6000, 4800, 6600);
    window->DrawToPrinter(job, 240, 330, 0, 6600);
    const auto& ops = job.record()->pages.at(0);
    ASSERT_EQ(ops.size(), 2u);
    const QSize client = window->size();
    EXPECT_EQ(ops[0].box, QRect(240, 330, client.width() * 3, client.height() * 6600 / 1600));
    EXPECT_EQ(ops[0].image.size(), ops[0].box.size());
    EXPECT_EQ(ops[1].box.topLeft(), QPoint(4000, 6000));
    EXPECT_LE(ops[1].box.width(), 800);
    EXPECT_LE(ops[1].box.height(), 600);
    EXPECT_TRUE(ops[1].box.width() == 800 || ops[1].box.height() == 600);
    // The view rendered for the page's rectangle, not stretched: the
    // background at the corner, the view's centre in the middle, and a
    // square stays square (the board's width across the middle row as seen).
    const QImage printed = ops[0].image, screen = window->CopyClient();
    EXPECT_NEAR(printed.pixelColor(4, 4).blueF(), 0.5, 0.03);
    const QColor middle = printed.pixelColor(printed.width() / 2, printed.height() / 2);
    const QColor seen = screen.pixelColor(screen.width() / 2, screen.height() / 2);
    EXPECT_LT(std::abs(middle.red() - seen.red()) + std::abs(middle.blue() - seen.blue()), 40);
    auto boardWidth = [](const QImage& img) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, img.height() / 2).blueF() < 0.45;
        return double(n) / img.width();
    };
    EXPECT_NEAR(boardWidth(printed), boardWidth(screen), 0.03);
}

int main(int argc, char** argv) {
    // These tests draw through the X server they run under; a caller's
    // offscreen platform has no OpenGL.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
