/*
 * Drives the clip player through its free functions on an offscreen widget and reads the results
 * from the one shared player state. Each test starts with a fresh four-frame clip on disk that is
 * larger than its parent, and closes the clip before the file is removed. Placement, play and
 * pause, mouse clicks and failed opens are covered; frames are advanced by hand, so no test waits
 * for a timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <filesystem>

#include "platform/video/videoplayer.h"
#include "tests/platform/video_clipwriter.h"

namespace fs = std::filesystem;
using videotest::Rgb;

namespace {

Rgb grey(int i) {
    return Rgb{40 * i, 40 * i, 40 * i};
}

// Widgets need a QApplication, and other tests of this program make a bare
// QCoreApplication when none exists yet; so ours is made at load time, before
// any test environment is set up.
QApplication* makeApplication() {
    // These are static because QApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    // A platform chosen in the environment is respected; otherwise offscreen lets the widgets work
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
}
[[maybe_unused]] QApplication* const g_application = makeApplication();

// The clip player with a clip on disk.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = videotest::tempPath("pm_player_test.avi");
        ASSERT_TRUE(videotest::writeClip(path.string(), 400, 300, 4, grey, Rgb{0, 0, 0}));
        parent.resize(330, 260);
    }
    void TearDown() override {
        // The player state outlives the fixture, so the clip must be closed while its parent still
        // exists.
        CloseVideoClip(&parent);
        fs::remove(path);
    }
    fs::path path;
    QWidget parent;
};

} // namespace

TEST_F(VideoPlayerTest, LargeClipIsCentredAndOverflowsOnEverySide) {
    ASSERT_TRUE(OpenVideoDevice());
    OpenVideoClip(&parent, path.c_str());
    pm::VideoPlayerState& v = pm::videoPlayer();
    ASSERT_EQ(v.open, 1);
    ASSERT_TRUE(v.clip);
    // The parent's centre is 165, 130 and half the clip is 200, 150. The corner is therefore at
    // -35, -20, and the clip sticks out by 35 pixels left and right and by 20 above and below.
    EXPECT_EQ(v.clip->geometry(), QRect(165 - 200, 130 - 150, 400, 300));
    // A small parent centres it the same way.
    parent.resize(500, 400);
    PositionVideoClip(&parent);
    EXPECT_EQ(v.clip->geometry(), QRect(50, 50, 400, 300));
}

TEST_F(VideoPlayerTest, TogglePlaysAndPausesAndTheLastFrameStays) {
    OpenVideoClip(&parent, path.c_str());
    pm::VideoPlayerState& v = pm::videoPlayer();
    ToggleVideoClip(&parent, 10);
    EXPECT_EQ(v.playing, 1);
    EXPECT_TRUE(v.clip->isPlaying());
    EXPECT_EQ(v.clip->framesShown(), 1);
    ToggleVideoClip(&parent, 10);
    EXPECT_EQ(v.playing, 0);
    EXPECT_FALSE(v.clip->isPlaying());
    // With 0 as the second argument a paused clip stays paused.
    ToggleVideoClip(&parent, 0);
    EXPECT_EQ(v.playing, 0);
    // Starting showed the first frame, so three more advances reach the fourth and last one.
    while (v.clip->advance()) {
    }
    EXPECT_EQ(v.clip->framesShown(), 4);
    EXPECT_FALSE(v.clip->advance());
    EXPECT_EQ(v.open, 1); // the end changes nothing by itself
}

TEST_F(VideoPlayerTest, ClickOnTheClipEndsTheWaitAndCloseClears) {
    OpenVideoClip(&parent, path.c_str());
    pm::VideoPlayerState& v = pm::videoPlayer();
    g_movieStopped = 0;
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // sendEvent delivers at once, so the flag can be checked on the next line. The right button
    // must leave it alone.
    QApplication::sendEvent(v.clip.data(), &right);
    EXPECT_EQ(g_movieStopped, 0);
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v.clip.data(), &left);
    EXPECT_EQ(g_movieStopped, 1);
    CloseVideoClip(&parent);
    EXPECT_EQ(v.open, 0);
    EXPECT_FALSE(v.clip);
}

TEST_F(VideoPlayerTest, AFileThatWillNotOpenLeavesNoClip) {
    for (const char* bad : {"/nonexistent/clip.avi", static_cast<const char*>(nullptr)}) {
        OpenVideoClip(&parent, bad);
        EXPECT_EQ(pm::videoPlayer().open, 0);
        EXPECT_FALSE(pm::videoPlayer().clip);
    }
    // A parent that goes first takes the clip with it.
    {
        // Destroying a QWidget deletes its children, and the pointer in the player state must then
        // read as null.
        QWidget owner;
        OpenVideoClip(&owner, path.c_str());
        EXPECT_TRUE(pm::videoPlayer().clip);
    }
    EXPECT_FALSE(pm::videoPlayer().clip);
    CloseVideoClip(nullptr);
}
