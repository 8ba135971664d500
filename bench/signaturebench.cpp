// The node counts of fixed-depth searches, recorded to a file and checked
// against it, so that a faster engine is shown to search the same tree.
#include "bench/benchcommands.h"
#include "bench/enginebench.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pmbench {

namespace {

// The first four fields of an EPD or FEN line.
std::string Position(const std::string& line) {
    std::istringstream in(line);
    std::string a, b, c, d;
    if (!(in >> a >> b >> c >> d)) return {};
    return a + " " + b + " " + c + " " + d;
}

// Lines "depth nodes move FEN" for the first count positions of a file.
int Record(const std::string& file, int depth, int count) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "pmbench signature: cannot read %s\n", file.c_str());
        return 2;
    }
    PrepareMoteur(1024);
    int done = 0;
    for (std::string line; done < count && std::getline(in, line);) {
        const std::string fen = Position(line);
        int nodes = 0;
        std::string move;
        if (fen.empty() || !SearchFixedDepth(fen, depth, nodes, move)) continue;
        std::printf("%d %d %s %s\n", depth, nodes, move.c_str(), fen.c_str());
        std::fflush(stdout);
        ++done;
    }
    return 0;
}

int Verify(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "pmbench signature: cannot read %s\n", file.c_str());
        return 2;
    }
    PrepareMoteur(1024);
    int checked = 0, differ = 0;
    int64_t total = 0;
    for (std::string line; std::getline(in, line);) {
        SignatureLine recorded;
        if (!ReadSignatureLine(line, recorded)) continue;
        int got = 0;
        std::string gotMove;
        if (!SearchFixedDepth(recorded.fen, recorded.depth, got, gotMove)) {
            std::printf("refused %s\n", recorded.fen.c_str());
            ++differ;
            continue;
        }
        ++checked;
        total += got;
        if (got != recorded.nodes || gotMove != recorded.move) {
            ++differ;
            std::printf("differs %d %s (recorded %d %s) %s\n", got, gotMove.c_str(), recorded.nodes,
                        recorded.move.c_str(), recorded.fen.c_str());
        }
    }
    report("checked", checked);
    report("nodes", std::to_string(total));
    report("differ", differ);
    return differ == 0 && checked > 0 ? 0 : 1;
}

} // namespace

int runSignature(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--verify") return Verify(args[1]);
    if (args.size() >= 2 && args[0] != "--verify")
        return Record(args[0], std::atoi(args[1].c_str()), args.size() > 2 ? std::atoi(args[2].c_str()) : 1 << 30);
    std::fprintf(stderr, "usage: pmbench signature FILE DEPTH [COUNT] | --verify SIGNATURE\n");
    return 2;
}

} // namespace pmbench
