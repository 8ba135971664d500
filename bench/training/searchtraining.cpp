// The fixed-depth searches of a signature file, run by the instrumented engine
// so that the build can lay out and inline the engine by where a search spends
// its time. Exits non-zero when a position is refused, and the build then
// goes on without the profile.
#include "bench/enginebench.h"
#include "bench/fenrecord.h"
#include "motlib/moteur.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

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
    pmbench::PrepareMoteur(1024);
    int searched = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int depth = 0, nodes = 0;
        std::string move, fen;
        if (!(fields >> depth >> nodes >> move)) continue;
        std::getline(fields >> std::ws, fen);
        InitMoteur();
        UtiliseLivre = 0;
        if (!pmbench::ChargeFen(fen)) {
            std::fprintf(stderr, "searchtraining: refused %s\n", fen.c_str());
            return 1;
        }
        pmbench::Limite limite;
        limite.depth = depth < maxDepth ? depth : maxDepth;
        pmbench::Cherche(limite);
        ++searched;
    }
    std::printf("searchtraining: %d searches\n", searched);
    return searched > 0 ? 0 : 1;
}
