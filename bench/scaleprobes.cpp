/*
 * Measures how smoothly the event loop turns and how fast boards redraw while games are played.
 * PumpWatch takes the time between ticks of its timer as the gap. RedrawProbe puts itself in place
 * of the frame host: a toolbar update shows which games have a new ply, the event filter strikes
 * off each board as it paints, and settle() closes the moves with no board left. watchBoards() has
 * to run first, as it fills the boards and plies the rest works from, and settle() has to be
 * called regularly from outside.
 */
#include "bench/scaleprobes.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <unistd.h>

#include "bench/childprocess.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace pmbench {

PumpWatch::PumpWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
}

void PumpWatch::start() {
    clock_.start();
    last_ = lastRss_ = 0;
    worstMs_ = 0;
    rssMb_ = residentMb(getpid());
    timer_.start();
}

void PumpWatch::tick() {
    const qint64 now = clock_.nsecsElapsed();
    // Ticks at 10 ms and 47 ms give a gap of 37 ms, the timer's own interval included.
    const double gap = (now - last_) / 1e6;
    worstMs_ = std::max(worstMs_, gap);
    if (printOverMs_ > 0 && gap > printOverMs_) {
        const double end = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        std::printf("gap %.1f ms from %.6f to %.6f\n", gap, end - gap / 1000, end);
    }
    last_ = now;
    if (now - lastRss_ > 100'000'000) {
        rssMb_ = std::max(rssMb_, residentMb(getpid()));
        lastRss_ = now;
    }
    if (onTick_) onTick_();
}

RedrawProbe::RedrawProbe(pm::IFrameHost* frame) : frame_(frame) {
    clock_.start();
    pm::host().frame = this;
}

RedrawProbe::~RedrawProbe() {
    if (pm::host().frame == this) pm::host().frame = frame_;
}

void RedrawProbe::watchBoards() {
    for (int i = 0; i < kBoardSlots; ++i)
        for (pm::IBoardView* view : {g_boards2D[i], g_boards3D[i]}) {
            auto* w = dynamic_cast<QWidget*>(view);
            if (!w) continue;
            boards_[w] = Board{view->gameNumber(), view->is3D()};
            w->installEventFilter(this);
        }
    for (int g = 1; g < kGameSlots; ++g)
        if (IsGame(g)) plies_[g] = g_games[g]->position.DemiCoupCourant;
}

void RedrawProbe::updateToolbars() {
    // A game whose ply changed is having its move shown.
    const qint64 now = clock_.nsecsElapsed();
    for (auto& [game, ply] : plies_) {
        if (!IsGame(game) || g_games[game]->position.DemiCoupCourant == ply) continue;
        ply = g_games[game]->position.DemiCoupCourant;
        // The earlier move still waits for a board or for settle(). Its entry is overwritten
        // below, so it counts as overtaken and not as redrawn.
        if (pending_.count(game)) ++overtaken_;
        Pending& p = pending_[game];
        p = Pending{};
        p.shownNs = now;
        for (const auto& [board, b] : boards_)
            if (b.game == game) p.unpainted.insert(board);
    }
    frame_->updateToolbars();
}

bool RedrawProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    auto board = boards_.find(watched);
    if (board == boards_.end()) return false;
    // The paint runs here, so that its end is known.
    const qint64 start = clock_.nsecsElapsed();
    watched->event(event);
    const qint64 end = clock_.nsecsElapsed();
    double& slowest = slowestPaintMs_[board->second.threeD];
    slowest = std::max(slowest, (end - start) / 1e6);
    ++paints_[board->second.threeD];
    paintMs_[board->second.threeD] += (end - start) / 1e6;
    auto p = pending_.find(board->second.game);
    if (p != pending_.end()) {
        p->second.unpainted.erase(watched);
        p->second.lastPaintNs = end;
    }
    // Stops Qt from delivering the paint a second time, as it was already handled by the direct
    // call above.
    return true;
}

void RedrawProbe::settle() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->second.unpainted.empty()) {
            ++it;
            continue;
        }
        // A move shown at 200 ms whose last board finished painting at 235 ms counts as 35 ms,
        // however late settle() runs.
        slowestMs_ = std::max(slowestMs_, (it->second.lastPaintNs - it->second.shownNs) / 1e6);
        ++redrawn_;
        it = pending_.erase(it);
    }
}

} // namespace pmbench
