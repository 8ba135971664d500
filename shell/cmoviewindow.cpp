/*
 * Plays a short clip in a frameless window and waits for it when the program closes.
 * PlayClosingClip() picks the clip, PlayFile() finds the file and places the window, and
 * OnCreate() opens and starts the video. The global g_movieStopped links them: failures and a left
 * click set it, and the wait loop ends on it. The window's destructor closes the clip, so leaving
 * PlayClosingClip() by any path after the window exists releases it.
 */
#include "shell/cmoviewindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <chrono>
#include <thread>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"
#include "platform/ui/eventpump.h"
#include "platform/video/videoplayer.h"
#include "shell/settings.h"

namespace {
constexpr int kWidth = 330, kHeight = 260;
constexpr uint32_t kClipTimeLimitMs = 15000;
} // namespace

CMovieWindow::~CMovieWindow() {
    g_movieStopped = 1;
    CloseVideoClip(this);
}

bool CMovieWindow::PlayFile(QWidget* owner, const char* clipName) {
    clipName_ = clipName ? clipName : "";
    if (!OpenVideoDevice()) {
        g_movieStopped = 1;
        return false;
    }
    std::string path;
    if (!ChercheLeFichier(clipName_, path)) {
        g_movieStopped = 1;
        return false;
    }
    // Must be cleared before OnCreate(), which gives up at once while the flag is set.
    g_movieStopped = 0;
    // An owned window without a frame, centred on the screen.
    setParent(owner, Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Pellomar II Setup"));
    setCursor(Qt::ArrowCursor);
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    // Centres by size: on a 1920 by 1080 screen the window's corner lands at 795, 410.
    setGeometry((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2, kWidth, kHeight);
    if (!OnCreate()) return false;
    show();
    return true;
}

bool CMovieWindow::OnCreate() {
    if (g_movieStopped) return false;
    std::string path;
    ChercheLeFichier(clipName_, path);
    g_movieStopped = 0;
    pm::videoPlayer().zoomNumerator = pm::videoPlayer().zoomDenominator = 1;
    OpenVideoClip(this, path.c_str());
    // A clip that cannot be played is not waited for.
    if (!pm::videoPlayer().open) {
        g_movieStopped = 1;
        return false;
    }
    ToggleVideoClip(this, 10);
    return true;
}

void CMovieWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(50, 50, 50));
}

void CMovieWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) g_movieStopped = 1;
    QWidget::mousePressEvent(event);
}

void PlayClosingClip(QWidget* owner) {
    if (!pm::settings().video || !HasCurrentGame()) return;
    const CPartie* game = g_games[g_currentGame];
    bool whiteToMove = game->SideToMove() == 0;
    // A score of 0 counts as not ahead. White to move at 50 gives blackwin.avi, White to move at 0
    // gives whitewin.avi, and Black to move at 50 gives whitewin.avi.
    bool moverAhead = game->lastScore > 0;
    // White to move with a score above 0, or Black to move without one: Black's clip.
    const char* clip = whiteToMove == moverAhead ? "blackwin.avi" : "whitewin.avi";
    CMovieWindow movie;
    if (!movie.PlayFile(owner, clip)) return;
    // The wait ends with the clip: its last frame is not left standing until
    // the time limit.
    auto playing = [] {
        const pm::VideoPlayerState& v = pm::videoPlayer();
        // The clip pointer is tested first, as the player may hold none; that also ends the wait.
        return v.clip && v.clip->isPlaying();
    };
    uint32_t start = pm::tickCount();
    while (!g_movieStopped && playing() && pm::tickCount() - start < kClipTimeLimitMs) {
        // This loop blocks the caller, so events are handled here; without it the window would not
        // paint and a click could not set the flag. The short sleep keeps the loop from occupying
        // a processor.
        pm::ui::pumpPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
