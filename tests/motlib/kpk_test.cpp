// The king-and-pawn rule cascade against a retrograde bitbase built here.
#include "aidetest.h"
#include "kpkbitbase.h"
#include "motlib/kpk.h"

#include <gtest/gtest.h>

using namespace motlibtest;

namespace {

const KpkBitbase& Bitbase() {
    static const KpkBitbase bitbase;
    return bitbase;
}

TEST(Kpk, RulesAgreeWithTheBitbaseEverywhere) {
    long positions = 0;
    std::vector<std::string> wrong;
    for (int pf = 1; pf <= 4; ++pf)
        for (int pr = 2; pr <= 7; ++pr)
            for (int kf = 1; kf <= 8; ++kf)
                for (int kr = 1; kr <= 8; ++kr)
                    for (int df = 1; df <= 8; ++df)
                        for (int dr = 1; dr <= 8; ++dr)
                            for (int w = 0; w < 2; ++w) {
                                if (!Bitbase().Legal(pf, pr, kf, kr, df, dr, w)) continue;
                                ++positions;
                                bool truth = Bitbase().Won(pf, pr, kf, kr, df, dr, w);
                                bool rules = w ? KpkRules(pf, pr, kf, kr, df, dr) : KpkLookAhead(pf, pr, kf, kr, df, dr);
                                if (rules != truth && wrong.size() < 10)
                                    wrong.push_back(std::to_string(pf) + std::to_string(pr) + " K" + std::to_string(kf) +
                                                    std::to_string(kr) + " k" + std::to_string(df) + std::to_string(dr) +
                                                    (w ? " wtm" : " btm"));
                            }
    EXPECT_GT(positions, 150000);
    EXPECT_TRUE(wrong.empty()) << wrong.front();
}

TEST(Kpk, EvalScoresForTheSideThatMoved) {
    // Pawn e6, kings e1 and a8: the black king is outside the square whoever moves.
    const int pawn = Sq("e6"), king = Sq("e1"), lone = Sq("a8");
    EXPECT_EQ(KpkEval(0, king, lone, pawn, 0), -(500 + 50 * 6)); // white to move: black moved last
    EXPECT_EQ(KpkEval(0, king, lone, pawn, 1), 500 + 50 * 6);
    // Pawn e5 with black to move: the king steps into the square.
    EXPECT_EQ(KpkEval(0, king, lone, Sq("e5"), 1), 0);
    // The colour mirror and the file mirror give the same answers.
    EXPECT_EQ(KpkEval(1, Sq("e8"), Sq("a1"), Sq("e3"), 1), -(500 + 50 * 6));
    EXPECT_EQ(KpkEval(0, Sq("d1"), Sq("h8"), Sq("d6"), 0), -(500 + 50 * 6));
    // A rook pawn with the lone king in front of it is drawn.
    EXPECT_EQ(KpkEval(0, Sq("b1"), Sq("a7"), Sq("a4"), 0), 0);
    // Black to move takes the undefended pawn; stalemate is a draw too.
    EXPECT_EQ(KpkLookAhead(4, 4, 8, 1, 4, 5), 0);
    EXPECT_EQ(KpkLookAhead(1, 7, 2, 6, 1, 8), 0); // a7 pawn, Kb6, ka8: no step
}

} // namespace
