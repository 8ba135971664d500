// Move generation, the host's and the search board's, counted to fixed depths
// from positions with known totals, and make/unmake checked at every node of
// the tree.
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/searchperft.h"
#include "tests/motlib/aidetest.h"

#include <cstring>
#include <random>

namespace {

using namespace motlibtest;

struct PerftCase {
    const char* fen;
    int depth;
    uint64_t nodes;
};

const PerftCase kCases[] = {
    {kStart, 5, 4865609},
    {kKiwipete, 4, 4085603},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89890},
    // e.p. captures that expose the king, promotions with and without capture
    {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 3, 863},
    {"3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    {"8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
    {"r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
};

TEST(Perft, StandardPositions) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fen);
        Position(c.fen);
        EXPECT_EQ(pmbench::Perft(c.depth, 0), c.nodes);
        Position(c.fen);
        EXPECT_EQ(SearchPerft(c.depth), c.nodes) << "through the search board";
    }
}

// Everything make must restore, and the material a recount gives.
struct Etat {
    uint8_t board[120];
    uint8_t trait, ep, rb, rn;
    int32_t materiel[2];
    int16_t s0, demiCoup;
    bool operator==(const Etat& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

Etat Capture() {
    Etat e;
    std::memset(&e, 0, sizeof e);
    std::memcpy(e.board, Echiquier, sizeof e.board);
    e.trait = Trait;
    e.ep = CaseEnPassant;
    e.rb = RoquesBlancs;
    e.rn = RoquesNoirs;
    e.materiel[0] = Materiel[0];
    e.materiel[1] = Materiel[1];
    e.s0 = S0;
    e.demiCoup = DemiCoupCourant;
    return e;
}

// Piece lists hold exactly the men of the board, kings in slot 0.
bool ListesExactes() {
    int count[2] = {0, 0};
    for (int sq = 21; sq <= 98; ++sq) {
        uint8_t p = Echiquier[sq];
        if (p == VIDE || p == HORS) continue;
        int side = CouleurPiece(p);
        if (ListePieces[side][IndicePiece[sq]] != sq) return false;
        if ((TypePiece(p) == ROI) != (IndicePiece[sq] == 0)) return false;
        if (TypePiece(p) != ROI) ++count[side];
    }
    return count[0] == NombrePieces[0] && count[1] == NombrePieces[1];
}

int failures = 0;

void Walk(int depth, int ply) {
    GenereCoups(ply);
    const int begin = BornesCoups[ply], end = BornesCoups[ply + 1];
    for (int i = begin; i < end && failures < 5; ++i) {
        const Etat before = Capture();
        Coup c = ListeCoups[i];
        JoueCoup(&c);
        int32_t m0 = Materiel[0], m1 = Materiel[1];
        CompteMateriel();
        if (m0 != Materiel[0] || m1 != Materiel[1] || !ListesExactes()) ++failures;
        if (depth > 1) Walk(depth - 1, ply + 1);
        DejoueCoup(&c);
        // Unmake recomputes the e.p. square from the history, which a FEN position lacks.
        if (DemiCoupCourant < 0) CaseEnPassant = before.ep;
        if (!(Capture() == before) || !ListesExactes()) ++failures;
    }
}

TEST(MakeUnmake, RestoresEveryNodeWithRandomTables) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> value(-300, 300);
    const char* fens[] = {kKiwipete, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
                          "r3k2r/8/8/8/3pPp2/8/8/R3K1R1 b Qkq e3 0 1"};
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Position(fen);
        for (auto& side : CoefficientTable)
            for (auto& row : side)
                for (auto& v : row)
                    v = value(rng);
        for (int s = 0; s < 2; ++s) {
            CastleBonusKingSide[s] = value(rng);
            CastleBonusQueenSide[s] = value(rng);
            CastlingRightsValue[s] = value(rng) | 1; // odd, so that halving is exercised
        }
        S0 = 1234;
        failures = 0;
        Walk(3, 0);
        EXPECT_EQ(failures, 0);
    }
}

} // namespace
