// A mate search on a position: the mate found with its first move, or none.
#include "bench/benchcommands.h"
#include "bench/fenrecord.h"
#include "motlib/cherchemat.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "motlib/recherche.h"
#include "motlib/recherchemat.h"
#include "motlib/selection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pmbench {

namespace {
std::string San(const Coup& m) {
    char san[16];
    CoupEnAlgebrique(&m, san);
    return (m.flags & COUP_ROQUE) ? std::string(m.to % 10 == 7 ? "O-O" : "O-O-O") + san : san;
}

// The alpha-beta finder's line after its first move, as far as it is legal.
std::string Suite(const Coup& premier) {
    std::string texte = San(premier);
    std::vector<Coup> joues;
    Coup c = premier;
    if (!JoueCoup(&c)) return texte;
    joues.push_back(c);
    for (int k = 1; k < LIGNE_MAX && CoupChoisi[k].from; ++k) {
        CalculeEchecs(Trait);
        GenereCoups(0);
        bool trouve = false;
        for (int i = BornesCoups[0]; i < BornesCoups[1] && !trouve; ++i) {
            Coup m = ListeCoups[i];
            if (m.from != CoupChoisi[k].from || m.to != CoupChoisi[k].to) continue;
            trouve = true;
            texte += " " + San(m);
            JoueCoup(&m);
            joues.push_back(m);
        }
        if (!trouve) break;
    }
    for (auto it = joues.rbegin(); it != joues.rend(); ++it) DejoueCoup(&*it);
    CalculeEchecs(Trait);
    return texte;
}
} // namespace

int runMate(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pmbench mate FEN N [--pn] [--hash UNITS]\n");
        return 2;
    }
    const int n = std::atoi(args[1].c_str());
    bool pn = false;
    int unites = 64;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--pn") pn = true;
        else if (args[i] == "--hash" && i + 1 < args.size()) unites = std::atoi(args[++i].c_str());
    }
    InitEngineHooks();
    EngineHookMessage = [](const char* t) {
        std::fprintf(stderr, "%s\n", t);
        return 1;
    };
    VideCoefficients();
    InitMoteur();
    std::string error;
    if (!ChargeFen(args[0], &error)) {
        std::fprintf(stderr, "pmbench mate: %s\n", error.empty() ? "bad FEN" : error.c_str());
        return 2;
    }
    CompteMateriel();
    CalculeEchecs(Trait);
    TailleHash = unites;
    AlloueHash();
    VideRechercheMat();

    const auto start = std::chrono::steady_clock::now();
    const int r = pn ? ChercheMatPN(n) : ChercheMat(n);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r > 0) {
        const Coup m = ListeCoups[BornesCoups[1]];
        CalculeEchecs(Trait);
        report("mate", std::to_string(r) + " " + (pn ? San(m) : Suite(m)));
    } else {
        report("mate", r < 0 ? "pool-exhausted" : "none");
    }
    report("nodes", static_cast<double>(NodeCnt));
    report("seconds", s);
    LibereHash();
    return 0;
}

} // namespace pmbench
