// The program's start as a user meets it: from launch to the first painted
// board window (and splash picture), and the memory it holds then. Each run
// starts the game beside pmbench with a fresh home, so default settings.
#include "bench/benchcommands.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

double residentMb(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

struct Run {
    double splashMs = -1, boardMs = -1, rssAtBoardMb = 0, rssSettledMb = 0;
};

// One start: the times of the report lines, then the memory a second later.
bool startOnce(const std::string& game, bool splash, double timeoutS, Run& run) {
    char home[] = "/tmp/pmbench-startup-XXXXXX";
    if (!mkdtemp(home)) return false;
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) &&
            std::strncmp(*e, "XDG_DATA_HOME=", 14))
            env.emplace_back(*e);
    env.push_back(std::string("HOME=") + home);
    env.push_back("PM_STARTUP_REPORT=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string a0 = game, a1 = "--no-splash";
    std::vector<char*> argv{a0.data()};
    if (!splash) argv.push_back(a1.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string pending;
    while (run.boardMs < 0) {
        const double left = timeoutS * 1000 - std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        pending.append(buf, static_cast<size_t>(n));
        if (pending.find("splash_shown") != std::string::npos && run.splashMs < 0) run.splashMs = ms;
        if (pending.find("board_shown") != std::string::npos) {
            run.boardMs = ms;
            run.rssAtBoardMb = residentMb(pid);
        }
    }
    if (run.boardMs >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        run.rssSettledMb = residentMb(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    std::string rm = std::string("rm -rf ") + home;
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "pmbench startup: could not remove %s\n", home);
    return run.boardMs >= 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int runStartup(const std::vector<std::string>& args) {
    int runs = 5;
    bool splash = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--splash") splash = true;
        else if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, std::atoi(args[++i].c_str()));
        else {
            std::fprintf(stderr, "usage: pmbench startup [--splash] [--runs N]\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "pmbench startup: no DISPLAY to start the game on\n");
        return 2;
    }
    const std::string game = besideThisProgram("game");
    std::vector<double> board, splashShown, rssBoard, rssSettled;
    for (int i = 0; i < runs; ++i) {
        Run r;
        if (!startOnce(game, splash, 20, r)) {
            std::fprintf(stderr, "pmbench startup: %s showed no board window\n", game.c_str());
            return 1;
        }
        board.push_back(r.boardMs);
        if (r.splashMs >= 0) splashShown.push_back(r.splashMs);
        rssBoard.push_back(r.rssAtBoardMb);
        rssSettled.push_back(r.rssSettledMb);
    }
    report("runs", runs);
    report("board_ms", median(board));
    report("board_ms_min", *std::min_element(board.begin(), board.end()));
    if (splash) report("splash_ms", splashShown.empty() ? -1 : median(splashShown));
    report("rss_at_board_mb", median(rssBoard));
    report("rss_after_1s_mb", median(rssSettled));
    return 0;
}

} // namespace pmbench
