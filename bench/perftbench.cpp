// Perft through the host's move generator, make and unmake, the last ply
// counted in bulk from the list size.
#include "bench/benchcommands.h"
#include "bench/fenrecord.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pmbench {

int runPerft(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pmbench perft FEN DEPTH\n");
        return 2;
    }
    int depth = std::atoi(args[1].c_str());
    // Perft generates at plies 0 to depth - 1 and reads the bound after each, so depth 3 reaches
    // BornesCoups[3]. The limit keeps these indexes within the list's plies.
    if (depth < 1 || depth >= PLIS_LISTE - 1) {
        std::fprintf(stderr, "pmbench perft: depth must be 1 to %d\n", PLIS_LISTE - 2);
        return 2;
    }
    InitMoteur();
    std::string error;
    if (!ChargeFen(args[0], &error)) {
        std::fprintf(stderr, "pmbench perft: %s\n", error.empty() ? "bad FEN" : error.c_str());
        return 2;
    }
    // Perft relies on check vectors that match the side to move, so they are computed once the
    // position is loaded.
    CalculeEchecs(Trait);
    auto start = std::chrono::steady_clock::now();
    uint64_t nodes = Perft(depth, 0);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Sent as text, since a double cannot hold every 64-bit count exactly.
    report("nodes", std::to_string(nodes));
    report("nps", s > 0 ? nodes / s : 0);
    return 0;
}

} // namespace pmbench
