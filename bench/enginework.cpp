/*
 * Runs set pieces of engine work, from pondering to a move at each level, in a Qt event loop with
 * no one at the screen. startEngineApplication comes first and installs the event pump and dialogs
 * that answer by themselves. engineWorks() gives the works as pairs of start and stop functions,
 * and runEngineWork runs one of them, calling tick on a one-millisecond timer and asking for a
 * stop after stopMs. The works share the global registries and controller, reset before and after
 * each, so they cannot overlap.
 */
#include "bench/enginework.h"

#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/qthostservices.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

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
        // Returning true stands for a confirmed entry; the choices below return false or an empty
        // name, as if cancelled.
        value = 4;
        return true;
    }
    bool choosePlayers(uint8_t*) override { return false; }
    std::string askSaveFile(const std::string&, const std::string&) override { return {}; }
    std::string askOpenFile(const std::string&) override { return {}; }
    void showGameOver(int, int) override {}
};

// Clears what an earlier work left, then puts a new game in slot 1 and makes it current. A null
// fen keeps the starting position and the book.
CPartie& newGame(const char* fen) {
    ResetRegistries();
    Controleur().Reset();
    g_games[1] = new CPartie(1);
    CPartie& g = *g_games[1];
    g.NewGame();
    if (fen) {
        // Comes after NewGame, which would otherwise replace the position.
        ParseFen(fen, 1, 0);
        // The book is switched off both in the game and in its position, so that the engine has to
        // search.
        g.bookOn = 0;
        g.position.UtiliseLivre = 0;
    }
    g_currentGame = 1;
    return g;
}

// True while engine work is queued, posted or running.
bool engineAtWork() {
    // Queued and posted work counts too. Without it, the wait in runEngineWork could end before
    // the engine had begun.
    const CControleur& c = Controleur();
    return c.queuePosted || c.queueRunning || c.count != 0 || c.state != CS_IDLE || c.searching || c.analysing;
}

// Only side 0 is played by the computer, so the work ends after its move instead of going on into
// a whole game.
void playAtLevel(const char* fen, int level) {
    CPartie& g = newGame(fen);
    g.playerType[0] = PT_COMPUTER;
    g.playerType[1] = PT_HUMAN;
    g.SetLevel(level);
    g.QueueForEngine();
}

std::vector<EngineWork> makeWorks() {
    const auto stopRequest = [] { PostEngineRequest(REQ_STOP, 0); };
    std::vector<EngineWork> works;
    // Pondering on the reply the engine expects.
    works.push_back({"ponder",
                     [] {
                         CPartie& g = newGame(kMiddlegame);
                         g.playerType[1] = PT_COMPUTER;
                         g.SetLevel(7);
                         g.modified = 1;
                         // No search has run in this new game to supply an expected reply, so the
                         // first legal move serves as one.
                         g.position.CoupAttenduHote = g.LegalMoves()[0].move;
                         g_pondering = 1;
                         Controleur().RunPondering();
                         g_pondering = 0;
                     },
                     stopRequest});
    // Permanent analysis, stopped as the Monitor command stops it.
    works.push_back({"analyse",
                     [] {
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
    works.push_back({"mate_search", [] { newGame(kMiddlegame).StartMateSearch(); }, stopRequest});
    works.push_back({"selective_mate_search", [] { newGame(kMiddlegame).StartSelectiveMateSearch(); }, stopRequest});
    works.push_back({"hint", [] { newGame(kMiddlegame).ShowHint(); }, stopRequest});
    // The first move of a game, from the book.
    works.push_back({"book", [] { playAtLevel(nullptr, 10); }, [] { PostEngineRequest(REQ_MOVE_NOW, 0); }});
    // One engine move at each level; a long one is ended by Move now.
    for (int level = 0; level <= 18; ++level)
        works.push_back({"play_level_" + std::to_string(level), [level] { playAtLevel(kMiddlegame, level); },
                         [] { PostEngineRequest(REQ_MOVE_NOW, 0); }});
    // Six named works and the nineteen levels 0 to 18 make 25 entries.
    return works;
}

} // namespace

const std::vector<EngineWork>& engineWorks() {
    // Building the list only stores functions; no game is touched until a work's start is called.
    static const std::vector<EngineWork> works = makeWorks();
    return works;
}

void startEngineApplication() {
    // Makes further calls harmless: a second QApplication must not be created.
    if (qApp) return;
    // A platform the user has set is kept. The variable must be set before QApplication is
    // constructed, which reads it.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Static because QApplication keeps a reference to argc and uses argv for as long as it lives.
    static int argc = 1;
    static char name[] = "pmbench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // host() is given the addresses of these two objects, so they must outlast this call.
    static pm::QtEventPump pump;
    static QuietDialogs dialogs;
    pm::host().pump = &pump;
    pm::host().dialogs = &dialogs;
    Controleur();
}

void runEngineWork(const EngineWork& work, int stopMs, const std::function<void()>& tick) {
    QTimer ticks;
    // Qt's default timer type is coarse and may miss its interval, which is too loose for
    // one-millisecond ticks.
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] { tick(); });
    QTimer stopTimer;
    stopTimer.setSingleShot(true);
    QObject::connect(&stopTimer, &QTimer::timeout, &stopTimer, [&] {
        // A short work may be over already, and a late stop request would then have nothing to
        // stop.
        if (engineAtWork()) work.stop();
    });
    // Queued so that the body runs inside exec(): calling exit() before the loop starts would have
    // no effect. The captures by reference hold because exec() returns only after the body has
    // run.
    QTimer::singleShot(0, qApp, [&] {
        // Called here and again after the wait, so that gaps at the very start and end of the work
        // are seen as well.
        tick();
        ticks.start();
        // Both timers start before the work, since start() may itself pump events for as long as
        // the engine runs.
        stopTimer.start(stopMs);
        work.start();
        while (engineAtWork()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ticks.stop();
        tick();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    // Keeps a quit flag raised during this work from reaching the next one.
    g_quit = 0;
    ResetRegistries();
    Controleur().Reset();
}

// Takes the option at args[i] and moves i onto its value, so the caller's loop steps past both.
// False leaves i alone, for other words and for an option with no value.
bool WorkOptions::parse(const std::vector<std::string>& args, size_t& i) {
    if (args[i] == "--ms" && i + 1 < args.size()) {
        // At least 100 ms: "--ms 20" gives 100, and so does a word that is not a number, which
        // atoi reads as 0.
        stopMs = std::max(100, std::atoi(args[++i].c_str()));
        return true;
    }
    if (args[i] == "--mode" && i + 1 < args.size()) {
        only = args[++i];
        return true;
    }
    return false;
}

} // namespace pmbench
