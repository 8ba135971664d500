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
// For castling, the sign is chosen from the last decimal digit of the target square, 7 giving O-O
// and any other digit O-O-O, and the text from CoupEnAlgebrique is put after it.
std::string San(const Coup& m) {
    char san[16];
    CoupEnAlgebrique(&m, san);
    return (m.flags & COUP_ROQUE) ? std::string(m.to % 10 == 7 ? "O-O" : "O-O-O") + san : san;
}

// The whole mate: after each move of the mating side the longest defence,
// found by asking the finder again for every reply.
std::string Ligne(Coup premier, int n, int (*finder)(int)) {
    std::vector<Coup> joues;
    std::string texte;
    Coup coup = premier;
    // reste is the number of mating moves still to play, the current one included. With n = 3,
    // replies to the first move are searched with finder(2), replies to the second with finder(1),
    // and the third move ends the line: five half-moves in all.
    for (int reste = n; reste > 0; --reste) {
        CalculeEchecs(Trait);
        texte += (texte.empty() ? "" : " ") + San(coup);
        if (!JoueCoup(&coup)) break;
        joues.push_back(coup);
        if (reste == 1) break;
        CalculeEchecs(Trait);
        GenereCoups(0);
        // A copy is needed because the finder called in the loop below writes its own moves into
        // ListeCoups.
        const std::vector<Coup> reponses(ListeCoups + BornesCoups[0], ListeCoups + BornesCoups[1]);
        Coup defense = CoupVide, suite = CoupVide;
        int plusLong = -1;
        for (Coup r : reponses) {
            CalculeEchecs(Trait);
            Coup c = r;
            if (!JoueCoup(&c)) continue;
            const int m = finder(reste - 1);
            if (m > plusLong) {
                plusLong = m;
                defense = r;
                // The finder leaves its mating move at the start of the ply 1 list. It must be
                // saved now, before the search of the next reply replaces it. As the comparison is
                // strict, the first of several equally long defences is kept.
                suite = ListeCoups[BornesCoups[1]];
            }
            DejoueCoup(&c);
        }
        // plusLong is still -1 when no reply could be played, and 0 when no reply led to a mate
        // the finder confirmed. Either way the line stops here.
        if (plusLong <= 0) break;
        CalculeEchecs(Trait);
        texte += " " + San(defense);
        JoueCoup(&defense);
        joues.push_back(defense);
        coup = suite;
    }
    // The moves were stored after JoueCoup had worked on them, and are taken back last first, so
    // the caller gets its position again.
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
    // Saved before Ligne runs the finder again, so that the count belongs to the timed search
    // alone.
    const int32_t noeuds = NodeCnt;
    if (r > 0) {
        // Read before Ligne, which generates moves over this list.
        const Coup m = ListeCoups[BornesCoups[1]];
        CalculeEchecs(Trait);
        const double secondes = s;
        report("mate", std::to_string(r) + " " + Ligne(m, r, pn ? ChercheMatPN : ChercheMat));
        report("nodes", static_cast<double>(noeuds));
        report("seconds", secondes);
        LibereHash();
        return 0;
    } else {
        report("mate", r < 0 ? "pool-exhausted" : "none");
    }
    report("nodes", static_cast<double>(noeuds));
    report("seconds", s);
    LibereHash();
    return 0;
}

} // namespace pmbench
