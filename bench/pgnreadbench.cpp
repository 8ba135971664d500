// Reading PGN databases into move trees: `pmbench pgn` and pmpgnbench.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/benchcommands.h"
#include "bench/pgntrees.h"
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace pmbench {

namespace {

using Clock = std::chrono::steady_clock;

// Counts unknown tokens and names the first few on standard error.
struct TokenLog {
    int64_t game = 0;
    int shown = 0;
    bool operator()(const std::string& token) {
        if (shown < 10) {
            std::fprintf(stderr, "game %lld: unknown token %s\n", static_cast<long long>(game), token.c_str());
            ++shown;
        }
        return true;
    }
};

} // namespace

int runPgn(const std::vector<std::string>& args) {
    CPgnReader reader;
    if (!openFile(args, reader)) return 2;
    // --digest: a hash of every tree read, to show that a change to the reader keeps them.
    const bool digest = args.size() > 1 && args[1] == "--digest";
    uint64_t hash = 1469598103934665603ull;
    CPartie& g = openGame();
    int64_t errors = 0, plies = 0;
    TokenLog log;
    // What the process holds before the first game (its code and libraries).
    const double residentBefore = residentMb();
    // Made once, not once a game.
    const UnknownTokenHandler onUnknown = [&](const std::string& t) { return log(t); };
    auto start = Clock::now();
    int64_t games = reader.ReadAllGames([&](const PgnHeader& h, std::string_view text) {
        ++log.game;
        MoveTextResult r = LoadPgnGameText(g, h, text, onUnknown);
        if (r.unknownTokens || !r.error.empty()) {
            ++errors;
            if (!r.error.empty() && log.shown++ < 10)
                std::fprintf(stderr, "game %lld: %s\n", static_cast<long long>(log.game), r.error.c_str());
        }
        plies += r.plies;
        if (digest) {
            std::string state = dumpGame(g);
            g.WriteLegalMoveTexts();
            for (int i = 0; i < g.LegalMoveCount(); ++i) state += g.LegalMoves()[i].text + ' ';
            for (unsigned char c : state) hash = (hash ^ c) * 1099511628211ull;
        }
        return true;
    });
    double s = std::chrono::duration<double>(Clock::now() - start).count();
    report("games", static_cast<double>(games));
    report("errors", static_cast<double>(errors));
    report("plies", static_cast<double>(plies));
    report("seconds", s);
    report("mbps", s > 0 ? static_cast<double>(reader.FileSize()) / 1e6 / s : 0);
    report("peak_rss_mb", peakResidentMb());
    // The most that reading added to it.
    report("reading_rss_mb", std::max(0.0, peakResidentMb() - residentBefore));
    if (digest) {
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        report("digest", text);
    }
    ResetRegistries();
    return 0;
}

} // namespace pmbench
