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
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

// The work in a fresh process of this program, read back from its report.
bool measureFresh(const std::string& work, int stopMs, Worst& out) {
    const std::string command = "/proc/self/exe poll-gap --ms " + std::to_string(stopMs) + " --mode " + work;
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    char line[256];
    bool read = false;
    auto& worst = out[work];
    while (std::fgets(line, sizeof line, child)) {
        char name[200];
        double ms = 0;
        if (std::sscanf(line, "%199s %lf", name, &ms) != 2) continue;
        for (size_t k = 0; k < kKinds.size(); ++k)
            if (std::string(name) == "poll_gap_" + work + "_" + kKinds[k]) {
                worst[k] = std::max(worst[k], ms);
                read = true;
            }
    }
    return pclose(child) != -1 && read;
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
