// The fixed-depth searches of a signature file, run by the instrumented engine
// so that the build can lay out and inline the engine by where a search spends
// its time. Exits non-zero when a position is refused, and the build then
// goes on without the profile.
#include "bench/enginebench.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace pmbench;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: searchtraining SIGNATURE [MAXDEPTH]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "searchtraining: cannot read %s\n", argv[1]);
        return 2;
    }
    const int maxDepth = argc > 2 ? std::atoi(argv[2]) : 99;
    PrepareMoteur(1024);
    int searched = 0;
    for (std::string line; std::getline(in, line);) {
        SignatureLine search;
        if (!ReadSignatureLine(line, search)) continue;
        int nodes = 0;
        std::string move;
        if (!SearchFixedDepth(search.fen, search.depth < maxDepth ? search.depth : maxDepth, nodes, move)) {
            std::fprintf(stderr, "searchtraining: refused %s\n", search.fen.c_str());
            return 1;
        }
        ++searched;
    }
    std::printf("searchtraining: %d searches\n", searched);
    return searched > 0 ? 0 : 1;
}
