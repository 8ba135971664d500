// The mate finders against a brute-force count of the mate's length.
#include "motlib/cherchemat.h"
#include "motlib/etatpartie.h"
#include "motlib/hashkeys.h"
#include "motlib/hashtable.h"
#include "motlib/racine.h"
#include "motlib/recherche.h"
#include "motlib/jouecoup.h"
#include "motlib/recherchemat.h"
#include "motlib/selection.h"
#include "tests/motlib/aidetest.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace motlibtest;

// True when the side to move mates within n moves (plies from `ply` of the list).
bool Mate(int n, int ply) {
    GenereCoups(ply);
    const int debut = BornesCoups[ply], fin = BornesCoups[ply + 1];
    for (int i = debut; i < fin; ++i) {
        Coup c = ListeCoups[i];
        JoueCoup(&c);
        GenereCoups(ply + 1);
        const int a = BornesCoups[ply + 1], b = BornesCoups[ply + 2];
        bool gagne;
        if (a == b) {
            gagne = Echec1 || Echec2;
        } else if (n == 1) {
            gagne = false;
        } else {
            gagne = true;
            for (int k = a; k < b && gagne; ++k) {
                Coup r = ListeCoups[k];
                JoueCoup(&r);
                gagne = Mate(n - 1, ply + 2);
                DejoueCoup(&r);
            }
        }
        DejoueCoup(&c);
        if (gagne) return true;
    }
    return false;
}

int Longueur(int max) {
    for (int n = 1; n <= max; ++n) {
        CalculeEchecs(Trait);
        if (Mate(n, 2)) return n;
    }
    return 0;
}

using ChercheMatTest = MateTableTest;

struct Cas {
    const char* fen;
    int n;
    int attendu;
};

const Cas kCas[] = {
    {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 1, 1},
    {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 2, 1},
    {"kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1", 1, 0},
    {"kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1", 2, 2},
    {"6nb/5P1k/7p/4B3/8/8/8/K7 w - - 0 1", 1, 1},     // only the knight promotion mates
    {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", 3, 3},
    {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 2, 0},        // stalemated
    {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", 2, 1},      // Black mates
    {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", 2, 0},          // bare kings
    {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", 3, 3},
};

TEST_F(ChercheMatTest, BruteForceAgreesWithTheCases) {
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.fen);
        Position(c.fen);
        EXPECT_EQ(Longueur(c.n), c.attendu);
    }
}

// The move left after the root list starts a mate of that length: every
// reply still loses within the moves that remain.
void VerifieCoup(int longueur) {
    const Coup m = ListeCoups[BornesCoups[1]];
    Coup c = Trouve(m.from, m.to, (m.flags & COUP_PROMOTION) ? PiecePromotion(m) : 0);
    ASSERT_TRUE(JoueCoup(&c));
    GenereCoups(2);
    const int a = BornesCoups[2], b = BornesCoups[3];
    if (longueur == 1) {
        EXPECT_EQ(a, b);
        EXPECT_TRUE(Echec1 || Echec2);
    }
    for (int k = a; k < b; ++k) {
        Coup r = ListeCoups[k];
        JoueCoup(&r);
        EXPECT_TRUE(Mate(longueur - 1, 3)) << "reply " << int(r.from) << "-" << int(r.to);
        DejoueCoup(&r);
    }
    DejoueCoup(&c);
    CalculeEchecs(Trait);
}

// Both finders on every case: the length, the first move, the engine
// position untouched and the table in place.
TEST_F(ChercheMatTest, BothFindersFindTheMates) {
    for (int (*finder)(int) : {ChercheMat, ChercheMatPN}) {
        for (const Cas& c : kCas) {
            SCOPED_TRACE(c.fen);
            SCOPED_TRACE(finder == ChercheMat ? "alpha-beta" : "proof numbers");
            Position(c.fen);
            uint8_t avant[120];
            std::memcpy(avant, Echiquier, sizeof avant);
            EXPECT_EQ(finder(c.n), c.attendu);
            EXPECT_EQ(ArretRecherche, 0); // a mate found is no abort
            EXPECT_EQ(std::memcmp(avant, Echiquier, sizeof avant), 0);
            EXPECT_EQ(DemiCoupCourant, -1);
            EXPECT_TRUE(TableHash != nullptr);
            EXPECT_EQ(TailleHash, 4);
            if (c.attendu) VerifieCoup(c.attendu);
        }
    }
}

TEST_F(ChercheMatTest, PoolExhaustionGivesMinusOneAndTheTableComesBack) {
    TailleHash = 1;
    AlloueHash();
    Position(kKiwipete);
    uint8_t avant[120];
    std::memcpy(avant, Echiquier, sizeof avant);
    EXPECT_EQ(ChercheMatPN(4), -1);
    EXPECT_EQ(std::memcmp(avant, Echiquier, sizeof avant), 0);
    EXPECT_EQ(DemiCoupCourant, -1);
    EXPECT_TRUE(TableHash != nullptr);
    EXPECT_EQ(TailleHash, 1);
    EXPECT_EQ(HashPresente, 1);
}

TEST_F(ChercheMatTest, DepthsBeyondTheArraysAreRefused) {
    static std::string message;
    Position("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    EngineHookMessage = [](const char* t) {
        message = t;
        return 1;
    };
    message.clear();
    EXPECT_EQ(ChercheMat(MAT_AB_MAX + 1), 0);
    EXPECT_NE(message.find("beyond"), std::string::npos);
    message.clear();
    EXPECT_EQ(ChercheMatPN(MAT_PN_MAX + 1), 0);
    EXPECT_NE(message.find("beyond"), std::string::npos);
    EXPECT_EQ(ChercheMat(MAT_AB_MAX), 1); // the largest depth still runs
    InitEngineHooks();
}

} // namespace

namespace {

// One root move through the mate search, as the driver calls it.
int32_t ScoreRacine(const char* fen, const char* from, const char* to, int depth) {
    Position(fen);
    CalculeCles();
    PrepareHash();
    InitRecherche(0);
    ArretRecherche = 0;
    GenereCoups(0);
    Coup m = CoupVide;
    for (int i = BornesCoups[0]; i < BornesCoups[1]; ++i)
        if (ListeCoups[i].from == Sq(from) && ListeCoups[i].to == Sq(to)) m = ListeCoups[i];
    EXPECT_TRUE(JoueCoup(&m));
    const int32_t s = RechercheMatRacine(m.from * 2, m.to * 2, CodeSpecialRacine(m), 0, 10000, depth);
    DejoueCoup(&m);
    return s;
}

TEST_F(ChercheMatTest, RootMovesOfTheMateSearch) {
    struct Coups { const char* fen; const char* from; const char* to; int depth; int32_t score; } cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "d1", "d8", -1, 9999}, // mate with the root move
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "h2", "h3", -1, 0},    // no check: not searched
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "d1", "d7", 1, 0},     // no mate in two after it
        {"7k/4Q3/6K1/8/8/8/8/8 w - - 0 1", "e7", "f7", 1, 0},            // stalemate
        {"kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1", "a1", "a6", 1, 9997},      // mate in two
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.from + c.to);
        EXPECT_EQ(ScoreRacine(c.fen, c.from, c.to, c.depth), c.score);
    }
}

} // namespace

namespace {

TEST_F(ChercheMatTest, MateInOneSearchesOneLevel) {
    Position("kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1");
    const size_t coups = CoupsLegaux().size();
    EXPECT_EQ(ChercheMat(1), 0);
    EXPECT_EQ(ProfondeurIteration, 0); // the depth-0 iteration only
    EXPECT_EQ(ChercheMat(2), 2);
    EXPECT_EQ(ProfondeurIteration, 2);
    Position("kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1");
    EXPECT_EQ(ChercheMatPN(1), 0);
    EXPECT_EQ(NodeCnt, static_cast<int32_t>(1 + coups)); // the root and its children
}

} // namespace
