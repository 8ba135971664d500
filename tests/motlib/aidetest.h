#pragma once
// Shared set-up of the engine tests: a fresh engine on a FEN position.
#include "bench/fenrecord.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/recherchemat.h"
#include "motlib/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motlibtest {

inline const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline const char* const kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Engine at the FEN position with cleared tables, hooks and check vectors set.
inline void Position(const std::string& fen) {
    InitEngineHooks();
    VideCoefficients();
    InitMoteur();
    // The engine's own poll: an earlier test's callback could stop this search.
    PollCallback = AttenteDefaut;
    PollInterval = 50000;
    ArretRecherche = 0;
    std::string error;
    ASSERT_TRUE(pmbench::ChargeFen(fen, &error)) << fen << ": " << error;
    CompteMateriel();
    CalculeEchecs(Trait);
}

// The legal moves of ply 1 in generation order.
inline std::vector<Coup> CoupsLegaux() {
    CalculeEchecs(Trait);
    GenereCoups(1);
    return {ListeCoups + BornesCoups[1], ListeCoups + BornesCoups[2]};
}

// Finds the legal move from-to (with the promotion piece 2..5 when given).
inline Coup Trouve(int from, int to, int piece = 0) {
    for (const Coup& c : CoupsLegaux())
        if (c.from == from && c.to == to &&
            (!piece || ((c.flags & COUP_PROMOTION) && PiecePromotion(c) == piece)))
            return c;
    ADD_FAILURE() << "no legal move " << from << "-" << to;
    return CoupVide;
}

inline int Sq(const char* name) {
    return Case(name[0] - 'a', name[1] - '1');
}

// A small transposition table for the mate finders, freed after each test.
class MateTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        TailleHash = 4;
        AlloueHash();
        VideRechercheMat();
        PollCallback = AttenteDefaut;
    }
    void TearDown() override {
        LibereHash();
        TailleHash = -1;
    }
};

} // namespace motlibtest
