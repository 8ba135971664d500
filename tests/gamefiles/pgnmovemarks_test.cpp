#include "gamefiles/pgnmovemarks.h"

#include <vector>

#include "gamefiles/fengame.h"
#include "gamestate/movetext.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "tests/gamefiles/filesfixture.h"

namespace {

using PgnMoveMarks = FilesTest;

std::vector<Coup> legalMoves(int ply) {
    CalculeEchecs(Trait);
    GenereCoups(ply);
    return {&ListeCoups[BornesCoups[ply]], &ListeCoups[BornesCoups[ply + 1]]};
}

// Every legal move of the position and of each reply: the texts (from the
// whole list and from the moves to the square alone) and the check marks
// must be the engine's.
struct Counts {
    int stepChecks = 0, askedChecks = 0, askedMates = 0, moves = 0;
};

void compareMove(const Coup& move, const std::vector<Coup>& legal, Counts& n) {
    std::string ours, engine;
    WriteMoveTextWithoutCheck(move, legal.data(), static_cast<int>(legal.size()), ours);
    MoveToTextWithoutCheck(move, legal.data(), static_cast<int>(legal.size()), engine);
    EXPECT_EQ(ours, engine);
    CalculeEchecs(Trait);
    GenereCoupsVers(1, move.to, TypePiece(Echiquier[move.from]));
    std::vector<Coup> to(&ListeCoups[BornesCoups[1]], &ListeCoups[BornesCoups[2]]);
    WriteMoveTextWithoutCheck(move, to.data(), static_cast<int>(to.size()), ours);
    EXPECT_EQ(ours, engine) << "from the moves to the square";

    Coup c = move;
    ASSERT_TRUE(JoueCoup(&c));
    bool asked = false;
    const char mark = CheckMarkOfMoveMade(&asked);
    DejoueCoup(&c);
    c = move;
    ASSERT_TRUE(JoueCoup(&c));
    EXPECT_EQ(mark, MarqueEchecJoue()) << engine;
    DejoueCoup(&c);
    ++n.moves;
    n.stepChecks += mark == '+' && !asked;
    n.askedChecks += mark == '+' && asked;
    n.askedMates += mark == '#' && asked;
}

TEST_F(PgnMoveMarks, TextsAndCheckMarksAreTheEngines) {
    const char* positions[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1",
        "4k3/8/8/8/8/1N3N2/8/R3K2R w KQ - 0 1",          // knights and rooks told apart
        "7k/8/8/1Q1Q4/8/1Q6/8/4K3 w - - 0 1",            // by file, by rank, by both
        "r1n1k3/1P6/8/8/8/8/6p1/4K2R w K - 0 1",         // promotions, with captures
        "4k3/8/8/8/8/8/1p6/R1N1K3 b - - 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",             // en passant
        "8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1",             // en passant that bares the king
        "r5k1/8/8/8/8/8/4BPPP/6K1 b - - 0 1",            // a check met by a man between
        "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",             // back-rank mate
        "6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1",             // smothered mate
        "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2",
        "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
        "k7/8/1K6/8/8/8/8/1R6 w - - 0 1",
        "8/8/3Q4/k7/2p5/2N5/1P6/4K3 w - - 0 1",          // a double step met en passant
    };
    Counts n;
    for (const char* fen : positions) {
        SCOPED_TRACE(fen);
        ASSERT_TRUE(ParseFen(fen, 1, 0, false).ok());
        ChargePosition(&game().position);
        const std::vector<Coup> first = legalMoves(1);
        for (const Coup& m1 : first) {
            compareMove(m1, first, n);
            Coup c = m1;
            ASSERT_TRUE(JoueCoup(&c));
            const std::vector<Coup> replies = legalMoves(2);
            for (const Coup& m2 : replies) compareMove(m2, replies, n);
            DejoueCoup(&c);
        }
    }
    // The table reaches each way the mark is found.
    EXPECT_GT(n.stepChecks, 0);
    EXPECT_GT(n.askedChecks, 0);
    EXPECT_GT(n.askedMates, 0);
    EXPECT_GT(n.moves, 1000);
}

} // namespace
