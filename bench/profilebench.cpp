// Reads one key of a settings file many times, as start-up does for each key.
#include "bench/benchcommands.h"
#include "platform/profile/profilefile.h"

#include <chrono>
#include <cstdlib>

namespace pmbench {

int runProfile(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    int n = args.size() > 1 ? std::atoi(args[1].c_str()) : 1000;
    auto start = std::chrono::steady_clock::now();
    long sum = 0;
    for (int i = 0; i < n; ++i) sum += pm::profile::getInt(args[0], "Design", "Notation", i);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report("reads", n);
    report("checksum", static_cast<double>(sum));
    report("reads_per_second", s > 0 ? n / s : 0);
    return 0;
}

} // namespace pmbench
