// Formation recogniser: the side view, the start position, the development
// patterns, the centre plans and the mirror of the whole recognition.
#include "aideformations.h"
#include "motlib/lpslade.h"
#include "motlib/sideview.h"

#include <gtest/gtest.h>

#include <map>

using namespace motlibtest;

namespace {

void Prepare(const std::string& fen, int phase, const Niveaux& n = {}, bool mirrored = false) {
    PositionVide(fen);
    Initmfpos();
    GamePhase = phase;
    PoseNiveaux(n, mirrored);
}

// Every nonzero coefficient entry as "side/kind/square".
std::map<std::string, int> NonZero() {
    std::map<std::string, int> out;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 7; ++k)
            for (int sq = 21; sq <= 98; ++sq)
                if (SurEchiquier(sq) && CoefficientTable[s][k][sq] != 0) {
                    const char name[3] = {static_cast<char>('a' + sq % 10 - 1), static_cast<char>('1' + sq / 10 - 2), 0};
                    out[std::to_string(s) + "/" + std::to_string(k) + "/" + name] = CoefficientTable[s][k][sq];
                }
    return out;
}

TEST(SideView, BlackSeesMirroredRanksAndColours) {
    Prepare("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 0);
    InitCases(1);
    EXPECT_EQ(RelSq(rel::e4), Sq("e5"));
    EXPECT_EQ(RelSq(rel::c7), Sq("c2"));
    EXPECT_EQ(Vue.ownMan[PION], NOIR + PION);
    EXPECT_EQ(Vue.enemyMan[FOU], FOU);
    EXPECT_EQ(Vue.sign, -1);
    // White's dark-squared bishop is light-squared from black's view.
    EXPECT_EQ(Vue.enemyLightBishops, 1);
    EXPECT_EQ(Vue.enemyDarkBishops, 0);
    InitCases(0);
    EXPECT_EQ(RelSq(rel::e4), Sq("e4"));
    EXPECT_EQ(Vue.ownDarkBishops, 1);
}

TEST(SideView, LevelsInvertedForBlackAndBadSideRefused) {
    Prepare(kStart, 1, {3, 4, {0, 1, 4}, {2, 2, 2}, 0});
    InitCases(1);
    EXPECT_EQ(Vue.space, 1);
    EXPECT_EQ(Vue.pressure, 0);
    EXPECT_EQ(Vue.spaceZone[kKingWing], 0);
    EXPECT_EQ(Vue.spaceZone[kQueenWing], 4);
    testing::internal::CaptureStdout();
    InitCases(2);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("grosbug in lpslade!!!!"), std::string::npos);
    EXPECT_EQ(Vue.side, 1); // unchanged
}

TEST(Lpslade, StartPosition) {
    Prepare(kStart, 0);
    lpslade();
    const std::map<std::string, int> expected = {
        // White: queen's knight and blocked c-pawn, both fianchetti and the bishops' rim squares.
        {"0/2/c3", 12}, {"0/1/c2", -12}, {"0/1/c4", 12}, {"0/1/d4", 12},
        {"0/3/b2", 8},  {"0/3/g2", 8},   {"0/3/h3", -8}, {"0/3/a3", -8},
        // Black, mirrored with the opposite sign.
        {"1/2/c6", -12}, {"1/1/c7", 12}, {"1/1/c5", -12}, {"1/1/d5", -12},
        {"1/3/b7", -8},  {"1/3/g7", -8}, {"1/3/h6", 8},   {"1/3/a6", 8},
    };
    EXPECT_EQ(NonZero(), expected);
    EXPECT_EQ(BlockedCPawnPenalty[0], 20);
    EXPECT_EQ(BlockedCPawnPenalty[1], 20);
    for (auto& row : PlanCounters)
        for (auto& wing : row) EXPECT_EQ(wing[0] + wing[1], 0);
}

TEST(Lpslade, QueenKnightAndBlockedCPawn) {
    struct Case {
        const char* fen;
        int penalty;  // BlockedCPawnPenalty of white
        int c4;       // white's pawn row on c4
    } cases[] = {
        // d4 already played: the penalty is higher.
        {"rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 1", 30, 12},
        // e- and d-pawns gone, no black d5: only the knight square.
        {"rnbqkbnr/pppp1ppp/8/8/8/8/PPP2PPP/RNBQKBNR w KQkq - 0 1", 0, 0},
        // c-pawn gone: the knight square without the c-pawn plan.
        {"rnbqkbnr/pppppppp/8/8/8/8/PP1PPPPP/RNBQKBNR w KQkq - 0 1", 0, 0},
    };
    for (const Case& c : cases) {
        Prepare(c.fen, 0);
        InitCases(0);
        if (oP(rel::c2)) DevCavDame(0);
        else Applique({rel::Own(rel::N, rel::c3, 12)});
        EXPECT_EQ(BlockedCPawnPenalty[0], c.penalty) << c.fen;
        EXPECT_EQ(CoefficientTable[0][CAVALIER][Sq("c3")], 12) << c.fen;
        EXPECT_EQ(CoefficientTable[0][PION][Sq("c4")], c.c4) << c.fen;
    }
}

TEST(Lpslade, QueenWingPawnGrades) {
    // King castled short: twice in the middlegame, once in the opening.
    const char* castled = "rnbq1rk1/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1";
    for (int phase : {0, 1}) {
        Prepare(castled, phase);
        InitCases(0);
        const Tables before = Releve();
        lpslade();
        const Tables d = Ecart(before, Releve());
        const int times = phase == 1 ? 2 : 1;
        EXPECT_EQ(d.ct[0][PION][Sq("a4")], 4 * times) << phase;
        EXPECT_EQ(d.ct[0][PION][Sq("b6")], 12 * times) << phase;
    }
    // An own pawn on b4 against the enemy a-pawn, unless c6 defends.
    struct Case {
        const char* fen;
        int a5, c6;
    } cases[] = {
        {"4k3/pp6/8/8/1P6/8/P1P5/6K1 w - - 0 1", 24, -8},
        {"4k3/pp6/2p5/8/1P6/8/P1P5/6K1 w - - 0 1", 0, -8},
    };
    for (const Case& c : cases) {
        Prepare(c.fen, 0);
        InitCases(0);
        GradPionsDame();
        EXPECT_EQ(CoefficientTable[1][PION][Sq("a5")], c.a5) << c.fen;
        EXPECT_EQ(CoefficientTable[1][PION][Sq("c6")], c.c6) << c.fen;
        EXPECT_EQ(CoefficientTable[0][PION][Sq("b5")], 4 + 8) << c.fen;
    }
}

TEST(Lpslade, Fianchetto) {
    // Bishop on g2 and the king castled short: the long diagonal's pawns and keep the bishop.
    Prepare("4k3/8/8/8/8/6P1/PPPPPPBP/6K1 w - - 0 1", 0);
    InitCases(0);
    const Tables before = Releve();
    fianchetto();
    const Tables d = Ecart(before, Releve());
    EXPECT_EQ(d.ct[0][PION][Sq("c4")], 8);
    EXPECT_EQ(d.ct[0][PION][Sq("d3")], 8);
    EXPECT_EQ(d.ct[0][FOU][Sq("b2")], 8);
    EXPECT_EQ(d.ct[0][ROI][Sq("a1")], -9); // the keep advice on the bishop
    EXPECT_EQ(d.ct[0][FOU][Sq("g2")], 8 + 4 + 9);
    EXPECT_EQ(d.ct[0][FOU][Sq("h3")], 9); // no pawn on g2; a light square
    EXPECT_EQ(d.ct[0][FOU][Sq("a3")], -8);
    // Queen's bishop hemmed in by d2 and e3, b-pawn moved up.
    Prepare("4k3/8/8/8/8/1P2P3/P1PP1PPP/2B1K3 w - - 0 1", 0);
    InitCases(0);
    fianchetto();
    EXPECT_EQ(CoefficientTable[0][PION][Sq("b3")], 8);
    EXPECT_EQ(CoefficientTable[0][FOU][Sq("b2")], 16);
    EXPECT_EQ(CoefficientTable[0][PION][Sq("f4")], 4);
    EXPECT_EQ(CoefficientTable[0][FOU][Sq("a3")], 0);
}

TEST(Lpslade, FormationGroupsAndExclusions) {
    struct Case {
        const char* fen;
        std::vector<const char*> present, absent;
    } cases[] = {
        // Pawns on e4 and d4: both groups are examined.
        {"rnbqkbnr/ppp2ppp/8/3pp3/3PP3/8/PPP2PPP/RNBQKBNR w KQkq - 0 1",
         {"Debut avec e4 pour les blancs", "Debut avec d4 pour les blancs"}, {}},
        // Scheveningen, never with the dragon or the bind.
        {"rnbqkb1r/pp3ppp/3ppn2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 1",
         {"Scheveningen pour les blancs"}, {"dragon", "Maroczy"}},
        {"rnbqk2r/pp2ppbp/3p1np1/8/3NP3/2N1BP2/PPP3PP/R2QKB1R w KQkq - 0 1", {"dragon pour les blancs"},
         {"Scheveningen", "Maroczy"}},
        // A chain on e5 with the d4-d5 pair is not a wedge.
        {"rnbqkbnr/pp3ppp/4p3/2ppP3/3P4/8/PPP2PPP/RNBQKBNR w KQkq - 0 1", {"PK5Chain pour les blancs"}, {"wedge"}},
        // The hanging pawns are recognised before the d4 group.
        {"r2qk2r/pp2bppp/4pn2/8/2PP4/5N2/P4PPP/R1BQKB1R w KQkq - 0 1", {"PPendants pour les blancs"}, {"Isolani"}},
    };
    for (const Case& c : cases) {
        Prepare(c.fen, 0);
        CaptureTrace capture(1);
        lpslade();
        for (const char* line : c.present) EXPECT_NE(TraceCapturee().find(line), std::string::npos) << line;
        for (const char* line : c.absent) EXPECT_EQ(TraceCapturee().find(line), std::string::npos) << line;
    }
    // Entry and exit of every step at the deep trace level.
    Prepare(kStart, 0);
    CaptureTrace capture(10);
    lpslade();
    for (const char* name : {"lpslade in", "InitCases in", "DevCavDame in", "fianchetto out", "lpslade out"})
        EXPECT_NE(TraceCapturee().find(name), std::string::npos) << name;
}

TEST(Lpslade, CentrePlans) {
    // Middlegame, white castled short, black not: the centre is opened for white.
    Prepare("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 0 1", 1);
    PoliticoCentre();
    EXPECT_EQ(ExchangeBias[1], 2);
    EXPECT_EQ(PlanCounters[kOpenRequests][kCentre][0], 1);
    // Open centre, white strong on the king's wing where black's king lives.
    struct Case {
        Niveaux levels;
        int whiteAttack, whiteOpen, blackDefence, blackCentreOpen;
    } cases[] = {
        {{2, 2, {2, 2, 4}, {2, 2, 4}, 0}, 1, 1, 1, 1},
        {{2, 2, {2, 2, 3}, {2, 2, 4}, 0}, 1, 1, 1, 1},
        {{2, 2, {2, 2, 4}, {2, 2, 3}, 0}, 1, 0, 0, 0},
        {{2, 2, {2, 2, 3}, {2, 2, 3}, 0}, 0, 0, 0, 0}, // neither level above 3
    };
    for (const Case& c : cases) {
        Prepare("r1bq1rk1/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQ - 0 1", 1, c.levels);
        CentreOuvert();
        EXPECT_EQ(PlanCounters[kAttackRequests][kKingWing][0], c.whiteAttack);
        EXPECT_EQ(PlanCounters[kOpenRequests][kKingWing][0], c.whiteOpen);
        EXPECT_EQ(PlanCounters[kDefenceRequests][kKingWing][1], c.blackDefence);
        EXPECT_EQ(PlanCounters[kOpenRequests][kCentre][1], c.blackCentreOpen);
    }
    // Closed centre: white's king's-wing attack asks black to attack the centre; a white
    // king on that wing with black's elsewhere stops the white plan.
    Prepare("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 0 1", 1, {2, 2, {2, 2, 3}, {2, 2, 2}, 3});
    CentreFerme();
    EXPECT_EQ(PlanCounters[kAttackRequests][kKingWing][0], 0);
    Prepare("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1", 1, {2, 2, {2, 2, 3}, {2, 2, 2}, 3});
    CentreFerme();
    EXPECT_EQ(PlanCounters[kAttackRequests][kKingWing][0], 1);
    EXPECT_EQ(PlanCounters[kAttackRequests][kCentre][1], 1);
    EXPECT_EQ(PlanCounters[kOpenRequests][kKingWing][0], 0); // pressure not above 2
}

TEST(Lpslade, WholeRecognitionMirrors) {
    const char* fens[] = {
        kStart,
        "rnbqk2r/pp2ppbp/3p1np1/8/3NP3/2N1BP2/PPP3PP/R2QKB1R w KQkq - 0 1",
        "r4rk1/pp3ppp/2p5/3p4/3P4/4P3/PP3PPP/R4RK1 w - - 0 1",
        "r1bqkb1r/pp3ppp/2n1pn2/8/3P4/2NB1N2/PP3PPP/R1BQ1RK1 w kq - 0 1",
        "rnbq1rk1/pp3ppp/4p3/2ppP3/3P4/8/PPP2PPP/RNBQKBNR w KQ - 0 1",
        "2kr3r/pp3ppp/2p1p3/8/3P4/8/PPP2PPP/R4RK1 w - - 0 1",
    };
    const Niveaux levels[] = {{}, {3, 4, {1, 3, 4}, {0, 2, 4}, 0}, {1, 0, {4, 1, 0}, {3, 0, 1}, 3}};
    for (const char* fen : fens)
        for (const Niveaux& n : levels)
            for (int phase : {0, 1}) {
                Prepare(fen, phase, n);
                lpslade();
                const Tables white = Releve();
                Prepare(MiroirCouleurs(fen), phase, n, true);
                lpslade();
                EXPECT_TRUE(EstMiroir(white, Releve())) << fen << " phase " << phase;
            }
}

} // namespace
