/*
 * Passes clipboard, keyboard, program and page requests on to Qt. While a hook is set, program
 * starts and pages go to it alone; setting an empty hook gives them back to Qt.
 */
#include "platform/ui/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include "platform/core/keystate.h"

namespace pm::ui {
namespace {
DesktopHook& hook() {
    static DesktopHook h;
    return h;
}
} // namespace

void copyTextToClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void copyImageToClipboard(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

std::string clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void installKeyboardState() {
    setKeyStateProvider([](Key key) {
        // Asks for the keys held at this moment; keyboardModifiers() would give the state as of
        // the last event handled. Any key but Shift is answered as Ctrl.
        Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        return key == Key::Shift ? m.testFlag(Qt::ShiftModifier) : m.testFlag(Qt::ControlModifier);
    });
}

bool startProgram(const std::string& path) {
    if (hook()) return hook()("program", path);
    return QProcess::startDetached(QString::fromStdString(path), {});
}

bool openPage(const std::string& path) {
    if (hook()) return hook()("page", path);
    // Built as a local file, so a # or % in the path is not read as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void setDesktopHook(DesktopHook h) { hook() = std::move(h); }

} // namespace pm::ui
