// The longest time the program goes without pumping its events while the
// engine works: a 1 ms timer runs through the shell's own event pump
// (offscreen), and the widest gap between two of its ticks is what a user
// would feel as a frozen window.
#include "bench/benchcommands.h"
#include "bench/enginework.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace pmbench {

int runPumpGap(const std::vector<std::string>& args) {
    WorkOptions options;
    for (size_t i = 0; i < args.size(); ++i) options.parse(args, i);
    startEngineApplication();
    double worst = 0;
    for (const EngineWork& w : engineWorks()) {
        if (!options.only.empty() && w.name != options.only) continue;
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        double gap = 0;
        runEngineWork(w, options.stopMs, [&] {
            const qint64 now = clock.nsecsElapsed();
            gap = std::max(gap, (now - last) / 1e6);
            last = now;
        });
        report(("pump_gap_" + w.name).c_str(), gap);
        std::fflush(stdout);
        worst = std::max(worst, gap);
    }
    std::printf("worst %.0f ms\n", worst);
    return worst < 50 ? 0 : 1;
}

} // namespace pmbench
