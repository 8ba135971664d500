// Named formations: each recognised from a small position with its trace line,
// a handful of its writes, and the same writes mirrored for a black side.
#include "aideformations.h"
#include "motlib/lpslade.h"
#include "motlib/sideview.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

// One expected write: 'c' coefficient row (kind 0 the mixed row), 'w' square weights,
// 'n' no-pawn file value, 'p' file plan value, 'o' file plan offset.
struct Write {
    // Selects the table in Got, and with it which other fields count. 'c' uses side, kind and
    // square, 'w' ignores kind, 'n' takes the side and only the file letter, and 'p' and 'o' take
    // the file letter alone. Ignored fields are filled with 0.
    char table;
    int side;
    int kind;
    // A square such as "c5", or a bare file letter such as "f" for the three file tables. A bare
    // letter must not be paired with 'c' or 'w', whose lookup passes the whole string to Sq.
    const char* where;
    // The change the routine makes, not the absolute table content, because Got reads a difference
    // of two snapshots. An expected 0 is therefore a real check: the routine must leave no net
    // change there, as on f4 in Generale4.
    int v;
};

struct Formation {
    // Labels failures and, with blanks turned into underscores, becomes part of the test name, so
    // it has to be unique among the cases.
    const char* name;
    const char* fen;
    // Called directly by the write test, while the recognition test reaches the formation through
    // lpslade. It takes no argument, so the side to treat has to be set up in global state
    // beforehand.
    void (*routine)();
    // Must contain "blancs", since the recognition test swaps that word to get the black side's
    // line. The trailing blank and newline are part of the match.
    const char* line;
    std::vector<Write> writes;
};

int Got(const Tables& d, const Write& w) {
    // Worked out for each entry, though only the file tables use it. The first letter is enough:
    // "f" and "f5" both give file 5, counted from 0, before FileBitOf turns it into the table
    // index.
    const int file = FileBitOf(w.where[0] - 'a');
    switch (w.table) {
    // The square is looked up inside the case, so entries with a bare file letter never get as far
    // as Sq.
    case 'c': return d.ct[w.side][w.kind][Sq(w.where)];
    case 'w': return d.weights[w.side][Sq(w.where)];
    case 'n': return d.noPawn[w.side][file];
    // File plan values and offsets have no side index: both colours share one entry per file,
    // which is why the side in a 'p' or 'o' write has no effect.
    case 'p': return d.filePlan[file];
    // A mistyped tag also ends up here and is compared with a file offset instead of being
    // reported.
    default: return d.fileOffset[file];
    }
}

// First index of the coefficient, weight and no-pawn tables; the same 0 and 1 are the side values
// passed to WritesOf.
constexpr int W = 0, Bk = 1;

const std::vector<Formation>& Cases() {
    // Built on the first call and kept, so the returned reference stays valid. Sums in the values
    // keep separate contributions visible: the isolani rook on c1 expects 4 - 36 = -32, the wedge
    // king on h1 4 + 9 = 13. "stonewall Dame" and "DebutColle" share one position, so its trace
    // has to hold both lines, and a new case need not have a position of its own.
    static const std::vector<Formation> cases = {
        {"Generale4", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1", Generale4,
         "Debut avec e4 pour les blancs \n",
         {{'c', W, PION, "e4", 12}, {'c', W, PION, "d4", 12}, {'c', W, PION, "d3", 4}, {'c', W, PION, "f4", 0}}},
        {"stonewall Roi", "rnbqkbnr/pppp1ppp/8/4p3/2P1P3/3P4/PP3PPP/RNBQKBNR w KQkq - 0 1", stonewallRoi,
         "stonewall Roi pour les blancs \n",
         {{'c', W, 0, "d5", 1}, {'c', W, CAVALIER, "d5", 4}, {'c', Bk, CAVALIER, "d4", -8}, {'c', W, PION, "c3", 12},
          {'c', W, PION, "f3", -4}, {'c', W, PION, "f5", -8}, {'p', 0, 0, "f", 8}}},
        {"Scheveningen", "rnbqkb1r/pp3ppp/3ppn2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 1", Scheveningen,
         "Scheveningen pour les blancs \n",
         {{'c', Bk, PION, "c6", -8}, {'c', W, 0, "d5", 3}, {'c', Bk, PION, "d5", -4}, {'c', Bk, PION, "b5", -8},
          {'c', W, ROI, "h1", 8}, {'c', W, CAVALIER, "f3", -8}, {'c', W, PION, "f4", 0}}},
        {"dragon", "rnbqk2r/pp2ppbp/3p1np1/8/3NP3/2N1BP2/PPP3PP/R2QKB1R w KQkq - 0 1", dragon,
         "dragon pour les blancs \n",
         {{'c', Bk, PION, "e6", 12}, {'c', Bk, TOUR, "c8", -8}, {'c', W, FOU, "e3", 8}, {'c', W, DAME, "d2", 8},
          {'c', W, PION, "e5", -8}, {'c', W, PION, "c4", 0}, {'c', W, PION, "g4", 0}}},
        {"MaroczyBind", "r1bqk2r/pp2ppbp/2np1np1/8/2PNP3/2N5/PP2BPPP/R1BQK2R w KQkq - 0 1", MaroczyBind,
         "Maroczy pour les blancs \n",
         {{'c', W, CAVALIER, "c2", 8}, {'c', Bk, PION, "e6", 12}, {'c', Bk, PION, "b5", -12}, {'n', W, 0, "e", 8},
          {'c', W, CAVALIER, "f3", -8}, {'c', W, TOUR, "d1", 8}, {'c', W, 0, "c5", 2}}},
        {"Boleslavsky", "rnbqkb1r/pp3ppp/3p1n2/4p3/4P3/2N2N2/PPP2PPP/R1BQKB1R w KQkq - 0 1", Boleslavsky,
         "Boleslavsky pour les blancs \n",
         {{'c', W, PION, "d5", -12}, {'c', Bk, PION, "d6", 12}, {'c', Bk, CAVALIER, "d4", -12 - 9}, // the enemy keeps its knights
          {'c', W, PION, "a4", 4}, {'c', Bk, PION, "b5", -8}, {'c', W, PION, "f4", 4}}},
        {"Generald4", "rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 1", Generald4,
         "Debut avec d4 pour les blancs \n",
         {{'c', W, PION, "c5", -8}, {'c', W, PION, "c4", 12}, {'c', Bk, PION, "c7", 8}, {'c', W, PION, "d4", 4},
          {'c', W, CAVALIER, "d2", 8}, {'c', W, FOU, "d2", -12}, {'c', W, PION, "e3", 0}}},
        {"isolani", "r1bqkb1r/pp3ppp/2n1pn2/8/3P4/2NB1N2/PP3PPP/R1BQK2R w KQkq - 0 1", isolani,
         "Isolani pour les blancs \n",
         // Four exchange and four keep requests on the rooks shift both king rows by 36; the side keeping
         // its bishop and queen takes 18 back.
         {{'c', W, PION, "d5", 8}, {'c', W, TOUR, "c1", 4 - 36}, {'c', Bk, TOUR, "h8", -36}, {'c', W, ROI, "a1", 36 - 18},
          {'c', Bk, ROI, "a8", 36}, {'c', Bk, CAVALIER, "d5", -12}, {'c', W, 0, "d4", 2}}},
        {"AttaqueDeMinorite", "r4rk1/pp3ppp/2p5/3p4/3P4/4P3/PP3PPP/R4RK1 w - - 0 1", AttaqueDeMinorite,
         "Attaque de minorite pour les blancs \n",
         {{'c', W, TOUR, "b1", 8}, {'c', Bk, TOUR, "e8", -8}, {'w', W, 0, "c6", 1}, {'c', W, PION, "b3", -8},
          {'c', W, PION, "b5", 8}, {'c', Bk, PION, "a5", -12}, {'c', Bk, PION, "a4", -12}}},
        {"stonewall Dame", "rnbqkbnr/ppp2ppp/4p3/3p4/3P1P2/2P1P3/PP4PP/RNBQKBNR w KQkq - 0 1", stonewallDame,
         "stonewall Dame pour les blancs \n",
         {{'c', W, CAVALIER, "e5", 4}, {'c', Bk, CAVALIER, "e4", -8}, {'c', W, PION, "f3", 12}, {'p', 0, 0, "c", 8},
          {'c', W, PION, "c3", -4}, {'c', W, PION, "c5", -8}}},
        {"DebutColle", "rnbqkbnr/ppp2ppp/4p3/3p4/3P1P2/2P1P3/PP4PP/RNBQKBNR w KQkq - 0 1", DebutColle,
         "Debut colle pour les blancs \n",
         {{'c', W, CAVALIER, "b3", -12}, {'c', W, PION, "e3", -4}, {'c', W, PION, "e5", 12}, {'o', 0, 0, "e", 4},
          {'c', W, CAVALIER, "e4", 0}, {'c', W, TOUR, "e1", 12}, {'c', W, DAME, "e2", 0}, {'c', W, DAME, "b5", -8}}},
        {"slaveFormation", "rnbqkbnr/pp3ppp/2p1p3/8/3P4/4P3/PP3PPP/RNBQKBNR w KQkq - 0 1", slaveFormation,
         "slaveFormation pour les blancs \n",
         {{'c', W, PION, "e2", -4}, {'c', W, CAVALIER, "e5", 4}, {'c', W, 0, "c5", 1}, {'c', W, TOUR, "d1", 8},
          {'c', Bk, TOUR, "d8", -8}, {'c', Bk, PION, "e6", 0}}},
        {"caroFormation", "rnbqkbnr/pp3ppp/2p1p3/8/3P4/8/PPP2PPP/RNBQKBNR w KQkq - 0 1", caroFormation,
         "caroFormation pour les blancs \n",
         {{'c', W, PION, "c2", -4}, {'c', W, PION, "e5", 12}, {'w', W, 0, "e5", 1}, {'c', W, CAVALIER, "c5", 4},
          {'c', W, TOUR, "e1", 4}, {'c', W, 0, "d5", 0}}},
        {"Panov", "rnbqkbnr/pp3ppp/4p3/2Pp4/3P4/8/PP3PPP/RNBQKBNR w KQkq - 0 1", Panov, "Panov pour les blancs \n",
         {{'c', W, 0, "e5", 2}, {'w', Bk, 0, "d4", 2}, {'c', W, PION, "b4", 4}, {'c', Bk, PION, "e6", 4},
          {'c', Bk, PION, "b6", -4}}},
        {"generaleBenoni", "rnbqkb1r/pp3ppp/3p1n2/2pP4/4P3/2N5/PP3PPP/R1BQKBNR w KQkq - 0 1", generaleBenoni,
         "generaleBenoni pour les blancs \n",
         {{'c', Bk, PION, "b6", 8}, {'c', Bk, CAVALIER, "b6", 12}, {'c', Bk, PION, "a6", -4}, {'c', W, PION, "e5", 8},
          {'w', Bk, 0, "e4", 2}, {'w', W, 0, "d6", 1}}},
        {"PQ5Chain", "rnbqkb1r/ppp2ppp/3p1n2/3Pp3/4P3/8/PPP2PPP/RNBQKBNR w KQkq - 0 1", PQ5Chain,
         "PQ5Chain pour les blancs \n",
         {{'n', W, 0, "c", 8}, {'c', W, PION, "c5", 8}, {'c', W, PION, "b4", 0}, {'c', W, CAVALIER, "e4", 12},
          {'c', Bk, CAVALIER, "g7", -8}, {'c', Bk, PION, "g6", -8}}},
        {"PK5Chain", "rnbqkbnr/pp3ppp/4p3/2ppP3/3P4/8/PPP2PPP/RNBQKBNR w KQkq - 0 1", PK5Chain,
         "PK5Chain pour les blancs \n",
         {{'w', Bk, 0, "c5", 1}, {'n', Bk, 0, "c", -8}, {'p', 0, 0, "f", 8}, {'c', W, PION, "f5", 8},
          {'c', W, CAVALIER, "d4", 4}, {'c', Bk, PION, "c6", 8}, {'c', Bk, CAVALIER, "f8", 0}}},
        {"wedge", "rnbqkbnr/ppp2ppp/4p3/4P3/8/8/PPP2PPP/RNBQKBNR w KQkq - 0 1", wedge, "wedge pour les blancs \n",
         {{'c', W, 0, "d4", 1}, {'c', W, CAVALIER, "d4", 4}, {'c', Bk, TOUR, "f8", -4}, {'c', W, PION, "f4", 8},
          {'c', W, ROI, "h1", 4 + 9}, {'c', Bk, CAVALIER, "f8", 0}}}, // and the bishop exchange
        {"PPendants", "r2qk2r/pp2bppp/4pn2/3P4/2P5/5N2/P4PPP/R1BQKB1R w KQkq - 0 1", PPendants,
         "PPendants pour les blancs \n",
         {{'c', Bk, PION, "c6", -8}, {'c', Bk, TOUR, "d8", -4}, {'c', W, 0, "c5", 2}, {'c', W, PION, "c5", 12},
          {'c', Bk, CAVALIER, "d6", -8}, {'c', Bk, FOU, "c5", -4}, {'c', W, PION, "d5", 0}}},
    };
    return cases;
}

// The routine's writes from a fresh analysis of the position, plan requests made beforehand.
Tables WritesOf(const std::string& fen, int side, void (*routine)(), int phase) {
    PositionVide(fen);
    Initmfpos();
    // Has to follow the analysis, which sets the phase itself; set earlier, the forced value would
    // be lost.
    GamePhase = phase;
    // The flag here and the side given to InitCases must name the same colour, because the routine
    // learns its side only from the state prepared before the call.
    PoseNiveaux({}, side == 1);
    InitCases(side);
    PlansDejaDemandes();
    // Taken after all the preparation, so that whatever the analysis and the plan requests wrote
    // is in both snapshots and cancels out. Moved further up, the expected values would also
    // include those writes.
    const Tables before = Releve();
    routine();
    return Ecart(before, Releve());
}

// Runs the whole lpslade pass, with the phase left as the analysis finds it, unlike WritesOf,
// which forces one and calls a single routine.
std::string LpsladeTrace(const std::string& fen, bool mirrored) {
    PositionVide(fen);
    Initmfpos();
    PoseNiveaux({}, mirrored);
    // Must exist before lpslade runs, or its lines would be missed. The returned string is built
    // before this object is destroyed at the end of the function.
    CaptureTrace capture(1);
    lpslade();
    return TraceCapturee();
}

class Formations : public ::testing::TestWithParam<Formation> {};

// Looks for the line anywhere in the trace, so other formations may be reported for the same
// position without failing the case.
TEST_P(Formations, RecognisedForEitherColour) {
    const Formation& f = GetParam();
    EXPECT_NE(LpsladeTrace(f.fen, false).find(f.line), std::string::npos) << f.name;
    std::string black = f.line;
    // The 6 is the length of "blancs", so "dragon pour les blancs" becomes "dragon pour les
    // noirs". If the word were missing, find would return npos and replace would throw, failing
    // the test.
    black.replace(black.find("blancs"), 6, "noirs");
    // The mirrored position and the true flag go together, as do the plain position and false
    // above.
    EXPECT_NE(LpsladeTrace(MiroirCouleurs(f.fen), true).find(black), std::string::npos) << f.name;
}

TEST_P(Formations, WritesAndTheirMirror) {
    const Formation& f = GetParam();
    // Kept for both the listed writes and the mirror comparison, so the black run is measured
    // against the same result.
    const Tables white = WritesOf(f.fen, 0, f.routine, 0);
    for (const Write& w : f.writes)
        EXPECT_EQ(Got(white, w), w.v) << f.name << " " << w.table << w.side << "/" << w.kind << " " << w.where;
    // Receives the two complete differences rather than the listed squares, so the short list of
    // writes above does not limit what is compared. Side and position are both switched, with the
    // phase kept at 0.
    EXPECT_TRUE(EstMiroir(white, WritesOf(MiroirCouleurs(f.fen), 1, f.routine, 0))) << f.name;
}

INSTANTIATE_TEST_SUITE_P(All, Formations, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Formation>& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "stonewall Roi" becomes "stonewall_Roi". Only
                             // blanks are handled; a case name with a hyphen, for example, would
                             // need its own replacement.
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

} // namespace
