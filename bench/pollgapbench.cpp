// The longest stretch of work without a call of the host, by the kind of
// engine work that ended it: the engine's poll is wrapped, and a stretch runs
// from the end of one call (or a turn of the event loop) to the start of the
// next. Each engine work runs in fresh processes when asked, as a session's
// first search does.
#include "bench/benchcommands.h"
#include "bench/enginework.h"
#include "gamestate/enginehost.h"
#include "motlib/appelhote.h"
#include "motlib/recherche.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pmbench {

namespace {

// The kinds of the host's calls, then the stretches the event loop ended
// (the end of a work and what the host did after it).
constexpr std::array<const char*, kSitesAppel + 1> kKinds = {"search", "root", "table", "book", "mate", "return"};
constexpr int kReturn = kSitesAppel;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kTargetMs = 200;
#else
constexpr double kTargetMs = 20;
#endif

class Stretches {
public:
    void start() {
        clock_.start();
        last_ = 0;
        inCall_ = false;
        worst_.fill(0);
    }
    void endedBy(int kind) {
        const qint64 now = clock_.nsecsElapsed();
        worst_[static_cast<size_t>(kind)] = std::max(worst_[static_cast<size_t>(kind)], (now - last_) / 1e6);
        last_ = now;
    }
    // A turn of the event loop inside a call is the host's, not a stretch.
    void tick() {
        if (inCall_) return;
        endedBy(kReturn);
    }
    void callStarts(int32_t site) {
        if (inCall_) return;
        endedBy(site >= 0 && site < kSitesAppel ? site : 0);
        inCall_ = true;
    }
    void callEnds() {
        inCall_ = false;
        last_ = clock_.nsecsElapsed();
    }
    const std::array<double, kKinds.size()>& worst() const { return worst_; }

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    bool inCall_ = false;
    std::array<double, kKinds.size()> worst_{};
};

Stretches g_stretches;

int recordingPoll(int32_t site) {
    g_stretches.callStarts(site);
    const int r = PumpMessages(site);
    g_stretches.callEnds();
    return r;
}

using Worst = std::map<std::string, std::array<double, kKinds.size()>>;

// Every work asked for in this process.
Worst measureHere(const WorkOptions& options) {
    startEngineApplication();
    PollCallback = recordingPoll;
    Worst out;
    for (const EngineWork& w : engineWorks()) {
        if (!options.only.empty() && w.name != options.only) continue;
        g_stretches.start();
        runEngineWork(w, options.stopMs, [] { g_stretches.tick(); });
        out[w.name] = g_stretches.worst();
    }
    PollCallback = PumpMessages;
    return out;
}

// The report of this program run again as `pmbench poll-gap ARGS`.
bool runThisProgram(const std::vector<std::string>& args, std::string& output) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = 0;
    std::vector<std::string> words{self, "poll-gap"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned == 0) {
        char buf[4096];
        for (ssize_t got; (got = read(out[0], buf, sizeof buf)) > 0;) output.append(buf, static_cast<size_t>(got));
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    return spawned == 0;
}

// The work in a fresh process, read back from its report.
bool measureFresh(const std::string& work, int stopMs, Worst& out) {
    std::string report;
    if (!runThisProgram({"--ms", std::to_string(stopMs), "--mode", work}, report)) return false;
    bool read = false;
    auto& worst = out[work];
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        double ms = 0;
        if (!(fields >> name >> ms)) continue;
        for (size_t k = 0; k < kKinds.size(); ++k)
            if (name == "poll_gap_" + work + "_" + kKinds[k]) {
                worst[k] = std::max(worst[k], ms);
                read = true;
            }
    }
    return read;
}

} // namespace

int runPollGap(const std::vector<std::string>& args) {
    WorkOptions options;
    int fresh = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (options.parse(args, i)) continue;
        if (args[i] == "--fresh" && i + 1 < args.size()) fresh = std::max(1, std::atoi(args[++i].c_str()));
    }
    Worst worst;
    if (fresh == 0) {
        worst = measureHere(options);
    } else {
        for (const EngineWork& w : engineWorks()) {
            if (!options.only.empty() && w.name != options.only) continue;
            for (int run = 0; run < fresh; ++run)
                if (!measureFresh(w.name, options.stopMs, worst)) {
                    std::fprintf(stderr, "pmbench poll-gap: no report from a process for %s\n", w.name.c_str());
                    return 2;
                }
        }
    }
    double all = 0;
    for (const EngineWork& w : engineWorks()) {
        auto it = worst.find(w.name);
        if (it == worst.end()) continue;
        double most = 0;
        for (size_t k = 0; k < kKinds.size(); ++k) {
            if (it->second[k] <= 0) continue;
            report(("poll_gap_" + w.name + "_" + kKinds[k]).c_str(), it->second[k]);
            most = std::max(most, it->second[k]);
        }
        report(("poll_gap_" + w.name).c_str(), most);
        std::fflush(stdout);
        all = std::max(all, most);
    }
    report("poll_gap_target_ms", kTargetMs);
    std::printf("worst %.1f ms\n", all);
    return all < kTargetMs ? 0 : 1;
}

} // namespace pmbench
