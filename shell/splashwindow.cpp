#include "shell/splashwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include "platform/core/paths.h"
#include "platform/ui/eventpump.h"

namespace {
bool g_splashEnabled = false;
CSplashWindow* g_splash = nullptr;
constexpr int kSplashTimer = 1;
} // namespace

void CSplashWindow::EnableSplash(bool enable) { g_splashEnabled = enable; }

CSplashWindow* CSplashWindow::instance() { return g_splash; }

void CSplashWindow::ShowSplash(QWidget* parent) {
    if (!g_splashEnabled || g_splash) return;
    QPixmap picture(QString::fromStdString(pm::installRoot() + "/splash.png"));
    if (picture.isNull()) return;
    g_splash = new CSplashWindow(parent, picture);
    // Drawn now: the frame's start-up pause dispatches nothing.
    g_splash->raise();
    pm::ui::showAndDraw(*g_splash, 700);
    g_splash->timers_.start(kSplashTimer, 1000);
}

// A window of its own rather than the frame's child: a transient of the frame
// shown before the frame would have the window manager place the frame by
// its client corner, title bar off the top of the screen.
CSplashWindow::CSplashWindow(QWidget* owner, const QPixmap& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(picture), owner_(owner), timers_(this) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(picture_.size());
    setCursor(Qt::ArrowCursor);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

CSplashWindow::~CSplashWindow() {
    if (g_splash == this) g_splash = nullptr;
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void CSplashWindow::timerEvent(QTimerEvent* event) {
    if (timers_.idOf(*event) == kSplashTimer) HideSplash();
}

bool CSplashWindow::FilterMessage(const QEvent& event) {
    if (!g_splash) return false;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        HideSplash();
        return true;
    default:
        return false;
    }
}

void CSplashWindow::HideSplash() {
    if (!g_splash) return;
    CSplashWindow* s = g_splash;
    g_splash = nullptr;
    QPointer<QWidget> main = s->owner_;
    s->close();
    if (main) main->repaint();
}
