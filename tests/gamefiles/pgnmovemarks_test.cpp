/*
 * Compares the PGN writer's move texts and check marks with the engine's, for the legal moves of a
 * table of positions and for the replies to them. The work happens on the engine's global board
 * and move list, so a move made must be taken back before the next one is tried.
 */
#include "gamefiles/pgnmovemarks.h"

#include <vector>

#include "gamefiles/fengame.h"
#include "gamestate/movetext.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/movepositions.h"

namespace {

using PgnMoveMarks = FilesTest;

// Checks are computed before the moves are generated. The moves of a ply lie between two
// neighbouring bounds, and they are copied out because compareMove generates into ply 1 again.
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
    // Telling apart two pieces that share a target takes only the moves of that piece type to that
    // square, so this short list must give the same text.
    GenereCoupsVers(1, move.to, TypePiece(Echiquier[move.from]));
    std::vector<Coup> to(&ListeCoups[BornesCoups[1]], &ListeCoups[BornesCoups[2]]);
    WriteMoveTextWithoutCheck(move, to.data(), static_cast<int>(to.size()), ours);
    EXPECT_EQ(ours, engine) << "from the moves to the square";

    Coup c = move;
    ASSERT_TRUE(JoueCoup(&c));
    bool asked = false;
    const char mark = CheckMarkOfMoveMade(&asked);
    DejoueCoup(&c);
    // The move is made a second time so that the engine's mark is taken from a freshly made move,
    // not from what the first check left behind.
    c = move;
    ASSERT_TRUE(JoueCoup(&c));
    EXPECT_EQ(mark, MarqueEchecJoue()) << engine;
    DejoueCoup(&c);
    ++n.moves;
    // asked separates the ways a mark was found. Moves without a mark add to the total alone.
    n.stepChecks += mark == '+' && !asked;
    n.askedChecks += mark == '+' && asked;
    n.askedMates += mark == '#' && asked;
}

TEST_F(PgnMoveMarks, TextsAndCheckMarksAreTheEngines) {
    Counts n;
    for (const char* fen : kMovePositions) {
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
    // Guards against a loop that compared next to nothing and passed.
    EXPECT_GT(n.moves, 1000);
}

} // namespace
