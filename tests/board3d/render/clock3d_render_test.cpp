// The 3D clock on the virtual display: hands and buttons from game 1's clock,
// the buttons pressed with the left button under each clock handling, the
// model turned with the right button, and the shading kept in its view.
#include "tests/board3d/render/win3dfixture.h"

#include <unistd.h>

#include <filesystem>

#include <QScreen>

#include "board3d/cclock3d.h"
#include "board3d/cscene3dview.h"
#include "board3d/tool3dwindows.h"
#include "gamestate/gamesettings.h"
#include "platform/core/tickclock.h"

namespace {

using pm::b3d::ClockButton;
using pm::rm::Vec3;

class Clock3DTest : public Win3DTest {
protected:
    void SetUp() override {
        Win3DTest::SetUp();
        settingsFile = (std::filesystem::temp_directory_path() /
                        ("pm_clock3d_" + std::to_string(::getpid()) + ".env"))
                           .string();
        std::filesystem::remove(settingsFile);
        g_settingsFile = settingsFile;
        g_currentGame = 1;
        open();
    }
    void TearDown() override {
        delete clock;
        g_settingsFile.clear();
        std::filesystem::remove(settingsFile);
        g_clockHandling = 2;
        Win3DTest::TearDown();
    }
    void open() {
        clock = new CClock3D;
        clock->Create(nullptr, 320, 220);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }
    CScene3DView& view() { return *clock->View(); }
    // The pixel of a point given in a frame's own axes.
    QPoint pixelIn(const pm::rm::Frame* f, Vec3 local) {
        float x, y;
        EXPECT_TRUE(view().Viewport().project(*view().Camera(), f->world().toOuter(local), x, y));
        const qreal dpr = view().devicePixelRatioF();
        return {static_cast<int>(x / dpr), static_cast<int>(y / dpr)};
    }
    void press(Qt::MouseButton b, QPoint p) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), view().mapToGlobal(QPointF(p)), b, b, Qt::NoModifier);
        QApplication::sendEvent(&view(), &e);
    }
    Vec3 up(const pm::rm::Frame* f) {
        Vec3 d, u;
        f->orientation(clock->ClockFrame(), d, u);
        return u;
    }

    std::string settingsFile;
    CClock3D* clock = nullptr;
};

// The clock opened as the Windows menu opens it, whole on the screen, shows
// its two push buttons, and goes on showing them in a wider or a taller window.
TEST_F(Clock3DTest, TheButtonsShowOnOpeningAndAtAnyShape) {
    delete clock;
    clock = nullptr;
    tool3DWindowEntries().at(1).open();
    clock = static_cast<CClock3D*>(g_pClock3D);
    ASSERT_NE(clock, nullptr);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_TRUE(clock->screen()->availableGeometry().contains(clock->frameGeometry())) << "whole on the screen";
    const QSize opened = clock->size();
    for (QSize size : {opened, QSize(277, 130), QSize(420, 130), QSize(130, 200)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        clock->resize(size);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        const QRect shown = view().rect();
        for (ClockButton b : {ClockButton::A, ClockButton::B}) {
            const pm::rm::Frame* button = clock->Button(b);
            ASSERT_FALSE(button->visuals.empty());
            Vec3 lo, hi;
            ASSERT_TRUE(button->visuals[0]->bounds(lo, hi));
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 c{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
                EXPECT_TRUE(shown.contains(pixelIn(button, c))) << corner;
            }
        }
    }
}

TEST_F(Clock3DTest, HandsShowEachSidesTimeAndTheButtonsLeanToTheRunningSide) {
    pm::FakeTicks ticks;
    CPartie& g = *g_games[1];
    g.clock.SwitchTo(0);
    g.clock.SetTimeHMS(0, 1, 23, 45);
    clock->UpdateHands();
    const float hour = 0.7309f, minute = 2.4866f, second = 4.7115f;
    const float want[3] = {hour, minute, second};
    for (int kind = 0; kind < 3; ++kind) {
        const Vec3 u = up(clock->Hand(0, kind));
        EXPECT_NEAR(u.x, -std::sin(want[kind]), 2e-3f) << kind;
        EXPECT_NEAR(u.y, std::cos(want[kind]), 2e-3f) << kind;
    }
    // Black's dial still shows no time: its hands at twelve.
    EXPECT_NEAR(up(clock->Hand(1, 1)).y, 1, 1e-4f);
    // White's clock runs: button B leans by 0.15, button A stands.
    const Vec3 b = up(clock->Button(ClockButton::B)), a = up(clock->Button(ClockButton::A));
    EXPECT_NEAR(b.x / b.y, 0.15f, 1e-3f);
    EXPECT_NEAR(a.x, 0, 1e-4f);
    // Without a 3D board the clock stands on black; with one, on its colour.
    EXPECT_EQ(view().Scene()->background, window->BackgroundColour());
    view().RenderScene();
    QApplication::processEvents();
    if (const char* out = std::getenv("PM_SCREENSHOT_DIR"))
        view().Picture().save(QString::fromUtf8(out) + QStringLiteral("/clock3d.png"));
    g_current3D = -1;
    clock->UpdateHands();
    EXPECT_EQ(view().Scene()->background, (pm::rm::Color{0, 0, 0, 1}));
}

TEST_F(Clock3DTest, AClickOnAButtonSwitchesTheClockAsTheHandlingAllows) {
    pm::FakeTicks ticks;
    CPartie& g = *g_games[1];
    const QPoint buttonB = pixelIn(clock->Button(ClockButton::B), {0, 0.28f, 0});
    ASSERT_EQ(view().PickAtPoint(buttonB), clock->Button(ClockButton::B));
    // A new game's clock waits for the first move; then it runs for White.
    ASSERT_EQ(g.clock.runningSide, -1);
    g.clock.SwitchTo(0);
    // Automatic: a click does nothing.
    g_clockHandling = 1;
    press(Qt::LeftButton, buttonB);
    EXPECT_EQ(g.clock.runningSide, 0);
    // Tournament simulation between two people at the board: nothing.
    g_clockHandling = 3;
    g.playerType[0] = g.playerType[1] = PT_HUMAN;
    press(Qt::LeftButton, buttonB);
    EXPECT_EQ(g.clock.runningSide, 0);
    // Free: B starts Black's clock and leans.
    g_clockHandling = 2;
    press(Qt::LeftButton, buttonB);
    EXPECT_EQ(g.clock.runningSide, 1);
    const Vec3 a = up(clock->Button(ClockButton::A));
    EXPECT_NEAR(a.x / a.y, -0.15f, 1e-3f);
    // A click beside the buttons does nothing.
    press(Qt::LeftButton, QPoint(2, 2));
    EXPECT_EQ(g.clock.runningSide, 1);
}

TEST_F(Clock3DTest, TheRightButtonTurnsTheBodyButNotFromAHand) {
    pm::rm::Frame* body = clock->ClockFrame();
    const QPoint onBody = pixelIn(body, {0, 1.3f, -0.02f});
    ASSERT_EQ(view().PickAtPoint(onBody), body);
    Vec3 d0, u0;
    body->orientation(view().Scene(), d0, u0);
    clock->OnRightDown(onBody, onBody);
    EXPECT_TRUE(clock->Rotating());
    clock->OnMove(onBody + QPoint(30, 0), true);
    view().RenderScene();
    Vec3 d1, u1;
    body->orientation(view().Scene(), d1, u1);
    EXPECT_GT(pm::rm::length(d1 - d0), 0.01f);
    // Released away from the last point the model keeps turning...
    clock->OnRightUp(onBody);
    view().RenderScene();
    Vec3 d2, u2;
    body->orientation(view().Scene(), d2, u2);
    EXPECT_GT(pm::rm::length(d2 - d1), 0.01f);
    // ...and a press and release without a move stops it.
    const QPoint again = pixelIn(body, {0, 1.3f, -0.02f});
    ASSERT_EQ(view().PickAtPoint(again), body);
    clock->OnRightDown(again, again);
    clock->OnRightUp(again);
    Vec3 d3, u3, d4, u4;
    body->orientation(view().Scene(), d3, u3);
    view().RenderScene();
    body->orientation(view().Scene(), d4, u4);
    EXPECT_LT(pm::rm::length(d4 - d3), 1e-5f);
    // A right press on a hand picks it, so a drag turns nothing.
    clock->OnCommand(103);
    view().RenderScene();
    // At twelve the second hand lies in front of the others.
    pm::rm::Frame* hand = clock->Hand(0, 2);
    const QPoint onHand = pixelIn(hand, {0, 0.9f, 0.01f});
    ASSERT_EQ(view().PickAtPoint(onHand), hand);
    body->orientation(view().Scene(), d0, u0);
    clock->OnRightDown(onHand, onHand);
    clock->OnMove(onHand + QPoint(30, 10), true);
    view().RenderScene();
    body->orientation(view().Scene(), d1, u1);
    EXPECT_LT(pm::rm::length(d1 - d0), 1e-5f);
}

TEST_F(Clock3DTest, PhongIsKeptInTheViewRecordAndAppliedAtTheNextOpening) {
    clock->OnCommand(102);
    EXPECT_EQ(view().ShadeMode(), 2);
    clock->SaveView();
    delete clock;
    open();
    EXPECT_EQ(view().ShadeMode(), 2);
    // Recentre puts the default camera back.
    clock->OnCommand(103);
    const Vec3 p = view().Camera()->position(view().Scene());
    EXPECT_NEAR(p.y, 3, 1e-4f);
    EXPECT_NEAR(p.z, 7, 1e-4f);
}

} // namespace
