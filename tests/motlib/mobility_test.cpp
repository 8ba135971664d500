// Capture risk, mobility and king safety on the search board.
#include "aideanalyse.h"
#include "motlib/mobility.h"
#include "motlib/recherche.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Counted by hand: the rook's a2-a4, b1-d1 and the king's five squares give 11
// in White's half, a5-a8 twice 8 in Black's, Black's king's five -5. A queen
// counts once in Black's half and sees the long diagonal too.
TEST(Mobility, HandCountedValues) {
    OptMobilite = 1;
    RootMoveBonus = 0;
    PlateauRecherche("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    NotOpeningFlag = 0;
    EXPECT_EQ(Mobility(), 8 + 11 - 5);
    NotOpeningFlag = 1;
    EXPECT_EQ(Mobility(), 14 + 7);
    PlateauRecherche("4k3/8/8/8/8/8/8/Q3K3 w - - 0 1");
    NotOpeningFlag = 0;
    EXPECT_EQ(Mobility(), 8 + 14 - 5);
    // A black knight on a5: the rook stops there (no a6-a8) and counts twice against it
    // (no queen); the knight's b3 and c4 cost 2 each in White's half, b7 and c6 1 each.
    PlateauRecherche("4k3/8/8/n7/8/8/8/R3K3 w - - 0 1");
    EXPECT_EQ(Mobility(), 11 - 5 + 2 - 4 - 2);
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

TEST(KingSafety, TheTablesOfTheText) {
    const int attack[13] = {0, 1, 2, 4, 8, 16, 24, 36, 56, 80, 108, 124, 140};
    for (int p = 0; p <= 12; ++p) EXPECT_EQ(KingAttackValue(p), attack[p]) << p;
    EXPECT_EQ(KingAttackValue(-3), 0);
    EXPECT_EQ(KingAttackValue(20), 140);
    struct Row {
        int from, to;
        int values[24]; // counts 0 to 22, then 23 to 26
    } rows[] = {
        {25, 53, {82, 76, 70, 64, 58, 52, 46, 40, 34, 28, 24, 20, 16, 12, 9, 6, 4, 2, 1, 0, 0, 0, 0, 0}},
        {54, 70, {116, 108, 100, 92, 84, 76, 70, 64, 58, 52, 44, 38, 32, 26, 20, 15, 10, 6, 4, 2, 1, 0, 0, 0}},
        {71, 90, {148, 140, 132, 124, 116, 108, 100, 92, 84, 76, 68, 60, 52, 44, 36, 28, 20, 16, 12, 8, 4, 2, 1, 0}},
    };
    for (const Row& r : rows)
        for (int total : {r.from, r.to})
            for (int c = 0; c <= 26; ++c)
                EXPECT_EQ(ShelterValue(total, c), r.values[std::min(c, 23)]) << "T " << total << " count " << c;
}

// Shelter counts worked through the steps of the text, for White and for the
// colour mirror.
TEST(KingSafety, ShelterCounts) {
    struct Case {
        const char* fen;
        int count;
        const char* why;
    } cases[] = {
        // g2 4, f2 2 + 1 + 1 (g-side, first rank), h2 2, files 2 + 1 + 1 + 2, three in front 1
        {"6k1/8/8/8/8/8/5PPP/6K1 w - - 0 1", 17, "the castled king"},
        // g2 bishop 1, g3 2 + 1, f2 4, h2 2, files 6, two in front 1
        {"6k1/8/8/8/8/6P1/5PBP/6K1 w - - 0 1", 17, "a fianchetto"},
        // the same pawns and king with a knight in front: no bishop's 1
        {"6k1/8/8/8/8/6P1/5PNP/6K1 w - - 0 1", 16, "a knight where the bishop stood"},
        // c2 black pawn 3, b3 1 (queen side), d2 2 + 1 + 1, files b and d 1 + 1 + 2, black c-pawn 2
        {"6k1/8/8/8/8/1P6/2pP4/2K5 w - - 0 1", 14, "an enemy pawn in front"},
        // g3 1 + 3 - 2 (g4 black), f2 beside 1 + 2, h2 beside 1, files 6, black g-pawn 2
        {"6k1/8/8/8/6p1/6P1/5PKP/8 w - - 0 1", 14, "the king on the second rank"},
        // the d-file king gets nothing for c3 (only a king left of the d-file does)
        {"6k1/8/8/8/8/2P5/8/3K4 w - - 0 1", 1, "c3 before a d-file king"},
        // g2 2 + 1 + 1, files: g 1, and f standing in for the right of h: 2
        {"6k1/8/8/8/8/8/5PP1/7K w - - 0 1", 7, "the corner king"},
        // h3 2, the h-file 2, and f with h makes two files: 2 (g is no stand-in)
        {"6k1/8/8/8/8/7P/5P2/7K w - - 0 1", 6, "the corner king with a gap"},
        // f3 is the far square right of an e-file king: only its file counts
        {"6k1/8/8/8/8/5P2/8/4K3 w - - 0 1", 1, "f3 before an e-file king"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlateauRecherche(c.fen);
        EXPECT_EQ(ShelterCount(0), c.count);
        PlateauRecherche(MiroirCouleurs(c.fen));
        EXPECT_EQ(ShelterCount(1), c.count);
    }
}

TEST(KingSafety, ZonesFileTermsAndThresholds) {
    OptSecuriteRoi = 1;
    // T = 38: the zones count. White king b1: -7 and five free squares -15; black king g8:
    // +10 and +15; no pressure; both shelters empty: 82 - 82. Black's view a = 3.
    const char* zones = "6k1/8/3q3r/4r3/4R3/3RQ3/8/1K6 w - - 0 1";
    PlateauRecherche(zones);
    EXPECT_EQ(KingSafety(), -3);
    // T = 37 (a bishop for the h6 rook, a pawn on a7): shelters only, 76 (the a-pawn
    // beside the king's file) - 82.
    PlateauRecherche("6k1/p7/3q3b/4r3/4R3/3RQ3/8/1K6 w - - 0 1");
    EXPECT_EQ(KingSafety(), 6);
    // T = 25: White's shelter (count 12) against the black queen and rook; black's not
    // against a lone queen. T = 24: nothing.
    PlateauRecherche("r2q2k1/8/8/8/8/8/6PP/Q5K1 w - - 0 1");
    EXPECT_EQ(KingSafety(), -16);
    PlateauRecherche("r2q2k1/8/8/8/8/8/6P1/Q5K1 w - - 0 1");
    EXPECT_EQ(KingSafety(), 0);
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
