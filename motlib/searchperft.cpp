#include "motlib/searchperft.h"

#include "motlib/hashkeys.h"
#include "motlib/moteur.h"
#include "motlib/searchboard.h"
#include "motlib/searchmovegen.h"

namespace {

constexpr int32_t kNextPiece[4] = {0x01, 0x40, 0x41, -1};  // queen, rook, bishop, knight

uint64_t perftNode(int ply, int32_t side, int depth);

// Makes, counts and takes back one generated move (every promotion piece).
uint64_t countMove(int ply, int32_t side, int depth, const SearchMove& move) {
    uint64_t n = 0;
    int32_t flags = move.flags;
    for (int piece = 0;; ++piece) {
        const int32_t score = MakeSearchMove(ply, side, move.from, move.to, flags);
        if (MoverKingAttacked(side)) {
            UnmakeSearchMove(ply, side, move.from, move.to);
            return n;
        }
        KeyStack[ply + 1] = KeyPair{HashIndexKey, HashCheckKey};
        PlyScore[ply + 1] = score;
        CurrentLineFrom[ply + 1] = move.from;
        CurrentLineTo[ply + 1] = move.to;
        n += depth <= 1 ? 1 : perftNode(ply + 1, side ^ kSearchSides, depth - 1);
        flags = UnmakeSearchMove(ply, side, move.from, move.to);
        if (!(flags & kFlagPromotion) || kNextPiece[piece] < 0) return n;
        flags = (flags & ~kFlagPieceMask) | kNextPiece[piece];
    }
}

// Runs one stage; moves onto the skipped square were already produced.
uint64_t runStage(int ply, int32_t side, int depth, SearchStage stage, int32_t target2, int32_t skip2) {
    uint64_t n = 0;
    SearchMove m;
    BeginStage(ply, stage, side, target2);
    while (NextStageMove(ply, side, m))
        if (m.to != skip2) n += countMove(ply, side, depth, m);
    return n;
}

uint64_t perftNode(int ply, int32_t side, int depth) {
    const int si = SearchSideIndex(side);
    const uint32_t checkers = static_cast<uint32_t>(AttackMap[si ^ 1][PieceList[si][0]]) & 0xFFFF;
    if (!checkers) {
        const int32_t last = CurrentLineTo[ply];
        return runStage(ply, side, depth, SearchStage::Recapture, last, -1) +
               runStage(ply, side, depth, SearchStage::Capture, 0, last) +
               runStage(ply, side, depth, SearchStage::Quiet, 0, last);
    }
    if (checkers & (checkers - 1)) return runStage(ply, side, depth, SearchStage::KingStep, 0, -1);
    const int32_t checker = PieceList[si ^ 1][__builtin_ctz(checkers)] * 2;
    return runStage(ply, side, depth, SearchStage::Recapture, checker, -1) +
           runStage(ply, side, depth, SearchStage::EnPassant, 0, -1) +
           runStage(ply, side, depth, SearchStage::Interposition, checker, checker) +
           runStage(ply, side, depth, SearchStage::KingStep, 0, checker);
}

}  // namespace

void BuildSearchRoot() {
    CalculeCles();
    BuildSearchBoard();
    // The move before the root, as the en-passant square tells it.
    const int ep = CaseEnPassant;
    const int ahead = Trait == 0 ? 10 : -10;
    PlyMoveFlags[-1] = ep ? kFlagDoubleStep : 0;
    CurrentLineFrom[0] = ep ? (ep + ahead) * 2 : kNoSquare2;
    CurrentLineTo[0] = ep ? (ep - ahead) * 2 : kNoSquare2;
}

uint64_t SearchPerft(int depth) {
    GenereCles();
    BuildSearchRoot();
    if (depth < 1 || depth > 36) return 0;
    return perftNode(0, Trait == 0 ? kSearchWhite : kSearchBlack, depth);
}
