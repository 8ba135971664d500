// One search, and a suite of EPD positions scored by their bm and am moves.
#include "bench/benchcommands.h"
#include "bench/enginebench.h"
#include "bench/fenrecord.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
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

// Reads option and value pairs starting at index from. An unknown option fails at once, and at
// least one limit must end up above 0: "--depth 8" passes, while "--depth x" alone becomes 0 and
// is refused.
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
    // The spaces on both sides keep op from matching inside a longer word. In " bm Qg6 Qh5;" the
    // text starts op.size() + 2 = 4 characters after the match and ends before the semicolon,
    // leaving "Qg6 Qh5". Without a semicolon the length is larger than the line, and substr stops
    // at its end.
    size_t at = line.find(" " + op + " ");
    if (at == std::string::npos) return out;
    size_t end = line.find(';', at);
    std::istringstream in(line.substr(at + op.size() + 2, end - at - op.size() - 2));
    // Each move goes through SanNue, as the played move does in runEpd, so that the two can be
    // compared as plain text.
    for (std::string s; in >> s;)
        out.push_back(SanNue(s));
    return out;
}

} // namespace

namespace {

// A fixed set of positions for the search's node signature: openings,
// middlegames with tactics, and endgames.
const char* const kSuite[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "3r1k2/4npp1/1ppr3p/p6P/P2PPPP1/1NR5/5K2/2R5 w - - 0 1",
    "2q1rr1k/3bbnnp/p2p1pp1/2pPp3/PpP1P1P1/1P2BNNP/2BQ1PRK/7R b - - 0 1",
    "rnbqkb1r/p3pppp/1p6/2ppP3/3N4/2P5/PPP1QPPP/R1B1KB1R w KQkq - 0 1",
    "r1b2rk1/2q1b1pp/p2ppn2/1p6/3QP3/1BN1B3/PPP3PP/R4RK1 w - - 0 1",
    "2r3k1/pppR1pp1/4p3/4P1P1/5P2/1P4K1/P1P5/8 w - - 0 1",
    "8/8/p1p5/1p5p/1P5p/8/PPP2K1p/4R1rk w - - 0 1",
};

// The whole set at a fixed depth: each position's nodes, then the sum and the speed.
int runSuite(const Limite& limite) {
    // Prepared once for the whole set, while InitMoteur runs again before each position.
    // UtiliseLivre is cleared after every InitMoteur, here and in runEpd.
    PrepareMoteur(1024);
    int64_t nodes = 0;
    double seconds = 0;
    for (size_t i = 0; i < std::size(kSuite); ++i) {
        InitMoteur();
        UtiliseLivre = 0;
        if (!ChargeFen(kSuite[i])) return 2;
        auto start = std::chrono::steady_clock::now();
        Cherche(limite);
        // The clock covers Cherche alone, so setting up a position does not lower the reported
        // speed.
        seconds += Secondes(start);
        nodes += NodeCnt;
        std::printf("position %zu nodes %d move %s\n", i + 1, NodeCnt,
                    CoupChoisi[0].from ? EnUci(CoupChoisi[0]).c_str() : "none");
    }
    // The sum is 64 bits wide and goes out as text, which keeps every digit. It can serve as a
    // signature with --depth; under --movetime it varies with the machine's speed.
    report("nodes", std::to_string(nodes));
    report("seconds", seconds);
    report("nps", seconds > 0 ? static_cast<double>(nodes) / seconds : 0);
    return 0;
}

} // namespace

// The first argument picks the form: --positions lists the built-in set, any other word starting
// with "--" runs that set under the limits, and anything else is taken as a FEN. The FEN must be a
// single quoted argument, because the limits are read from index 1.
int runSearch(const std::vector<std::string>& args) {
    Limite limite;
    if (!args.empty() && args[0] == "--positions") {
        for (const char* fen : kSuite) std::printf("%s\n", fen);
        return 0;
    }
    if (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (!LitLimite(args, 0, limite)) return 2;
        return runSuite(limite);
    }
    if (args.empty() || !LitLimite(args, 1, limite)) {
        std::fprintf(stderr, "usage: pmbench search [FEN] (--depth D | --movetime MS)\n");
        return 2;
    }
    PrepareMoteur(1024);
    std::string error;
    if (!ChargeFen(args[0], &error)) {
        std::fprintf(stderr, "pmbench search: %s\n", error.empty() ? "bad FEN" : error.c_str());
        return 2;
    }
    // The table's memory is handed out before the clock starts, as a host does
    // between searches: the speed is the search's, not the system's page faults.
    AcheveTableHash();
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
        // The first four fields are the position itself: pieces, side to move, castling rights and
        // en passant square. Shorter lines, blank ones among them, are skipped without being
        // counted.
        if (!(fields >> a >> b >> c >> d)) continue;
        const auto bm = Operation(line, "bm"), am = Operation(line, "am");
        if (bm.empty() && am.empty()) continue;
        ++total;
        InitMoteur();
        UtiliseLivre = 0;
        if (!ChargeFen(a + " " + b + " " + c + " " + d)) {
            // A refused position stays in the total, so it lowers the score just as an unsolved
            // one does.
            std::printf("%d refused\n", total);
            continue;
        }
        Cherche(limite);
        // The chosen move was made: take the SAN from the position before it.
        std::string san = "none";
        // Without a chosen move or an entry in the history there is nothing to take back, and san
        // stays "none".
        if (CoupChoisi[0].from && DemiCoupCourant >= 0) {
            Coup m = Historique[DemiCoupCourant];
            DejoueCoup(&m);
            san = SanNue(EnSan(m));
        }
        // With no bm list any move passes at first, and a move on the am list then fails whatever
        // bm said. For "bm Qg6;" a played Qh5 fails; for "am Rxb2;" alone it passes.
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
