// The root analysis seen from the other colour: every table entry is mirrored and negated,
// apart from the asymmetries the knowledge itself holds.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/rootanalysis.h"
#include "motlib/strategie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace motlibtest;

namespace {

int MirrorSq(int sq) { return Case(sq % 10 - 1, 7 - (sq / 10 - 2)); }

struct Snapshot {
    int32_t table[2][7][120];
    int s0;
    int16_t weights[2][120];
};

Snapshot Analyse(const std::string& fen, int engine) {
    PositionVide(fen);
    CouleurMoteur = static_cast<int16_t>(engine);
    CouleurAdverse = static_cast<int16_t>(1 - engine);
    MarqueScore = -9000;
    ComplicationLevel = 0;
    remplirquarn();
    Snapshot s;
    std::memcpy(s.table, CoefficientTable, sizeof s.table);
    s.s0 = S0;
    std::memcpy(s.weights, SquareWeights, sizeof s.weights);
    return s;
}

// The asymmetries the knowledge holds on purpose:
// - a rook or queen stopping on its own pawn counts the square beyond only for pawns on
//   ranks 2 to 6 (so white's pawns at home count, black's do not): R and Q rows on files c-f;
// - the pawn in front of a king at home is valued against different enemy men (f2 and f7),
//   which moves S0 by one;
// - the square weights are written on the numbers 21..98, border squares included, which is
//   not symmetric under the board's mirror: positions here keep their kings off the corners;
// - black's pawn maluses against its own lone bishop are a third of white's, and in pawn
//   endings a free pawn weighs its own king's distance by X + 7 for white, X + 6 for black:
//   positions here have no bishops and no pure pawn ending with passed pawns.
bool Whitelisted(int kind, int sq) {
    const int file = sq % 10 - 1;
    if ((kind == TOUR || kind == DAME) && file >= 2 && file <= 5) return true;
    return kind == PION && (sq == Case(5, 1) || sq == Case(5, 6));
}

// Entries (white's view) that differ between a position and its mirror, outside the whitelist.
std::set<std::string> Differences(const std::string& fen) {
    const Snapshot a = Analyse(fen, 0);
    const Snapshot b = Analyse(MiroirCouleurs(fen), 1);
    std::set<std::string> out;
    for (int side = 0; side < 2; ++side)
        for (int kind = 1; kind <= 6; ++kind)
            for (int sq = 21; sq <= 98; ++sq) {
                if (!SurEchiquier(sq) || Whitelisted(kind, sq)) continue;
                if (a.table[side][kind][sq] != -b.table[1 - side][kind][MirrorSq(sq)])
                    out.insert(std::string(side ? "b" : "w") + " pnbrqk"[kind] + std::to_string(sq) + ":" +
                               std::to_string(a.table[side][kind][sq]) + "/" +
                               std::to_string(-b.table[1 - side][kind][MirrorSq(sq)]));
            }
    for (int side = 0; side < 2; ++side)
        for (int sq = 21; sq <= 98; ++sq)
            if (SurEchiquier(sq) && a.weights[side][sq] != b.weights[1 - side][MirrorSq(sq)])
                out.insert(std::string("weight ") + (side ? "b" : "w") + std::to_string(sq));
    if (std::abs(a.s0 + b.s0) > 2) out.insert("S0 " + std::to_string(a.s0) + "/" + std::to_string(-b.s0));
    return out;
}

TEST(RootMirror, TablesMirrorWithTheColours) {
    for (const char* fen : {"4k3/pp3ppp/2pp4/3P4/2P1P3/8/PP3PPP/4K3 w - - 0 1",
                            "r3k2r/pp3ppp/2n5/3p4/3P4/2N5/PP3PPP/R3K2R w KQkq - 0 1",
                            "r2qk2r/pp3ppp/2n1pn2/2pp4/3P4/2P1PN2/PP1N1PPP/R2QK2R w KQkq - 0 1",
                            "8/5k2/8/3p4/8/2P5/5K2/8 w - - 0 1", "3rk3/pp3ppp/8/8/8/8/PP3PPP/3RK3 w - - 0 1"}) {
        SCOPED_TRACE(fen);
        const std::set<std::string> diff = Differences(fen);
        std::string all;
        for (const std::string& d : diff) all += d + " ";
        EXPECT_TRUE(diff.empty()) << all;
    }
}

} // namespace
