/*
 * Plays one short lesson through the real window with mouse events sent straight to it, from the
 * presentation page to the menu and back. Each step depends on the page the step before it opened,
 * so the page checks are assertions that stop the test. The result is read from the settings
 * object that was handed to the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/fs/datafilesearch.h"
#include "tutorial/pageart.h"
#include "tutorial/tmainwindow.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    // QApplication keeps using argc and argv after its constructor returns, so they are static. An
    // instance that already exists is kept, since Qt allows only one.
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_tutorial";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};

// Registered during static initialisation, before the tests run; GoogleTest owns the environment
// and deletes it.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// A release reports no button as still held, as Qt does for the last button let go.
void mouse(QWidget& w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void click(QWidget& w, QPoint at) {
    mouse(w, QEvent::MouseButtonPress, at);
    mouse(w, QEvent::MouseButtonRelease, at);
}

QPoint centre(int file, int rank) { return pageart::squareOrigin(file, rank) + QPoint(19, 19); }

// From the presentation page through a menu to a lesson the pupil finishes
// with a move, back on the menu with the lesson marked done.
TEST(TutorialWindow, PupilPlaysALessonFromItsMenu) {
    // The data folder is set before the window is built, so nothing the window loads can come from
    // another root.
    pm::dataRoots().install = PM_TEST_DATA;
    TutorialSettings settings;
    TMainWindow window(pm::TextTable(100), settings, "/nonexistent/pmtut.env");
    window.resize(640, 480);
    EXPECT_EQ(window.Page, TMainWindow::kPresentation);

    click(window, {200, 330}); // the box: lesson 1, the board
    ASSERT_EQ(window.Page, 1);
    click(window, {300, 55}); // its first button
    ASSERT_EQ(window.Page, TMainWindow::kLessonPlayer);
    EXPECT_EQ(window.interpreter().LessonText, "Ruch");
    const QImage before = window.grab().toImage();

    mouse(window, QEvent::MouseButtonPress, centre(4, 1));
    mouse(window, QEvent::MouseMove, centre(4, 2));
    const QImage dragging = window.grab().toImage();
    // Only the 39 by 39 pixels of e2 are compared, so a change elsewhere on the page cannot
    // satisfy the check.
    const QRect e2(pageart::squareOrigin(4, 1), QSize(39, 39));
    EXPECT_NE(before.copy(e2), dragging.copy(e2)) << "the piece leaves its square while dragged";
    mouse(window, QEvent::MouseButtonRelease, centre(4, 3));

    EXPECT_EQ(window.Page, 1);
    EXPECT_EQ(settings.InfosLecons[0], 1);
    EXPECT_EQ(settings.InfosLecons[1], 0);
}

} // namespace
