#pragma once
// What the full-load benchmark watches while the engine plays every game:
// the widest gap between two turns of the event pump, the resident memory,
// and how long each move takes to be redrawn on every board of its game.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>
#include <set>

#include "gamestate/hostservices.h"

namespace pmbench {

// The widest gap between two ticks of a 1 ms timer, which every pump turns,
// and the largest resident memory, read every 100 ms on the same ticks.
class PumpWatch {
public:
    PumpWatch();
    void start();
    double worstGapMs() const { return worstMs_; }
    double largestRssMb() const { return rssMb_; }
    // Every gap longer than this is printed with its start and end on the
    // monotonic clock, to find in a profile; 0: none.
    void printGapsOver(double ms) { printOverMs_ = ms; }
    // Runs on every tick after the watch's own work.
    void onTick(std::function<void()> f) { onTick_ = std::move(f); }

private:
    void tick();
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, lastRss_ = 0;
    double worstMs_ = 0, rssMb_ = 0, printOverMs_ = 0;
    std::function<void()> onTick_;
};

// A move is shown when its game's views are told to show it (the frame's
// toolbar pass that opens the showing) and redrawn once every board of the
// game has painted since; the redraw lasts to the end of the last of those
// paints before the event loop turns again.
class RedrawProbe : public QObject, public pm::IFrameHost {
public:
    // Stands between the model and the frame host it had.
    explicit RedrawProbe(pm::IFrameHost* frame);
    ~RedrawProbe() override;
    // Watches the paints of every board window open now.
    void watchBoards();
    // On each turn of the event loop: the moves whose boards have all painted are done.
    void settle();
    double slowestMs() const { return slowestMs_; }
    // The longest single paint of a 2D and of a 3D board.
    double slowestPaintMs(bool threeD) const { return slowestPaintMs_[threeD]; }
    int paints(bool threeD) const { return paints_[threeD]; }
    double paintMs(bool threeD) const { return paintMs_[threeD]; }
    int redrawn() const { return redrawn_; }
    // Moves overtaken by the next move of their game before every board painted.
    int overtaken() const { return overtaken_; }

    bool exists() const override { return frame_->exists(); }
    void sendCommand(int id) override { frame_->sendCommand(id); }
    void closeProgram() override { frame_->closeProgram(); }
    void destroyFrame() override { frame_->destroyFrame(); }
    void updateToolbars() override;
    void newGame(int flag) override { frame_->newGame(flag); }
    void loadGame() override { frame_->loadGame(); }
    void saveGame() override { frame_->saveGame(); }
    void toggleMonitor() override { frame_->toggleMonitor(); }
    void applyPreferencesFile() override { frame_->applyPreferencesFile(); }
    void quitToMainMenu() override { frame_->quitToMainMenu(); }
    void postQuit() override { frame_->postQuit(); }
    bool startProgram(const std::string& path) override { return frame_->startProgram(path); }
    void copyPgn() override { frame_->copyPgn(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pending {
        qint64 shownNs = 0, lastPaintNs = 0;
        std::set<QObject*> unpainted;
    };
    pm::IFrameHost* frame_;
    QElapsedTimer clock_;
    struct Board {
        int game = 0;
        bool threeD = false;
    };
    std::map<QObject*, Board> boards_;
    std::map<int, int> plies_;
    std::map<int, Pending> pending_;
    double slowestMs_ = 0, slowestPaintMs_[2] = {0, 0}, paintMs_[2] = {0, 0};
    int paints_[2] = {0, 0};
    int redrawn_ = 0, overtaken_ = 0;
};

} // namespace pmbench
