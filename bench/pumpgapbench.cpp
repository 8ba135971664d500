// The longest time the program goes without pumping its events while the
// engine works: a 1 ms timer runs through the shell's own event pump
// (offscreen), and the widest gap between two of its ticks is what a user
// would feel as a frozen window.
#include "bench/benchcommands.h"
#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "shell/qthostservices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace pmbench {

namespace {

// A middlegame with no book move, searched at every level.
constexpr const char* kMiddlegame = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9";

// Answers the mate-depth question and the message boxes without a window.
class QuietDialogs : public pm::IDialogHost {
public:
    int messageBox(const std::string&, const std::string&, unsigned) override { return 1; }
    int variationChoice() override { return 1; }
    int chooseVariation(int) override { return -1; }
    int choosePromotion(bool, int, int) override { return 4; }
    bool askNumber(int& value, const std::string&, const std::string&) override {
        value = depth;
        return true;
    }
    bool choosePlayers(uint8_t*) override { return false; }
    std::string askSaveFile(const std::string&, const std::string&) override { return {}; }
    std::string askOpenFile(const std::string&) override { return {}; }
    void showGameOver(int, int) override {}
    int depth = 4;
};

// Records the widest gap between two ticks of a 1 ms timer.
class GapProbe {
public:
    GapProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
    }
    void start() {
        worst_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    // The gap up to now counts too: the work may end without a tick.
    double stop() {
        tick();
        timer_.stop();
        return worst_;
    }

private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        worst_ = std::max(worst_, (now - last_) / 1e6);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double worst_ = 0;
};

CPartie& newGame(const char* fen) {
    ResetRegistries();
    Controleur().Reset();
    g_games[1] = new CPartie(1);
    CPartie& g = *g_games[1];
    g.NewGame();
    if (fen) ParseFen(fen, 1, 0);
    g.bookOn = 0;
    g.position.UtiliseLivre = 0;
    g_currentGame = 1;
    return g;
}

// True while engine work is queued, posted or running.
bool engineAtWork() {
    const CControleur& c = Controleur();
    return c.queuePosted || c.queueRunning || c.count != 0 || c.state != CS_IDLE || c.searching || c.analysing;
}

// Runs work from inside an event handler, as a command does, and serves the
// event loop until the engine is done, with the probe running throughout;
// after stopMs a stop is asked through the request road.
double measure(const std::function<void()>& work, int stopMs, const std::function<void()>& stopper) {
    GapProbe probe;
    QTimer stopTimer;
    stopTimer.setSingleShot(true);
    QObject::connect(&stopTimer, &QTimer::timeout, &stopTimer, [&] {
        if (engineAtWork()) stopper();
    });
    double worst = 0;
    QTimer::singleShot(0, qApp, [&] {
        probe.start();
        stopTimer.start(stopMs);
        work();
        while (engineAtWork()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        worst = probe.stop();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    g_quit = 0;
    return worst;
}

} // namespace

int runPumpGap(const std::vector<std::string>& args) {
    int stopMs = 1500;
    std::string only;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ms" && i + 1 < args.size()) stopMs = std::max(100, std::atoi(args[++i].c_str()));
        else if (args[i] == "--mode" && i + 1 < args.size()) only = args[++i];
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    int argc = 1;
    char name[] = "pmbench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    static pm::QtEventPump pump;
    static QuietDialogs dialogs;
    pm::host().pump = &pump;
    pm::host().dialogs = &dialogs;
    Controleur();
    struct Mode {
        std::string name;
        std::function<void()> work;
        std::function<void()> stop;
    };
    const auto stopRequest = [] { PostEngineRequest(REQ_STOP, 0); };
    std::vector<Mode> modes;
    // Pondering on the reply the engine expects.
    modes.push_back({"ponder", [] {
                         CPartie& g = newGame(kMiddlegame);
                         g.playerType[1] = PT_COMPUTER;
                         g.SetLevel(7);
                         g.modified = 1;
                         g.position.CoupAttenduHote = g.legalMoves[0].move;
                         g_pondering = 1;
                         Controleur().RunPondering();
                         g_pondering = 0;
                     },
                     stopRequest});
    // Permanent analysis, stopped as the Monitor command stops it.
    modes.push_back({"analyse", [] {
                         newGame(kMiddlegame);
                         g_monitor = 1;
                         Controleur().RunPermanentAnalysis(0);
                     },
                     [] {
                         g_monitor = g_analysisLoop = 0;
                         PostEngineRequest(REQ_TOGGLE_MONITOR, 0);
                     }});
    // Both mate searches, as the menu starts them, four moves deep where
    // there is no mate: they work until stopped.
    modes.push_back({"mate_search", [] { newGame(kMiddlegame).StartMateSearch(); }, stopRequest});
    modes.push_back({"selective_mate_search", [] { newGame(kMiddlegame).StartSelectiveMateSearch(); }, stopRequest});
    modes.push_back({"hint", [] { newGame(kMiddlegame).ShowHint(); }, stopRequest});
    // One engine move at each level; a long one is ended by Move now.
    for (int level = 0; level <= 18; ++level)
        modes.push_back({"play_level_" + std::to_string(level), [level] {
                             CPartie& g = newGame(kMiddlegame);
                             g.playerType[0] = PT_COMPUTER;
                             g.playerType[1] = PT_HUMAN;
                             g.SetLevel(level);
                             g.QueueForEngine();
                         },
                         [] { PostEngineRequest(REQ_MOVE_NOW, 0); }});

    double worst = 0;
    for (const Mode& m : modes) {
        if (!only.empty() && m.name != only) continue;
        const double ms = measure(m.work, stopMs, m.stop);
        report(("pump_gap_" + m.name).c_str(), ms);
        std::fflush(stdout);
        worst = std::max(worst, ms);
    }
    ResetRegistries();
    Controleur().Reset();
    pm::host().pump = nullptr;
    pm::host().dialogs = nullptr;
    std::printf("worst %.0f ms\n", worst);
    return worst < 50 ? 0 : 1;
}

} // namespace pmbench
