/*
 * Sets up the game slot that the PGN benchmarks load into, and flattens a loaded game into a
 * string. The tree is walked in a loop along continuations and by recursion into alternatives, so
 * the recursion grows with the nesting of variations and not with the length of the game. The
 * memory figures come from getrusage and /proc, in the units Linux uses.
 */
#include "bench/pgntrees.h"

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#include "gamefiles/pgnreader.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace pmbench {

namespace {

// A comment with its runs of blanks as one: the writer's line breaks inside
// comments do not keep them.
std::string squeeze(const std::string& text) {
    // Leading and trailing spaces go too: "  a  b " becomes "a b". Tabs and line breaks are kept
    // as they are.
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void dump(const MoveNode* node, bool firstAlternatives, std::string& out) {
    for (bool first = true; node; node = node->continuation, first = false) {
        out += node->text;
        out += '/' + std::to_string(node->moveMark) + '/' + std::to_string(node->positionMark) + '{' +
               squeeze(node->comment) + "} ";
        // A variation's first move is itself a link in the alternative chain the caller is
        // walking. Following the chain from here as well would write its later siblings twice.
        if (first && !firstAlternatives) continue;
        for (const MoveNode* a = node->alternative; a; a = a->alternative) {
            out += '(';
            dump(a, false, out);
            out += ')';
        }
    }
}

} // namespace

double peakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double residentMb() {
    // resident stays 0 if the file cannot be opened or read.
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The game stays in g_games[1], and the caller only borrows it.
CPartie& openGame() {
    Controleur().Reset();
    ResetRegistries();
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    return *g_games[1];
}

std::string dumpGame(const CPartie& g) {
    std::string out = std::string(g.header.Event) + '|' + g.header.White + '|' + g.header.Black + '|' +
                      g.header.FEN + '|' + std::to_string(g.header.result) + '|' + squeeze(g.gameComment) + '|';
    dump(g.treeRoot, true, out);
    return out;
}

bool openFile(const std::vector<std::string>& args, CPgnReader& reader) {
    if (args.empty()) return false;
    auto ok = reader.Open(args[0]);
    if (!ok) std::fprintf(stderr, "%s\n", ok.error().c_str());
    return ok.ok();
}

} // namespace pmbench
