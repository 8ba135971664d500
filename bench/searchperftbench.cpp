// "pmbench perft --search": the same perft through the search board and
// its staged generators; without the flag, the host's perft.
#include "bench/benchcommands.h"
#include "bench/fenrecord.h"
#include "motlib/generecoups.h"
#include "motlib/moteur.h"
#include "motlib/searchperft.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pmbench {

// Checks the arguments, loads the FEN into the engine and times one SearchPerft count, then
// reports nodes and nodes per second; a first argument other than --search, or none, hands the
// whole call to runPerft unchanged.
int runPerft(const std::vector<std::string>& args);

int runPerftCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "--search") return runPerft(args);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: pmbench perft --search FEN DEPTH\n");
        return 2;
    }
    const int depth = std::atoi(args[2].c_str());
    // atoi gives 0 for text that is no number, so the lower bound turns that away too.
    if (depth < 1 || depth > 36) {
        std::fprintf(stderr, "pmbench perft: depth must be 1 to 36\n");
        return 2;
    }
    InitMoteur();
    std::string error;
    if (!ChargeFen(args[1], &error)) {
        std::fprintf(stderr, "pmbench perft: %s\n", error.empty() ? "bad FEN" : error.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    // SearchPerft takes only a depth, as the position is the one ChargeFen left in the engine.
    const uint64_t nodes = SearchPerft(depth);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report("nodes", std::to_string(nodes));
    report("nps", s > 0 ? nodes / s : 0);
    return 0;
}

} // namespace pmbench
