// The book moves of a position with their classes and draw weights, from the
// generated book under the install root.
#include "bench/benchcommands.h"
#include "bench/fenrecord.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "platform/core/paths.h"
#include "tools/book/coupsan.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pmbench {

namespace {
// Has the form of the book's file-opening hook: takes a path relative to the install root and
// returns null when fopen fails.
FILE* OuvreSousRacine(const char* name) { return std::fopen(pm::toSlashes(pm::installRoot() + "/" + name).c_str(), "rb"); }
} // namespace

int runBook(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: pmbench book FEN|startpos [--policy P] [SAN moves...]\n");
        return 2;
    }
    InitEngineHooks();
    VideCoefficients();
    InitMoteur();
    std::string error;
    // For "startpos" nothing is loaded and the board stays as InitMoteur left it.
    if (args[0] != "startpos" && !ChargeFen(args[0], &error)) {
        std::fprintf(stderr, "pmbench book: %s\n", error.empty() ? "bad FEN" : error.c_str());
        return 2;
    }
    CompteMateriel();
    CalculeEchecs(Trait);
    // The default, set before the words are read so that --policy can replace it.
    PolitiqueLivre = 1;
    for (size_t i = 1; i < args.size(); ++i) {
        // A "--policy" with no word after it is not taken here and goes on to be read as a move.
        if (args[i] == "--policy" && i + 1 < args.size()) {
            PolitiqueLivre = static_cast<uint8_t>(std::atoi(args[++i].c_str()));
            continue;
        }
        // Each move is made before the next word is read, so "e4 e5 Nf3" is read move by move and
        // leaves Black to move.
        Coup c;
        if (!CoupDeSan(args[i], &c) || !JoueCoup(&c)) {
            std::fprintf(stderr, "pmbench book: '%s' is not a legal move\n", args[i].c_str());
            return 2;
        }
        // Repeated after each move, as before the first, so that the next SAN is read with the
        // checks of the new position.
        CalculeEchecs(Trait);
    }
    // The hook and folder must be in place before ChargeLivre opens its files.
    OuvreFichierLivre = OuvreSousRacine;
    RepertoireLivre = "che/";
    ChargeLivre();
    if (ArbreLivre.empty()) std::fprintf(stderr, "pmbench book: no book.ope under %s\n", pm::installRoot().c_str());

    // Only the lookup is timed; loading the book and weighing the moves stay outside the clock.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<CandidatLivre> candidats = CandidatsLivre();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const std::vector<int> poids = PoidsCandidats(candidats, PolitiqueLivre);
    report("candidates", static_cast<double>(candidats.size()));
    for (size_t k = 0; k < candidats.size(); ++k) {
        char san[16];
        CoupEnAlgebrique(&candidats[k].coup, san);
        // Columns count from a = 1, so to % 10 is 7 on the g-file: square 27 (g1) gives O-O and 23
        // (c1) gives O-O-O.
        std::string texte = (candidats[k].coup.flags & COUP_ROQUE) ? std::string(candidats[k].coup.to % 10 == 7 ? "O-O" : "O-O-O") + san : san;
        report("move", texte + " class " + std::to_string(candidats[k].classe) + " weight " + std::to_string(poids[k]));
    }
    const int eco = ChercheEco();
    report("eco", static_cast<double>(eco));
    report("lookup_us", us);
    VideLivre();
    return 0;
}

} // namespace pmbench
