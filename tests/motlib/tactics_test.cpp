// A fixed-node tactical regression over the Win at Chess positions: every
// search is node-limited from a cleared state, so the count of solved
// positions is the same on every run and falls only when the engine weakens.
#include "motlib/jouecoup.h"
#include "motlib/notation.h"
#include "tests/motlib/aidechoix.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using namespace motlibtest;

// SAN without check marks, "=" and annotations.
std::string Nue(std::string san) {
    san.erase(std::remove_if(san.begin(), san.end(), [](char c) { return c == '+' || c == '#' || c == '=' || c == '!' || c == '?'; }),
              san.end());
    return san;
}

std::vector<std::string> Operation(const std::string& line, const std::string& op) {
    std::vector<std::string> out;
    const size_t at = line.find(" " + op + " ");
    if (at == std::string::npos) return out;
    const size_t end = line.find(';', at);
    std::istringstream in(line.substr(at + op.size() + 2, end - at - op.size() - 2));
    for (std::string s; in >> s;) out.push_back(Nue(s));
    return out;
}

// The engine's text of a legal move, castling as O-O.
std::string San(const Coup& m) {
    char text[16];
    CoupEnAlgebrique(&m, text);
    std::string s = text;
    if (m.flags & COUP_ROQUE) s = (m.to > m.from ? "O-O" : "O-O-O") + s;
    const size_t ep = s.find(" ep.");
    if (ep != std::string::npos) s.erase(ep, 4);
    if (m.flags & COUP_PROMOTION) s.insert(s.size() - (s.back() == '+' || s.back() == '#'), "=");
    return Nue(s);
}

int Solved(int32_t nodes, int* total) {
    std::ifstream in(std::string(PM_TEST_DATA) + "/wac.epd");
    EXPECT_TRUE(in.good());
    int solved = 0;
    *total = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string a, b, c, d;
        if (!(fields >> a >> b >> c >> d)) continue;
        const auto bm = Operation(line, "bm"), am = Operation(line, "am");
        if (bm.empty() && am.empty()) continue;
        ++*total;
        Moteur(a + " " + b + " " + c + " " + d + " 0 1");
        ProfondeurMax = 99;
        limiteNoeuds = nodes;
        const int16_t before = DemiCoupCourant;
        ChoisitCoup(0);
        if (DemiCoupCourant == before) continue;
        Coup m = Historique[DemiCoupCourant];
        DejoueCoup(&m);
        const std::string san = San(m);
        const bool ok = (bm.empty() || std::find(bm.begin(), bm.end(), san) != bm.end()) &&
                        std::find(am.begin(), am.end(), san) == am.end();
        solved += ok;
    }
    return solved;
}

TEST(Tactics, WinAtChessAtFixedNodes) {
    int total = 0;
    const int solved = Solved(10000, &total);
    EXPECT_EQ(total, 299);
    // 215 when this test was written; a change that finds fewer weakens the engine.
    EXPECT_GE(solved, 215);
}

} // namespace
