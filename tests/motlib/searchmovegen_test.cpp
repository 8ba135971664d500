// The staged generators: perft through them equals the host's perft, the
// order inside the stages, stored-move validation against what the stages
// generate, and the check tests before make.
#include "bench/fenrecord.h"
#include "motlib/searchperft.h"
#include "tests/motlib/searchaide.h"

#include <map>
#include <set>
#include <utility>

namespace {

using namespace motlibtest;

struct PerftCase {
    const char* fen;
    int depth;
};

// The position is loaded again before the second count, so both walks start from the same fresh
// board whatever the first one left behind.
TEST(SearchGenerators, PerftEqualsHostPerft) {
    const PerftCase cases[] = {
        {kStart, 4},
        {kKiwipete, 3},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3},
        {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 4},
        {"3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 5},
        {"8/P1k5/K7/8/8/8/8/8 w - - 0 1", 5},
        {"r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 3},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 4},
    };
    for (const PerftCase& c : cases) {
        SCOPED_TRACE(c.fen);
        Position(c.fen);
        const uint64_t host = pmbench::Perft(c.depth, 0);
        Position(c.fen);
        EXPECT_EQ(SearchPerft(c.depth), host);
    }
}

// Drains one stage at ply 0 and returns plain board squares, halving the doubled squares that
// SearchMove holds; target2 is passed on still doubled, so callers write Sq("d5") * 2. The size is
// tested before NextStageMove, so no move beyond the limit is drawn. Slots such as CaptureClass[0]
// keep what the stage last wrote, and the tests read them afterwards.
std::vector<std::pair<int, int>> stageMoves(SearchStage stage, int32_t target2 = kNoSquare2, int limit = 100) {
    std::vector<std::pair<int, int>> moves;
    SearchMove m;
    BeginStage(0, stage, SideToMove(), target2);
    while ((int)moves.size() < limit && NextStageMove(0, SideToMove(), m)) moves.emplace_back(m.from / 2, m.to / 2);
    return moves;
}

std::pair<int, int> mv(const char* from, const char* to) { return {Sq(from), Sq(to)}; }

TEST(SearchGenerators, OrderInsideStages) {
    SearchPosition(kStart);
    // Only the first eight moves have a fixed order here; the next check counts the full list, 16
    // pawn moves and 4 knight moves.
    EXPECT_EQ(stageMoves(SearchStage::Quiet, kNoSquare2, 8),
              (std::vector<std::pair<int, int>>{mv("d2", "d4"), mv("e2", "e4"), mv("d2", "d3"), mv("e2", "e3"),
                                                mv("c2", "c3"), mv("b1", "c3"), mv("f2", "f3"), mv("g1", "f3")}));
    EXPECT_EQ(stageMoves(SearchStage::Quiet).size(), 20u);

    // Attackers of a victim, highest slot first: pawn, knight, queen.
    SearchPosition("4k3/8/8/3q4/4P3/2N5/8/3QK3 w - - 0 1");
    EXPECT_EQ(stageMoves(SearchStage::Capture),
              (std::vector<std::pair<int, int>>{mv("e4", "d5"), mv("c3", "d5"), mv("d1", "d5")}));
    // Read after the stage has run dry, this is the class left by the queen captures; the
    // en-passant case below leaves 1.
    EXPECT_EQ(CaptureClass[0], 9);
    // Recapture is limited to the target square, so it gives the same three captures of the queen,
    // and none when the target holds a man of the side to move.
    EXPECT_EQ(stageMoves(SearchStage::Recapture, Sq("d5") * 2).size(), 3u);
    EXPECT_TRUE(stageMoves(SearchStage::Recapture, Sq("e1") * 2).empty());  // own man

    // Both en-passant captures, the left one first, at the end of the captures.
    SearchPosition("4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1");
    EXPECT_EQ(stageMoves(SearchStage::Capture),
              (std::vector<std::pair<int, int>>{mv("c5", "d6"), mv("e5", "d6")}));
    EXPECT_EQ(CaptureClass[0], 1);

    // Pushes to the last rank in file order, blocked ones left out; made, a queen.
    SearchPosition("n3k3/P5PP/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(stageMoves(SearchStage::PromotionPush),
              (std::vector<std::pair<int, int>>{mv("g7", "g8"), mv("h7", "h8")}));
    // The push goes in with no flags and MakeSearchMove reports the promotion through the
    // reference, so a caller must read flags again after the make.
    int32_t flags = 0;
    MakeSearchMove(0, kSearchWhite, Sq("h7") * 2, Sq("h8") * 2, flags);
    EXPECT_EQ(SearchBoard[Sq("h8")], kSearchWhite + SK_QUEEN);
    EXPECT_EQ(flags, kFlagPromotion);

    // The quiet stage offers a king step onto an attacked square; make shows it illegal.
    SearchPosition("4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
    const auto quiet = stageMoves(SearchStage::Quiet);
    // An assert, not an expect: the lines below make this move on the board, which has meaning
    // only if the stage really offered it.
    ASSERT_NE(std::find(quiet.begin(), quiet.end(), mv("e1", "d1")), quiet.end());
    flags = 0;
    MakeSearchMove(0, kSearchWhite, Sq("e1") * 2, Sq("d1") * 2, flags);
    EXPECT_TRUE(MoverKingAttacked(kSearchWhite));

    // Evasions: interpositions between king and checker; king steps that the
    // map shows safe, f1 too (behind the king on the checking line, refused after make).
    SearchPosition("4k3/8/8/8/8/8/1N5P/r3K3 w - - 0 1");
    // Between a1 and e1 lie b1, c1 and d1; of these the b2 knight reaches only d1, and the h2 pawn
    // reaches none.
    EXPECT_EQ(stageMoves(SearchStage::Interposition, Sq("a1") * 2),
              (std::vector<std::pair<int, int>>{mv("b2", "d1")}));
    // Of the king's five neighbouring squares only d1 is missing, since it lies on the rook's line
    // in front of the king.
    EXPECT_EQ(stageMoves(SearchStage::KingStep),
              (std::vector<std::pair<int, int>>{mv("e1", "f1"), mv("e1", "e2"), mv("e1", "d2"), mv("e1", "f2")}));
}

// The pseudo-legal moves the full-width stages give, with their flags.
std::map<std::pair<int, int>, int32_t> generatedSet(bool inCheck) {
    // Keyed by plain squares, one entry for each from-to pair, so a later move with the same
    // squares would replace the flags. Castling is dropped in check because ValidateSearchMove
    // refuses it there, and the two must be comparable.
    std::map<std::pair<int, int>, int32_t> set;
    SearchMove m;
    for (SearchStage stage : {SearchStage::Capture, SearchStage::Quiet}) {
        BeginStage(0, stage, SideToMove());
        while (NextStageMove(0, SideToMove(), m))
            if (!(inCheck && m.flags == kFlagCastling)) set[{m.from / 2, m.to / 2}] = m.flags;
    }
    return set;
}

// Positions along random games from a few starts.
template <typename Visit>
void randomPositions(int games, Visit visit) {
    const char* fens[] = {kStart, kKiwipete, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                          "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"};
    // The seed is fixed, so each run replays the same games. The visitor gets this same generator:
    // a visitor that draws numbers changes the moves picked afterwards, and so the positions it
    // will meet.
    std::mt19937 rng(5);
    for (const char* fen : fens)
        for (int g = 0; g < games; ++g) {
            Position(fen);
            GenereCles();
            for (int ply = 0; ply < 40; ++ply) {
                // Tested before the visit, so a visitor is never called on a position without a
                // legal move.
                if (CoupsLegaux().empty()) break;
                // JoueCoup plays on the host's side, so the search's own tables are built anew for
                // each position before the visitor reads them.
                BuildSearchRoot();
                visit(rng);
                Coup c = PickMove(rng);
                JoueCoup(&c);
            }
        }
}

// Compares the validator with the stages in both directions: a candidate in the generated set must
// be accepted with the same flags, any other must be refused. The candidates are moves from
// earlier positions, the present moves and random square pairs. Legality plays no part, as both
// sides work with pseudo-legal moves.
TEST(SearchGenerators, ValidationAgreesWithTheStages) {
    std::vector<std::pair<int, int>> others;  // moves met in other positions
    int checked = 0, valid = 0;
    randomPositions(3, [&](std::mt19937& rng) {
        // The king is in slot 0 of its side's piece list; a nonzero entry for its square in the
        // other side's attack map means check.
        const bool inCheck = AttackMap[SearchSideIndex(SideToMove()) ^ 1][PieceList[SearchSideIndex(SideToMove())][0]] != 0;
        const auto set = generatedSet(inCheck);
        // The last 300 moves met earlier, or all of them while there are fewer; the min keeps the
        // start iterator from falling before begin().
        std::vector<std::pair<int, int>> candidates(others.end() - std::min<size_t>(others.size(), 300), others.end());
        for (const auto& [move, flags] : set) candidates.push_back(move);
        // The range is 21 to 98, a1 to h8, and takes in the border entries between ranks, such as
        // 29 and 30.
        for (int k = 0; k < 100; ++k) candidates.emplace_back(21 + rng() % 78, 21 + rng() % 78);
        for (const auto& [from, to] : candidates) {
            // Starts at a value no generated move carries, so flags left unwritten for an accepted
            // move would fail the comparison below.
            int32_t flags = -1;
            const int r = ValidateSearchMove(0, SideToMove(), from * 2, to * 2, inCheck, flags);
            const auto it = set.find({from, to});
            ++checked;
            if (it == set.end()) {
                EXPECT_EQ(r, kMoveInvalid) << from << "-" << to;
                continue;
            }
            ++valid;
            EXPECT_NE(r, kMoveInvalid) << from << "-" << to;
            // The promotion bit is masked on the validator's side only: the stages are expected to
            // give these moves without it.
            EXPECT_EQ(flags & ~kFlagPromotion, it->second) << from << "-" << to;
        }
        // Added only after the checks, so the stored moves tried in a position come from earlier
        // ones.
        for (const auto& [move, flags] : set) others.push_back(move);
    });
    // Floors on the counts, so that the test cannot pass by having compared next to nothing.
    EXPECT_GT(valid, 1000);
    EXPECT_GT(checked, 10000);
}

// Squares are given by name and expected is the return value of ValidateSearchMove, called with
// inCheck false for each row.
struct StoredCase {
    const char* fen;
    const char* from;
    const char* to;
    int expected;
};

TEST(SearchGenerators, StoredMovesThatNoLongerFit) {
    const StoredCase cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "g2", kMoveInvalid},     // two files sideways
        {"4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1", "e2", "e4", kMoveInvalid},  // onto a man
        {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "e4", "e2", kMoveInvalid},    // backwards
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e3", kMoveInvalid},      // king two ranks
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e4", kMoveQuiet},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "e1", "g1", kMoveInvalid},  // rook has moved
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "e1", "c1", kMoveQuiet},
        {"r3k2r/8/8/8/8/8/8/R2bK2R w KQkq - 0 1", "e1", "c1", kMoveInvalid},  // path blocked
        {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "e1", "g1", kMoveInvalid},  // passes f1 attacked
        {"r3k2r/8/8/8/8/8/P7/R3K2R w KQkq - 0 1", "a1", "a8", kMoveInvalid},   // path blocked
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "d4", "d5", kMoveInvalid},           // mover gone
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e8", "d8", kMoveInvalid},           // not the side's man
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a8", kMoveQuiet},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.from + "-" + c.to);
        SearchPosition(c.fen);
        int32_t flags = 0;
        EXPECT_EQ(ValidateSearchMove(0, SideToMove(), Sq(c.from) * 2, Sq(c.to) * 2, false, flags), c.expected);
    }
    SearchPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    int32_t flags = 0;
    EXPECT_EQ(ValidateSearchMove(0, kSearchWhite, Sq("e1") * 2, Sq("g1") * 2, false, flags), kMoveQuiet);
    EXPECT_EQ(flags, kFlagCastling);
    // Same board, same move, only inCheck differs: the validator takes the caller's word for the
    // check and does not work it out from the position. A caller passing a stale value would get
    // castling wrong.
    EXPECT_EQ(ValidateSearchMove(0, kSearchWhite, Sq("e1") * 2, Sq("g1") * 2, true, flags), kMoveInvalid);
    EXPECT_EQ(ValidateSearchMove(0, kSearchWhite, kNoSquare2, kNoSquare2, false, flags), kMoveInvalid);
}

// Made on the board, does the move leave the other side in check?
bool checksAfterMake(int32_t side, const SearchMove& m, bool* legal) {
    // A copy, since MakeSearchMove may write to the flags it is given. The board is restored
    // before returning, so callers can go on drawing from a stage or test the same move again. The
    // result is also computed for an illegal move, so it counts only when *legal is true.
    int32_t flags = m.flags;
    MakeSearchMove(0, side, m.from, m.to, flags);
    *legal = !MoverKingAttacked(side);
    const bool check = GivesCheckTest(side);
    UnmakeSearchMove(0, side, m.from, m.to);
    return check;
}

// First every move of the two checking stages is made on the board, then every full-width move is
// made and compared with what GivesCheckMove says. The second half also shows that the stages miss
// no legal checking move without flags.
TEST(SearchGenerators, CheckTestsBeforeMakeAgreeWithTheBoard) {
    int checks = 0, discovered = 0;
    randomPositions(4, [&](std::mt19937&) {
        const int32_t side = SideToMove();
        const bool inCheck = AttackMap[SearchSideIndex(side) ^ 1][PieceList[SearchSideIndex(side)][0]] != 0;
        if (inCheck) return;
        // Holds doubled squares as they stand in SearchMove, unlike generatedSet, whose keys are
        // plain; the lookup below therefore uses g.from and g.to, not the map key.
        std::set<std::pair<int, int>> staged;
        SearchMove m;
        for (SearchStage stage : {SearchStage::CheckingMoves, SearchStage::DiscoveredCheck}) {
            BeginStage(0, stage, side);
            while (NextStageMove(0, side, m)) {
                staged.insert({m.from, m.to});
                bool legal = false;
                const bool check = checksAfterMake(side, m, &legal);
                // Only this stage promises that each legal move gives check; moves of the
                // DiscoveredCheck stage are collected without that demand.
                if (stage == SearchStage::CheckingMoves) {
                    EXPECT_TRUE(check || !legal) << m.from / 2 << "-" << m.to / 2;
                }
            }
        }
        for (const auto& [move, flags] : generatedSet(false)) {
            const SearchMove g{move.first * 2, move.second * 2, flags};
            // The low four bits give the kind without the colour. Squares above 90 are the eighth
            // rank (91 to 98) and those below 30 the first (21 to 28), so h7-h8, 88 to 98, counts
            // as a promotion.
            const bool promotion = (SearchBoard[move.first] & 15) == SK_PAWN && (move.second > 90 || move.second < 30);
            if (flags == kFlagCastling || flags == kFlagEnPassant || promotion) continue;
            bool legal = false;
            // The move is already taken back when this returns, so GivesCheckMove below sees the
            // board as it was before the move.
            const bool check = checksAfterMake(side, g, &legal);
            if (!legal) continue;
            // Cleared for each move, so that a 10 found afterwards was written by this call of
            // GivesCheckMove and is not left over from an earlier one.
            CaptureClass[0] = 0;
            EXPECT_EQ(GivesCheckMove(0, side, g.from, g.to, flags), check) << move.first << "-" << move.second;
            if (check) ++checks;
            if (check && CaptureClass[0] == 10) ++discovered;
            if (check && flags == 0) {
                EXPECT_TRUE(staged.count({g.from, g.to})) << move.first << "-" << move.second;
            }
        }
    });
    EXPECT_GT(checks, 50);
    EXPECT_GT(discovered, 0);
}

// Making a capture sets the victim's list entry to square 0 and leaves that square unattacked in
// both maps. A generator walking the piece list thus finds no attacker for the dead man's slot.
TEST(SearchGenerators, NoMoveReachesACapturedMansSquare) {
    SearchPosition("4k3/8/8/3n4/8/4N3/8/4K3 w - - 0 1");
    int32_t flags = 0;
    MakeSearchMove(0, kSearchWhite, Sq("e3") * 2, Sq("d5") * 2, flags);
    const int slot = PlyCapturedSlot[0];
    EXPECT_EQ(PieceList[1][slot], 0);
    EXPECT_EQ(AttackMap[0][0], 0);
    EXPECT_EQ(AttackMap[1][0], 0);
    // White again: captures of black's men never aim at square 0.
    SearchMove m;
    // The knight capture stays on the board and ply 0 still holds its record, so the stage runs at
    // ply 1, with white moving twice in a row.
    BeginStage(1, SearchStage::Capture, kSearchWhite);
    while (NextStageMove(1, kSearchWhite, m)) EXPECT_NE(m.to, 0);
}

}  // namespace
