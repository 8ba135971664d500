#pragma once
// A tutorial window over the build's data (pictures, sounds, clips and the
// lessons written so far), with a recording sound device and scripted boxes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/fs/datafilesearch.h"
#include "platform/ui/messagebox.h"
#include "tests/tutorial/crlf.h"
#include "tests/tutorial/recordingdevice.h"
#include "tutorial/tmainwindow.h"

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        static int argc = 1;
        static char name[] = "test_tutorial";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        pm::dataRoots().install = PM_SHARE_DIR;
        auto table = pm::TextTable::load(std::string(PM_SHARE_DIR) + "/texts-tutorial.tsv", 400);
        settings.VitesseSprite = 8;
        device = new RecordingDevice;
        window = std::make_unique<TMainWindow>(table.ok() ? *table : pm::TextTable(400), settings,
                                               "/nonexistent/pmtut.env", TutorialStart{},
                                               std::unique_ptr<SoundDevice>(device));
        window->resize(640, 480);
        paint();
    }

    // Starts a lesson written here (a title line goes before the body), as
    // from page 1's second button.
    void start(const std::string& body) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("pm_tutorial_" + std::to_string(getpid()) + ".lec");
        std::ofstream(path, std::ios::binary) << crlf("Lesson\n" + body);
        window->enterMenu(1);
        window->startLesson(1, 0, 1, path.string());
        std::filesystem::remove(path);
        paint();
    }

    // Paints the window as the screen would.
    QImage paint() { return window->grab().toImage(); }

    // Events a second apart, unless a test brings them closer (a double-click).
    void mouse(QEvent::Type type, QPoint page, Qt::MouseButton button = Qt::LeftButton,
               quint64 after = 1000) {
        const QPoint at = window->pageToWidget(page);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? heldButtons
                                                                         : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(window->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        stamp += after;
        e.setTimestamp(stamp);
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) heldButtons = button;
        if (type == QEvent::MouseButtonRelease) heldButtons = Qt::NoButton;
        QCoreApplication::sendEvent(window.get(), &e);
    }
    void move(QPoint p) { mouse(QEvent::MouseMove, p); }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, p, b); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, p, b); }
    void click(QPoint p) {
        press(p);
        release(p);
    }
    // Two clicks as the pointer gives them when pressed twice quickly: the
    // second press arrives as a double-click.
    void doubleClick(QPoint p) {
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, 60);
        mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton, 60);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, 60);
    }
    // Moves over a point, lets the page paint, and clicks there.
    void hoverAndClick(QPoint p) {
        move(p);
        paint();
        click(p);
    }

    // How often an effect or speech file was loaded.
    int played(const std::string& stem) const {
        const auto files = loadedFiles(*device);
        return static_cast<int>(std::count_if(files.begin(), files.end(), [&](const std::string& f) {
            const size_t slash = f.find_last_of("\\/");
            return f.substr(slash + 1) == stem + ".wav";
        }));
    }

    pm::ui::ScriptedMessages boxes;
    TutorialSettings settings;
    RecordingDevice* device = nullptr;
    std::unique_ptr<TMainWindow> window;
    Qt::MouseButtons heldButtons = Qt::NoButton;
    quint64 stamp = 0;
};
