// One search, and a suite of EPD positions scored by their bm and am moves.
#include "bench/benchcommands.h"
#include "bench/enginebench.h"
#include "bench/fenrecord.h"
#include "motlib/generecoups.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pmbench {

namespace {

bool LitLimite(const std::vector<std::string>& args, size_t from, Limite& l) {
    for (size_t i = from; i + 1 < args.size(); i += 2) {
        if (args[i] == "--depth")
            l.depth = std::atoi(args[i + 1].c_str());
        else if (args[i] == "--movetime")
            l.movetimeMs = std::atoi(args[i + 1].c_str());
        else
            return false;
    }
    return l.depth > 0 || l.movetimeMs > 0;
}

double Secondes(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The SAN texts of an EPD operation ("bm Qg6 Qh5;").
std::vector<std::string> Operation(const std::string& line, const std::string& op) {
    std::vector<std::string> out;
    size_t at = line.find(" " + op + " ");
    if (at == std::string::npos) return out;
    size_t end = line.find(';', at);
    std::istringstream in(line.substr(at + op.size() + 2, end - at - op.size() - 2));
    for (std::string s; in >> s;)
        out.push_back(SanNue(s));
    return out;
}

} // namespace

int runSearch(const std::vector<std::string>& args) {
    Limite limite;
    if (args.empty() || !LitLimite(args, 1, limite)) {
        std::fprintf(stderr, "usage: pmbench search FEN (--depth D | --movetime MS)\n");
        return 2;
    }
    PrepareMoteur(1024);
    std::string error;
    if (!ChargeFen(args[0], &error)) {
        std::fprintf(stderr, "pmbench search: %s\n", error.empty() ? "bad FEN" : error.c_str());
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    Cherche(limite);
    const double s = Secondes(start);
    report("bestmove", CoupChoisi[0].from ? EnUci(CoupChoisi[0]) : std::string("none"));
    report("score", hiscore);
    report("depth", ProfondeurAtteinte);
    report("nodes", std::to_string(NodeCnt));
    report("nps", s > 0 ? NodeCnt / s : 0);
    return 0;
}

int runEpd(const std::vector<std::string>& args) {
    Limite limite;
    if (args.empty() || !LitLimite(args, 1, limite)) {
        std::fprintf(stderr, "usage: pmbench epd FILE --movetime MS\n");
        return 2;
    }
    std::ifstream in(args[0]);
    if (!in) {
        std::fprintf(stderr, "pmbench epd: cannot read %s\n", args[0].c_str());
        return 2;
    }
    PrepareMoteur(1024);
    int solved = 0, total = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string a, b, c, d;
        if (!(fields >> a >> b >> c >> d)) continue;
        const auto bm = Operation(line, "bm"), am = Operation(line, "am");
        if (bm.empty() && am.empty()) continue;
        ++total;
        InitMoteur();
        UtiliseLivre = 0;
        if (!ChargeFen(a + " " + b + " " + c + " " + d)) {
            std::printf("%d refused\n", total);
            continue;
        }
        Cherche(limite);
        // The chosen move was made: take the SAN from the position before it.
        std::string san = "none";
        if (CoupChoisi[0].from && DemiCoupCourant >= 0) {
            Coup m = Historique[DemiCoupCourant];
            DejoueCoup(&m);
            san = SanNue(EnSan(m));
        }
        bool ok = bm.empty() || std::find(bm.begin(), bm.end(), san) != bm.end();
        if (std::find(am.begin(), am.end(), san) != am.end()) ok = false;
        solved += ok;
        std::printf("%d %s %s %s\n", total, ok ? "ok" : "--", san.c_str(),
                    line.substr(0, line.find(';')).c_str());
        std::fflush(stdout);
    }
    std::printf("solved %d of %d\n", solved, total);
    return 0;
}

} // namespace pmbench
