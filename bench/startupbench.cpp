// The program's start as a user meets it: from launch to the first painted
// board window (and splash picture, and 3D board), where the time goes, and
// the memory it holds then. Each run starts the game beside pmbench with a
// fresh home, so default settings; a peer program given with --peer starts
// in turn with it, timed to its first window drawn on the display.
#include "bench/benchcommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/childprocess.h"
#include "bench/windowwatch.h"

namespace pmbench {

namespace {

using Clock = std::chrono::steady_clock;

std::string besideThisProgram(const char* name) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return name;
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + name;
}

struct Options {
    int runs = 5;
    bool splash = false, no3D = false, trace = false;
    std::vector<std::string> peer;
    double timeoutS = 20;
};

struct Run {
    double splashMs = -1, boardMs = -1, board3DMs = -1, windowMs = -1;
    double rssAtBoardMb = 0, rssAt3DMb = 0, rssSettledMb = 0;
    std::vector<std::pair<std::string, double>> steps;
};

// "step NAME MS" lines of the game's start report, MS on the shared clock.
void readSteps(std::string& pending, double spawnMs, Run& run) {
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        std::istringstream line(pending.substr(0, end));
        pending.erase(0, end + 1);
        std::string word, name;
        double at = 0;
        if (!(line >> word >> name >> at) || word != "step") continue;
        run.steps.emplace_back(name, at - spawnMs);
    }
}

double stepMs(const Run& run, const char* name) {
    for (const auto& [n, ms] : run.steps)
        if (n == name) return ms;
    return -1;
}

// One start of the game: its report lines, the first window on the display,
// then the memory a second after the last board came.
bool startGame(const std::string& game, const Options& o, Run& run) {
    TempHome home;
    if (!home.ok()) return false;
    if (o.no3D) home.writeConfig("pellomar2/pm200def.env", "[Design]\r\nEnable 3D=0\r\n");
    WindowWatch watch;
    const bool watching = watch.open();
    std::vector<std::string> argv{game};
    if (!o.splash) argv.push_back("--no-splash");
    ChildProcess child;
    if (!child.start(argv, home, {"PM_STARTUP_REPORT=1"})) return false;
    const double spawnMs = std::chrono::duration<double, std::milli>(child.started().time_since_epoch()).count();
    std::string pending;
    const bool want3D = !o.no3D;
    while (child.elapsedMs() < o.timeoutS * 1000) {
        if (!child.readOutput(pending, 1)) break;
        readSteps(pending, spawnMs, run);
        // The memory as soon as a step is read: reading the display's windows takes a while.
        if (run.boardMs < 0 && (run.boardMs = stepMs(run, "board_shown")) >= 0) run.rssAtBoardMb = child.residentMb();
        if (run.board3DMs < 0 && (run.board3DMs = stepMs(run, "board3d_shown")) >= 0)
            run.rssAt3DMb = child.residentMb();
        if (watching && run.windowMs < 0 && watch.firstWindowDrawn()) run.windowMs = child.elapsedMs();
        if (run.boardMs >= 0 && (!want3D || run.board3DMs >= 0) && (!watching || run.windowMs >= 0)) break;
    }
    run.splashMs = stepMs(run, "splash_shown");
    if (run.boardMs >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        run.rssSettledMb = child.residentMb();
    }
    return run.boardMs >= 0;
}

// One start of the peer: its first window drawn, its memory then and a second later.
bool startPeer(const Options& o, Run& run) {
    TempHome home;
    WindowWatch watch;
    if (!home.ok() || !watch.open()) return false;
    ChildProcess child;
    if (!child.start(o.peer, home, {})) return false;
    std::string ignored;
    while (child.elapsedMs() < o.timeoutS * 1000) {
        child.readOutput(ignored, 1);
        ignored.clear();
        if (watch.firstWindowDrawn()) {
            run.windowMs = child.elapsedMs();
            run.rssAtBoardMb = child.residentMb();
            break;
        }
    }
    if (run.windowMs < 0) return false;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.rssSettledMb = child.residentMb();
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

std::vector<double> column(const std::vector<Run>& runs, double Run::*field) {
    std::vector<double> v;
    for (const Run& r : runs)
        if (r.*field >= 0) v.push_back(r.*field);
    return v;
}

void reportSpread(const std::string& name, const std::vector<double>& v) {
    if (v.empty()) return;
    report(name.c_str(), median(v));
    report((name + "_min").c_str(), *std::min_element(v.begin(), v.end()));
    report((name + "_max").c_str(), *std::max_element(v.begin(), v.end()));
}

// The median time of each start step, in the order of the first run.
void reportSteps(const std::vector<Run>& runs) {
    std::map<std::string, std::vector<double>> times;
    for (const Run& r : runs)
        for (const auto& [name, ms] : r.steps) times[name].push_back(ms);
    for (const auto& [name, ms] : runs.front().steps) {
        (void)ms;
        report(("step_" + name + "_ms").c_str(), median(times[name]));
    }
}

bool parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--splash") o.splash = true;
        else if (args[i] == "--no-3d") o.no3D = true;
        else if (args[i] == "--trace") o.trace = true;
        else if (args[i] == "--runs" && i + 1 < args.size()) o.runs = std::max(1, std::atoi(args[++i].c_str()));
        else if (args[i] == "--peer" && i + 1 < args.size()) {
            std::istringstream words(args[++i]);
            for (std::string w; words >> w;) o.peer.push_back(w);
        } else return false;
    }
    return !(o.peer.empty() && std::find(args.begin(), args.end(), "--peer") != args.end());
}

} // namespace

int runStartup(const std::vector<std::string>& args) {
    Options o;
    if (!parse(args, o)) {
        std::fprintf(stderr, "usage: pmbench startup [--splash] [--no-3d] [--trace] [--runs N] [--peer 'COMMAND ARGS']\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "pmbench startup: no DISPLAY to start the game on\n");
        return 2;
    }
    const std::string game = besideThisProgram("game");
    std::vector<Run> ours, peers;
    for (int i = 0; i < o.runs; ++i) {
        Run r;
        if (!startGame(game, o, r)) {
            std::fprintf(stderr, "pmbench startup: %s showed no board window\n", game.c_str());
            return 1;
        }
        ours.push_back(r);
        if (o.peer.empty()) continue;
        Run p;
        if (!startPeer(o, p)) {
            std::fprintf(stderr, "pmbench startup: %s showed no window\n", o.peer.front().c_str());
            return 1;
        }
        peers.push_back(p);
    }
    report("runs", o.runs);
    reportSpread("board_ms", column(ours, &Run::boardMs));
    if (o.splash) report("splash_ms", median(column(ours, &Run::splashMs)));
    reportSpread("board3d_ms", column(ours, &Run::board3DMs));
    reportSpread("first_window_drawn_ms", column(ours, &Run::windowMs));
    report("rss_at_board_mb", median(column(ours, &Run::rssAtBoardMb)));
    if (!o.no3D) report("rss_at_board3d_mb", median(column(ours, &Run::rssAt3DMb)));
    report("rss_after_1s_mb", median(column(ours, &Run::rssSettledMb)));
    if (!peers.empty()) {
        reportSpread("peer_first_window_drawn_ms", column(peers, &Run::windowMs));
        report("peer_rss_at_window_mb", median(column(peers, &Run::rssAtBoardMb)));
        report("peer_rss_after_1s_mb", median(column(peers, &Run::rssSettledMb)));
    }
    if (o.trace) reportSteps(ours);
    return 0;
}

} // namespace pmbench
