// The first search of a session against the same search once the table is
// warm: a timed search on a table just allocated at the game's size, then
// again, with the nodes each reached and the wall time each took (the
// difference is the table's preparation, made before the search's clock).
#include "bench/benchcommands.h"
#include "bench/enginebench.h"
#include "bench/fenrecord.h"
#include "gamestate/enginehost.h"
#include "gamestate/hostservices.h"
#include "motlib/hashtable.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pmbench {

namespace {

constexpr const char* kMiddlegame = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9";

// One timed search of the middlegame: its nodes and wall milliseconds.
void searchOnce(int movetimeMs, int32_t& nodes, double& wallMs) {
    InitMoteur();
    UtiliseLivre = 0;
    ChargeFen(kMiddlegame);
    const auto start = std::chrono::steady_clock::now();
    Cherche(Limite{0, movetimeMs});
    wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    nodes = NodeCnt;
}

} // namespace

int runFirstSearch(const std::vector<std::string>& args) {
    int movetimeMs = 1000;
    int units = static_cast<int>(HashSizeKbFor(pm::readMachineFigures().totalMemory,
                                               pm::readMachineFigures().freeMemory) / 64);
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--movetime") movetimeMs = std::max(100, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--hash") units = std::max(1, std::atoi(args[i + 1].c_str()));
        else return 2;
    }
    PrepareMoteur(units);
    report("table_mb", static_cast<double>(NombreEntreesHash) * TailleEntreeHash() / (1 << 20));
    report("table_ready_before", TableHashPrete() ? 1 : 0);
    int32_t freshNodes = 0, warmNodes = 0;
    double freshMs = 0, warmMs = 0;
    searchOnce(movetimeMs, freshNodes, freshMs);
    searchOnce(movetimeMs, warmNodes, warmMs);
    report("fresh_nodes", freshNodes);
    report("warm_nodes", warmNodes);
    report("fresh_to_warm", warmNodes > 0 ? static_cast<double>(freshNodes) / warmNodes : 0);
    report("fresh_wall_ms", freshMs);
    report("warm_wall_ms", warmMs);
    return 0;
}

} // namespace pmbench
