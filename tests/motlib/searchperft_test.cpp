// Perft counts its last ply without making the moves: the count must be what
// making every move of the stages finds, over positions from random games.
#include "tests/motlib/searchaide.h"

#include <set>
#include <utility>
#include <vector>

namespace {

using namespace motlibtest;

// The moves perft's stages give at ply 0, in check or not, each once.
std::vector<SearchMove> perftStageMoves(int32_t side) {
    const int si = SearchSideIndex(side);
    const uint32_t checkers = AttackMap[si ^ 1][PieceList[si][0]];
    std::vector<std::pair<SearchStage, int32_t>> stages;
    if (!checkers) {
        stages = {{SearchStage::Recapture, CurrentLineTo[0]}, {SearchStage::Capture, 0}, {SearchStage::Quiet, 0}};
    } else if (checkers & (checkers - 1)) {
        stages = {{SearchStage::KingStep, 0}};
    } else {
        const int32_t checker = PieceList[si ^ 1][__builtin_ctz(checkers)] * 2;
        stages = {{SearchStage::Recapture, checker},
                  {SearchStage::EnPassant, 0},
                  {SearchStage::Interposition, checker},
                  {SearchStage::KingStep, 0}};
    }
    std::vector<SearchMove> moves;
    std::set<std::pair<int, int>> seen;
    SearchMove m;
    for (const auto& [stage, target2] : stages) {
        BeginStage(0, stage, side, target2);
        while (NextStageMove(0, side, m))
            if (seen.insert({m.from, m.to}).second) moves.push_back(m);
    }
    return moves;
}

// The leaves a move gives when made, every promotion piece tried.
uint64_t madeCount(int32_t side, const SearchMove& m) {
    uint64_t n = 0;
    int32_t flags = m.flags;
    for (;;) {
        MakeSearchMove(0, side, m.from, m.to, flags);
        const bool illegal = MoverKingAttacked(side);
        flags = UnmakeSearchMove(0, side, m.from, m.to);
        if (illegal) return n;
        ++n;
        if (!(flags & kFlagPromotion) || (flags = NextPromotionFlags(flags)) < 0) return n;
    }
}

TEST(SearchPerft, LastPlyCountAgreesWithMake) {
    const char* fens[] = {
        kKiwipete,
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1",       // en passant uncovers the rank
        "4k3/4r3/8/8/1b6/8/3PR3/4K3 w - - 0 1",    // pinned along a file and a diagonal
        "4r1k1/8/8/b7/8/8/3B4/4K3 w - - 0 1",      // the only interposer is pinned
        "r3k2r/8/8/8/8/8/7b/R3K2R w KQkq - 0 1",   // castling onto an attacked square
        "2b1k3/1P6/K7/8/8/8/8/8 w - - 0 1",        // a pinned pawn promotes taking its pinner
    };
    std::mt19937 rng(11);
    int legal = 0, pinnedAlong = 0, pinnedOff = 0, kingIllegal = 0, castlingIllegal = 0, promotions = 0,
        enPassantIllegal = 0;
    for (const char* fen : fens) {
        SearchPosition(fen);
        for (int ply = 0; ply < 40; ++ply) {
            const int32_t side = SideToMove();
            const SearchPins pins = FindSearchPins(side);
            uint64_t total = 0;
            for (const SearchMove& m : perftStageMoves(side)) {
                const int32_t kind = SearchBoard[m.from / 2] & 15;
                const bool pinned = kind < SK_KING && ((pins.slots >> SquareSlot[m.from / 2]) & 1);
                const uint64_t made = madeCount(side, m);
                total += made;
                if (made == 4) ++promotions;
                if (made) ++legal;
                if (pinned) ++(made ? pinnedAlong : pinnedOff);
                else if (!made && m.flags == kFlagCastling) ++castlingIllegal;
                else if (!made && m.flags == kFlagEnPassant) ++enPassantIllegal;
                else if (!made && kind >= SK_KING) ++kingIllegal;
            }
            ASSERT_EQ(CountLastPly(0, side), total) << fen << " ply " << ply;
            if (!StepRandomGame(rng)) break;
        }
    }
    EXPECT_GT(legal, 0);
    EXPECT_GT(pinnedAlong, 0);
    EXPECT_GT(pinnedOff, 0);
    EXPECT_GT(kingIllegal, 0);
    EXPECT_GT(castlingIllegal, 0);
    EXPECT_GT(promotions, 0);
    EXPECT_GT(enPassantIllegal, 0);
}

}  // namespace
