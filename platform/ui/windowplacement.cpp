#include "platform/ui/windowplacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace pm::ui {

std::string formatPlacement(const WindowPlacement& p) {
    return std::to_string(p.flags) + ',' + std::to_string(p.showCmd) + ',' + std::to_string(p.minX) + ',' +
           std::to_string(p.minY) + ',' + std::to_string(p.maxX) + ',' + std::to_string(p.maxY) + ',' +
           std::to_string(p.left) + ',' + std::to_string(p.top) + ',' + std::to_string(p.right) + ',' +
           std::to_string(p.bottom);
}

std::optional<WindowPlacement> parsePlacement(const std::string& text) {
    std::vector<long> n;
    const char* s = text.c_str();
    for (;;) {
        while (*s == ' ') ++s;
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(s, &end, 10);
        if (end == s || errno == ERANGE || v < INT_MIN || v > static_cast<long>(UINT_MAX)) return std::nullopt;
        n.push_back(v);
        s = end;
        while (*s == ' ') ++s;
        if (*s == '\0') break;
        if (*s != ',') return std::nullopt;
        ++s;
    }
    if (n.size() != 10) return std::nullopt;
    WindowPlacement p;
    p.flags = static_cast<unsigned>(n[0]);
    p.showCmd = static_cast<unsigned>(n[1]);
    p.minX = static_cast<int>(n[2]);
    p.minY = static_cast<int>(n[3]);
    p.maxX = static_cast<int>(n[4]);
    p.maxY = static_cast<int>(n[5]);
    p.left = static_cast<int>(n[6]);
    p.top = static_cast<int>(n[7]);
    p.right = static_cast<int>(n[8]);
    p.bottom = static_cast<int>(n[9]);
    return p;
}

namespace {

// The frame the window manager put around the last window seen mapped:
// the guess for a window that is not mapped yet.
QMargins& lastKnownFrame() {
    static QMargins margins;
    return margins;
}

QMargins frameMarginsOf(const QWidget& widget) {
    if (const QWindow* w = widget.windowHandle()) {
        const QMargins m = w->frameMargins();
        if (!m.isNull()) {
            lastKnownFrame() = m;
            return m;
        }
    }
    // Not framed yet: as the window manager frames the program's other windows.
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->type() == Qt::Window && !(w->flags() & Qt::FramelessWindowHint) &&
            !w->frameMargins().isNull()) {
            lastKnownFrame() = w->frameMargins();
            break;
        }
    return lastKnownFrame();
}

// Puts the window's frame at the rectangle once the window manager has
// framed it: the guessed frame may differ from the one it gets, and a window
// made before it was placed is put by its client corner. With frameSize the
// frame keeps the rectangle's size, else the client its own.
class FrameFitter : public QObject {
public:
    FrameFitter(QWidget& widget, QRect frame, bool frameSize)
        : QObject(&widget), widget_(widget), frame_(frame), requested_(widget.geometry()), frameSize_(frameSize) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_) {
            if (event->type() != QEvent::Show || !widget_.windowHandle()) return QObject::eventFilter(watched, event);
            widget_.removeEventFilter(this);
            // Placed anew by its owner before it was shown, that place holds;
            // a shift by the frame is only Qt placing a frame-first position.
            const QRect now = widget_.geometry();
            const QMargins m = frameMarginsOf(widget_);
            const QPoint shift = now.topLeft() - requested_.topLeft();
            if (now.size() != requested_.size() || (!shift.isNull() && shift != QPoint(m.left(), m.top())))
                deleteLater();
            else
                widget_.windowHandle()->installEventFilter(this);
            return QObject::eventFilter(watched, event);
        }
        if (event->type() != QEvent::Expose || !widget_.windowHandle()->isExposed())
            return QObject::eventFilter(watched, event);
        watched->removeEventFilter(this);
        if (!widget_.isMaximized() && !widget_.isMinimized()) {
            if (frameSize_ && widget_.minimumSize() != widget_.maximumSize())
                widget_.resize(frame_.size().shrunkBy(frameMarginsOf(widget_)));
            // A frame larger than guessed still ends on the screen.
            const QRect real(frame_.topLeft(), widget_.frameGeometry().size());
            const QRect fitted = onScreen(real, availableAreaFor(real));
            if (fitted.size() != real.size() && widget_.minimumSize() != widget_.maximumSize())
                widget_.resize(widget_.size() - (real.size() - fitted.size()));
            if (widget_.frameGeometry().topLeft() != fitted.topLeft())
                widget_.windowHandle()->setFramePosition(fitted.topLeft());
        }
        deleteLater();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& widget_;
    QRect frame_;
    QRect requested_;
    bool frameSize_;
};

void putFrame(QWidget& widget, const QRect& frame, bool frameSize) {
    QWindow* window = widget.windowHandle();
    if (window && window->isVisible()) {
        window->setFramePosition(frame.topLeft());
        return;
    }
    // Before the native window exists a move places the frame.
    if (!widget.testAttribute(Qt::WA_WState_Created)) widget.move(frame.topLeft());
    new FrameFitter(widget, frame, frameSize);
}

} // namespace

void placeFrame(QWidget& widget, const QRect& frame) { putFrame(widget, frame, false); }

QSize frameSizeFor(const QWidget& widget, QSize client) { return client.grownBy(frameMarginsOf(widget)); }

void fitTitle(QWidget& window) {
    // Window managers set titles in bold; the buttons take about this much.
    constexpr int kTitleButtons = 130;
    QFont font = QApplication::font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleButtons;
    if (window.width() >= width) return;
    if (window.maximumWidth() >= width) window.resize(width, window.height());
    // A message box fixes its size itself; its width is fixed anew.
    else if (window.inherits("QMessageBox")) window.setFixedWidth(width);
}

int belowStrip(const QWidget* strip, int specifiedTop, int stripHeight) {
    if (!strip || !strip->isVisible()) return specifiedTop;
    return specifiedTop + (strip->frameGeometry().bottom() + 1 - stripHeight);
}

QRect availableAreaFor(const QRect& frame) {
    const QScreen* best = QGuiApplication::screenAt(frame.center());
    if (!best) {
        int nearest = INT_MAX;
        for (const QScreen* s : QGuiApplication::screens()) {
            const QPoint d = s->availableGeometry().center() - frame.center();
            if (d.manhattanLength() < nearest) nearest = d.manhattanLength(), best = s;
        }
    }
    if (!best) best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect(0, 0, 640, 480);
}

QRect onScreen(const QRect& frame, const QRect& area) {
    QRect r(frame.topLeft(), QSize(std::min(frame.width(), area.width()), std::min(frame.height(), area.height())));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

namespace {

xcb_connection_t* xcbConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The corners a ServerCornersAtOnce asked for, by window.
std::optional<std::map<xcb_window_t, QPoint>>& cornersAtOnce() {
    static std::optional<std::map<xcb_window_t, QPoint>> corners;
    return corners;
}

// Where the X server has a shown window's client corner. Qt's own record of
// it can keep the corner it asked for (seen with OpenGL windows), and a
// placement saved from that creeps by the frame at every start.
std::optional<QPoint> serverClientCorner(const QWidget& widget) {
    xcb_connection_t* c = xcbConnection();
    if (!c || !widget.windowHandle() || !widget.windowHandle()->isVisible()) return std::nullopt;
    if (const auto& corners = cornersAtOnce()) {
        auto it = corners->find(xcb_window_t(widget.winId()));
        if (it != corners->end()) return it->second / widget.devicePixelRatioF();
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return std::nullopt;
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(widget.winId()), screen->root, 0, 0), nullptr);
    if (!r) return std::nullopt;
    const QPoint corner(r->dst_x, r->dst_y);
    std::free(r);
    return corner / widget.devicePixelRatioF();
}

// The frame of a shown window where it really is on the screen.
QRect shownFrame(const QWidget& widget) {
    QRect r = widget.frameGeometry();
    if (const std::optional<QPoint> corner = serverClientCorner(widget)) {
        const QMargins margins = frameMarginsOf(widget);
        r.moveTopLeft(*corner - QPoint(margins.left(), margins.top()));
    }
    return r;
}

} // namespace

ServerCornersAtOnce::ServerCornersAtOnce() {
    xcb_connection_t* c = xcbConnection();
    if (!c || cornersAtOnce()) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return;
    // Every request sent before the first reply is awaited.
    std::vector<std::pair<xcb_window_t, xcb_translate_coordinates_cookie_t>> asked;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() && w->windowHandle()->isVisible()) {
            const auto id = xcb_window_t(w->winId());
            asked.emplace_back(id, xcb_translate_coordinates(c, id, screen->root, 0, 0));
        }
    auto& corners = cornersAtOnce().emplace();
    for (auto [id, cookie] : asked)
        if (xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(c, cookie, nullptr)) {
            corners[id] = QPoint(r->dst_x, r->dst_y);
            std::free(r);
        }
    owner_ = true;
}

ServerCornersAtOnce::~ServerCornersAtOnce() {
    if (owner_) cornersAtOnce().reset();
}

QRect freeSpot(QSize frame, const QRect& area, const std::vector<QRect>& taken) {
    const QSize size(std::min(frame.width(), area.width()), std::min(frame.height(), area.height()));
    // Right column first, top down: the boards open at the left. On a full
    // screen, the place that hides the least of the other windows.
    constexpr int kStep = 8;
    QRect best(QPoint(area.right() - size.width() + 1, area.top()), size);
    int64_t leastHidden = INT64_MAX;
    for (int x = area.right() - size.width() + 1; x >= area.left(); x -= kStep)
        for (int y = area.top(); y + size.height() - 1 <= area.bottom(); y += kStep) {
            const QRect r(QPoint(x, y), size);
            int64_t hidden = 0;
            for (const QRect& t : taken) {
                const QRect i = t & r;
                if (!i.isEmpty()) hidden += int64_t{i.width()} * i.height();
            }
            if (hidden == 0) return r;
            if (hidden < leastHidden) leastHidden = hidden, best = r;
        }
    return best;
}

std::vector<QRect> visibleFrames(const QWidget* except) {
    std::vector<QRect> frames;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip && w->windowType() != Qt::SplashScreen)
            frames.push_back(shownFrame(*w));
    return frames;
}


WindowPlacement placementOf(const QWidget& widget) {
    WindowPlacement p;
    const bool maximised = widget.isMaximized();
    p.flags = maximised ? kPlacementMaximised : 0;
    p.showCmd = maximised ? 3 : widget.isMinimized() ? 2 : 1;
    // The frame as the window manager reports it; a maximised or minimised
    // window keeps its normal rectangle, framed the same way.
    const QMargins margins = frameMarginsOf(widget);
    QRect r = widget.frameGeometry();
    if ((maximised || widget.isMinimized()) && widget.normalGeometry().isValid())
        r = widget.normalGeometry().marginsAdded(margins);
    else if (!widget.windowHandle() || !widget.windowHandle()->isVisible())
        r = widget.geometry().marginsAdded(margins);
    else
        r = shownFrame(widget);
    p.left = r.left();
    p.top = r.top();
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    return p;
}

void applyPlacement(QWidget& widget, const WindowPlacement& p) {
    const int w = p.right - p.left, h = p.bottom - p.top;
    if (w > 0 && h > 0) {
        // A placement saved on another screen, or by a window manager that
        // put the frame off the top, comes back whole on this one.
        const QRect frame = onScreen(QRect(p.left, p.top, w, h), availableAreaFor(QRect(p.left, p.top, w, h)));
        widget.resize(frame.size().shrunkBy(frameMarginsOf(widget)).expandedTo(widget.minimumSize()));
        putFrame(widget, frame, true);
    }
    if (p.showCmd == 3 || (p.flags & kPlacementMaximised)) widget.setWindowState(Qt::WindowMaximized);
}

} // namespace pm::ui
