// Reading PGN databases into move trees, writing them back and reading the
// result again, and reading EPD files line by line.
#include "bench/benchcommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "gamefiles/fengame.h"
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace pmbench {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The process's peak resident memory so far, in megabytes.
double peakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The resident memory now, in megabytes.
double residentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

CPartie& openGame() {
    Controleur().Reset();
    ResetRegistries();
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    return *g_games[1];
}

// A comment with its runs of blanks as one: the writer's line breaks inside
// comments do not keep them.
std::string squeeze(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The tree as text: moves, marks, comments and variations.
void dump(const MoveNode* node, bool firstAlternatives, std::string& out) {
    for (bool first = true; node; node = node->continuation, first = false) {
        out += node->text;
        out += '/' + std::to_string(node->moveMark) + '/' + std::to_string(node->positionMark) + '{' +
               squeeze(node->comment) + "} ";
        if (first && !firstAlternatives) continue;
        for (const MoveNode* a = node->alternative; a; a = a->alternative) {
            out += '(';
            dump(a, false, out);
            out += ')';
        }
    }
}

std::string dumpGame(const CPartie& g) {
    std::string out = std::string(g.header.Event) + '|' + g.header.White + '|' + g.header.Black + '|' +
                      g.header.FEN + '|' + std::to_string(g.header.result) + '|' + squeeze(g.gameComment) + '|';
    dump(g.treeRoot, true, out);
    return out;
}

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

bool openFile(const std::vector<std::string>& args, CPgnReader& reader) {
    if (args.empty()) return false;
    auto ok = reader.Open(args[0]);
    if (!ok) std::fprintf(stderr, "%s\n", ok.error().c_str());
    return ok.ok();
}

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
    // What the process holds before the first game (its code and libraries, Qt's among them).
    const double residentBefore = residentMb();
    auto start = Clock::now();
    int64_t games = reader.ReadAllGames([&](const PgnHeader& h, const std::string& text) {
        ++log.game;
        MoveTextResult r = LoadPgnGameText(g, h, text, [&](const std::string& t) { return log(t); });
        if (r.unknownTokens || !r.error.empty()) {
            ++errors;
            if (!r.error.empty() && log.shown++ < 10)
                std::fprintf(stderr, "game %lld: %s\n", static_cast<long long>(log.game), r.error.c_str());
        }
        plies += r.plies;
        if (digest) {
            std::string state = dumpGame(g);
            for (int i = 0; i < g.legalMoveCount; ++i) state += g.legalMoves[i].text + ' ';
            for (unsigned char c : state) hash = (hash ^ c) * 1099511628211ull;
        }
        return true;
    });
    double s = since(start);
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

int runPgnRoundTrip(const std::vector<std::string>& args) {
    CPgnReader reader;
    if (!openFile(args, reader)) return 2;
    CPartie& g = openGame();
    PgnDisplayOptions() = PgnTagOptions::allOn();
    int64_t differences = 0;
    auto quiet = [](const std::string&) { return true; };
    int64_t games = reader.ReadAllGames([&](const PgnHeader& h, const std::string& text) {
        LoadPgnGameText(g, h, text, quiet);
        std::string before = dumpGame(g), written;
        WritePgnGame(g, g.header, written, PGN_ALL_TAGS, true, true, true);
        CPgnReader again;
        again.SetText(written);
        int64_t n = again.ReadAllGames([&](const PgnHeader& h2, const std::string& text2) {
            LoadPgnGameText(g, h2, text2, quiet);
            return false;
        });
        if (n != 1 || dumpGame(g) != before) {
            if (differences < 3) std::fprintf(stderr, "difference:\n%s\n%s\n", before.c_str(), dumpGame(g).c_str());
            ++differences;
        }
        return true;
    });
    report("games", static_cast<double>(games));
    report("differences", static_cast<double>(differences));
    ResetRegistries();
    return 0;
}

int runEpdRead(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    openGame();
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", args[0].c_str());
        return 1;
    }
    int64_t positions = 0, errors = 0;
    std::string line;
    auto start = Clock::now();
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ++positions;
        if (auto ok = ParseFen(line, 1, 0); !ok) {
            if (errors < 10) std::fprintf(stderr, "line %lld: %s\n", static_cast<long long>(positions), ok.error().c_str());
            ++errors;
        }
    }
    report("positions", static_cast<double>(positions));
    report("errors", static_cast<double>(errors));
    report("seconds", since(start));
    ResetRegistries();
    return 0;
}

} // namespace pmbench
