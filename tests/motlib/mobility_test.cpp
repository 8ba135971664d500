// Capture risk, mobility and king safety on the search board.
#include "aideanalyse.h"
#include "motlib/mobility.h"
#include "motlib/recherche.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

struct RiskCase {
    const char* fen;
    const char* from;
    const char* to;
    int risk;
    const char* why;
};

TEST(CaptureRisk, Cases) {
    const RiskCase cases[] = {
        {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "d1", "d5", 0, "nothing of black bears on either square"},
        {"4k3/4p3/3p4/8/8/8/8/3QK3 w - - 0 1", "d1", "d6", 8, "queen takes a pawn defended by a pawn"},
        {"4k3/4p3/3n4/8/8/8/3R4/3RK3 w - - 0 1", "d2", "d6", 4, "doubled rooks take a knight defended by a pawn"},
        {"4k3/4p3/3p4/8/4N3/8/8/4K3 w - - 0 1", "e4", "d6", 3, "knight takes a defended pawn, no support"},
        {"4k3/3p4/2n5/1P6/8/8/8/4K3 w - - 0 1", "b5", "c6", 1, "pawn takes a knight defended by a pawn"},
        {"4k3/8/2n5/1P6/8/8/8/4K3 w - - 0 1", "b5", "c6", 0, "pawn takes an undefended knight"},
    };
    for (const RiskCase& c : cases) {
        SCOPED_TRACE(c.why);
        PlateauRecherche(c.fen);
        EXPECT_EQ(CaptureRisk(kSearchWhite, Sq(c.from), Sq(c.to)), c.risk);
        // The colour mirror risks the same.
        PlateauRecherche(MiroirCouleurs(c.fen));
        std::string from{c.from[0], static_cast<char>('1' + '8' - c.from[1])};
        std::string to{c.to[0], static_cast<char>('1' + '8' - c.to[1])};
        EXPECT_EQ(CaptureRisk(kSearchBlack, Sq(from.c_str()), Sq(to.c_str())), c.risk);
    }
}

const char* const kMirrorPositions[] = {
    kKiwipete,
    "r1bq1rk1/1p2bppp/p1n1pn2/3p4/3P4/2NBPN2/PP3PPP/R1BQ1RK1 w - - 0 1",
    "2r3k1/pp3ppp/4p3/3q4/3P4/P4N2/1P3PPP/2RQ2K1 b - - 0 1",
    "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1",
    "r4rk1/1b2qppp/p3pn2/1p6/3NP3/1BN5/PPP2PPP/R2Q1RK1 w - - 0 1",
};

TEST(Mobility, StartIsEvenAndMirrorIsOpposite) {
    OptMobilite = OptSecuriteRoi = 1;
    RootMoveBonus = 0;
    PlateauRecherche(kStart);
    EXPECT_EQ(Mobility(), 0);
    EXPECT_EQ(KingSafety(), 0);
    for (const char* fen : kMirrorPositions) {
        SCOPED_TRACE(fen);
        // In the opening form: the 3/2 of later phases rounds toward minus infinity.
        PlateauRecherche(fen);
        NotOpeningFlag = 0;
        const int m = Mobility(), k = KingSafety();
        PlateauRecherche(MiroirCouleurs(fen));
        EXPECT_EQ(Mobility(), -m);
        EXPECT_EQ(KingSafety(), -k);
    }
}

TEST(Mobility, SwitchesAndPlanBonus) {
    PlateauRecherche(kKiwipete);
    NotOpeningFlag = 0;
    OptMobilite = 1;
    RootMoveBonus = 0;
    const int plain = Mobility();
    RootMoveBonus = 14;
    EXPECT_EQ(Mobility(), plain + 14);
    EXPECT_EQ(PositionalTerm, plain + 14);
    NotOpeningFlag = 1;
    RootMoveBonus = 0;
    EXPECT_EQ(Mobility(), plain + (plain >> 1));
    OptMobilite = 0;
    EXPECT_EQ(Mobility(), 0);
    OptMobilite = 1;
    OptSecuriteRoi = 0;
    EXPECT_EQ(KingSafety(), 0);
    OptSecuriteRoi = 1;
}

TEST(KingSafety, MaterialThresholds) {
    OptSecuriteRoi = 1;
    // T below 25: nothing.
    PlateauRecherche("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    EXPECT_EQ(KingSafety(), 0);
    // Each side has exactly 10 units (two rooks): white's shelter counts, black's does not.
    // T = 9 pawns + 20 units = 29, so only the shelters count. White's king has no pawn
    // cover and three black pawns on its files: count 4, 58 for black.
    const char* ten = "r4rk1/ppp2ppp/8/8/8/8/PPP5/R4RK1 w - - 0 1";
    PlateauRecherche(ten);
    EXPECT_EQ(KingSafety(), -58);
    // In the mirror black's bare king is not charged against white's 10 units, while white's
    // sheltered king still counts: 17 (g2 4, f2 4, h2 2, files 6, three pawns 1) gives 2.
    PlateauRecherche(MiroirCouleurs(ten));
    EXPECT_EQ(KingSafety(), -2);
}

} // namespace
