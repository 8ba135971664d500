// Writing PGN games back and reading the result again, and reading EPD files
// line by line.
#include "bench/benchcommands.h"
#include "bench/pgntrees.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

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

// An empty tag of the seven every game has is written as "?" and read back
// as "?": both say the same, unknown. Games read here carry only the header's
// cut of a long value, whose trailing space the second reading drops.
std::string dumpUnknownAsEmpty(CPartie& g) {
    for (char* field : {g.header.Event, g.header.White, g.header.Black}) {
        if (std::string_view(field) == "?") field[0] = 0;
        for (size_t n = std::strlen(field); n > 0 && field[n - 1] == ' ';) field[--n] = 0;
    }
    return dumpGame(g);
}

} // namespace

int runPgnRoundTrip(const std::vector<std::string>& args) {
    CPgnReader reader;
    if (!openFile(args, reader)) return 2;
    CPartie& g = openGame();
    PgnDisplayOptions() = PgnTagOptions::allOn();
    int64_t differences = 0;
    auto quiet = [](const std::string&) { return true; };
    int64_t games = reader.ReadAllGames([&](const PgnHeader& h, std::string_view text) {
        LoadPgnGameText(g, h, text, quiet);
        std::string written;
        WritePgnGame(g, g.header, written, PGN_ALL_TAGS, true, true, true);
        const std::string before = dumpUnknownAsEmpty(g);
        CPgnReader again;
        again.SetText(written);
        int64_t n = again.ReadAllGames([&](const PgnHeader& h2, std::string_view text2) {
            LoadPgnGameText(g, h2, text2, quiet);
            return false;
        });
        if (n != 1 || dumpUnknownAsEmpty(g) != before) {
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
