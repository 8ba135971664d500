// The full load the program allows: 20 games, each on two 2D and two 3D
// boards, with the tool windows open, and the engine playing both sides of
// every game for a minute. It reports the widest gap between two turns of
// the event pump, the resident memory and the slowest redraw of a move on
// every board of its game. The program runs in this process, on $DISPLAY,
// with a fresh home and default settings.
#include "bench/benchcommands.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <unistd.h>

#include "bench/childprocess.h"
#include "bench/scaleprobes.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/chessapp.h"
#include "shell/gamemodelworkspace.h"
#include "shell/mainframe.h"
#include "shell/toolwindowtable.h"

namespace pmbench {

namespace {

// The time the windows are given to load their pictures and meshes.
constexpr int kSettleMs = 3000;

struct ScaleOptions {
    int games = 20, seconds = 60, level = kDefaultLevel;
    bool animation = true;
    double printGapsOverMs = 0;
};

// Both sides played by the engine; every other question left to the program's own host.
class BothSidesDialogs : public pm::IDialogHost {
public:
    explicit BothSidesDialogs(pm::IDialogHost* own) : own_(own) {}
    int messageBox(const std::string& t, const std::string& c, unsigned f) override { return own_->messageBox(t, c, f); }
    int variationChoice() override { return own_->variationChoice(); }
    int chooseVariation(int game) override { return own_->chooseVariation(game); }
    int choosePromotion(bool d3, int slot, int side) override { return own_->choosePromotion(d3, slot, side); }
    bool askNumber(int& v, const std::string& c, const std::string& p) override { return own_->askNumber(v, c, p); }
    bool choosePlayers(uint8_t types[2]) override {
        types[0] = types[1] = PT_COMPUTER;
        return true;
    }
    std::string askSaveFile(const std::string& e, const std::string& f) override { return own_->askSaveFile(e, f); }
    std::string askOpenFile(const std::string& f) override { return own_->askOpenFile(f); }
    void showGameOver(int game, int side) override { own_->showGameOver(game, side); }
    bool editPgnHeader(::PgnHeader& h, uint8_t s[14]) override { return own_->editPgnHeader(h, s); }

private:
    pm::IDialogHost* own_;
};

int boardsOf(int game, bool threeD) {
    int n = 0;
    for (pm::IBoardView* v : threeD ? g_boards3D : g_boards2D) n += v && v->gameNumber() == game;
    return n;
}

int openBoards(bool threeD) {
    int n = 0;
    for (pm::IBoardView* v : threeD ? g_boards3D : g_boards2D) n += v != nullptr;
    return n;
}

// Another board on a game, as the board's "same game" command makes one.
bool addBoard(int game, bool threeD) {
    pm::BoardWindowOps& ops = pm::boardWindowOps(threeD);
    const int slot = threeD ? FreeBoard3DSlot() : FreeBoard2DSlot();
    const int design = threeD ? -1 : 1;
    if (slot < 0 || !ops.create || !ops.create(slot, "", "", design)) return false;
    ops.attach(slot, game, design);
    return true;
}

// The games with their boards: the first start brought game 1 on a 2D and a 3D board.
bool openGames(int games) {
    for (int g = 1; g <= games; ++g) {
        if (!IsGame(g)) g_mainFrame->NewBoard2D("", "", 1);
        if (!IsGame(g)) return false;
        while (boardsOf(g, false) < 2)
            if (!addBoard(g, false)) return false;
        while (boardsOf(g, true) < 2)
            if (!addBoard(g, true)) return false;
        QCoreApplication::processEvents();
    }
    for (const pm::ToolWindowInfo& info : pm::toolWindowTable())
        if (info.kind != pm::ToolWindow::Net)
            if (auto& open = pm::toolWindowHooks(info.kind).open) open();
    QCoreApplication::processEvents();
    return true;
}

int shownWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible();
    return n;
}

bool parse(const std::vector<std::string>& args, ScaleOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-animation") {
            o.animation = false;
            continue;
        }
        const int v = i + 1 < args.size() ? std::atoi(args[i + 1].c_str()) : -1;
        if (args[i] == "--games" && v >= 1 && v <= 20) o.games = v;
        else if (args[i] == "--seconds" && v >= 1) o.seconds = v;
        else if (args[i] == "--level" && v >= 0 && v <= 17) o.level = v;
        else if (args[i] == "--gaps-over" && v > 0) o.printGapsOverMs = v;
        else return false;
        ++i;
    }
    return true;
}

} // namespace

int runScale(const std::vector<std::string>& args) {
    ScaleOptions o;
    if (!parse(args, o)) {
        std::fprintf(stderr, "usage: pmbench scale [--games G] [--seconds S] [--level L] [--no-animation] [--gaps-over MS]\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "pmbench scale: no DISPLAY to open the windows on\n");
        return 2;
    }
    TempHome home;
    if (!home.ok()) return 1;
    if (!o.animation) home.writeConfig("pellomar2/pm200def.env", "[Design]\r\nAnimation=0\r\n");
    home.makeCurrent();
    InProcessArgs command;
    CChessApp app(command.argc, command.argv);
    app.framePauseMs = 0;
    if (!app.InitInstance() || !g_mainFrame) {
        std::fprintf(stderr, "pmbench scale: the program did not start\n");
        return 1;
    }
    if (!openGames(o.games)) {
        std::fprintf(stderr, "pmbench scale: could not open %d games on 2 + 2 boards\n", o.games);
        return 1;
    }
    report("boards_2d", openBoards(false));
    report("boards_3d", openBoards(true));
    report("rss_open_mb", residentMb(getpid()));

    BothSidesDialogs dialogs(pm::host().dialogs);
    pm::host().dialogs = &dialogs;
    RedrawProbe redraws(pm::host().frame);
    redraws.watchBoards();
    PumpWatch pump;
    pump.printGapsOver(o.printGapsOverMs);
    pump.onTick([&redraws] { redraws.settle(); });
    std::function<void()> finish;
    int plies = 0;
    for (int g = 1; g <= o.games; ++g) plies -= g_games[g]->position.DemiCoupCourant;

    // Every game set to the level and given to the engine on both sides, one
    // game a turn of the event loop as the players dialog does it, once the
    // windows have loaded what they show; the watch starts with the last.
    std::function<void(int)> startGame = [&](int g) {
        g_games[g]->SetLevel(o.level);
        g_games[g]->OnPlayersDialog();
        if (g == o.games) {
            pump.start();
            QTimer::singleShot(o.seconds * 1000, qApp, [&] { finish(); });
        } else {
            QTimer::singleShot(0, qApp, [&startGame, g] { startGame(g + 1); });
        }
    };
    QTimer::singleShot(kSettleMs, qApp, [&] { startGame(1); });
    // The end may come inside a search: the figures are printed there and
    // the process ends without unwinding the engine.
    finish = [&] {
        redraws.settle();
        for (int g = 1; g <= o.games; ++g) plies += IsGame(g) ? g_games[g]->position.DemiCoupCourant : 0;
        const int boards2D = openBoards(false), boards3D = openBoards(true), windows = shownWindows();
        report("plies_played", plies);
        report("moves_redrawn", redraws.redrawn());
        report("moves_overtaken", redraws.overtaken());
        report("slowest_paint_2d_ms", redraws.slowestPaintMs(false));
        report("slowest_paint_3d_ms", redraws.slowestPaintMs(true));
        for (bool threeD : {false, true}) {
            report(threeD ? "paints_3d" : "paints_2d", redraws.paints(threeD));
            report(threeD ? "paint_3d_ms_total" : "paint_2d_ms_total", redraws.paintMs(threeD));
        }
        report("rss_peak_mb", pump.largestRssMb());
        std::printf("scale games %d windows %d worst_gap_ms %.1f rss_mb %.0f slowest_redraw_ms %.1f\n", o.games,
                    windows, pump.worstGapMs(), pump.largestRssMb(), redraws.slowestMs());
        std::fflush(stdout);
        home.remove();
        std::_Exit(boards2D == 2 * o.games && boards3D == 2 * o.games ? 0 : 1);
    };
    app.exec();
    std::fprintf(stderr, "pmbench scale: the program ended before the time was up\n");
    return 1;
}

} // namespace pmbench
