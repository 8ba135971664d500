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

// Runs one stage; moves onto the skipped square were already produced. At
// the last ply (pins given) its moves are counted without being made.
uint64_t runStage(int ply, int32_t side, int depth, SearchStage stage, int32_t target2, int32_t skip2,
                  const SearchPins* pins) {
    uint64_t n = 0;
    SearchMove m;
    BeginStage(ply, stage, side, target2);
    if (pins) {
        while (NextStageMove(ply, side, m))
            if (m.to != skip2) n += CountLastPlyMove(ply, side, m, *pins);
        return n;
    }
    while (NextStageMove(ply, side, m))
        if (m.to != skip2) n += countMove(ply, side, depth, m);
    return n;
}

uint64_t perftNode(int ply, int32_t side, int depth) {
    const int si = SearchSideIndex(side);
    const uint32_t checkers = static_cast<uint32_t>(AttackMap[si ^ 1][PieceList[si][0]]) & 0xFFFF;
    SearchPins last;
    const SearchPins* pins = nullptr;
    if (depth <= 1) last = FindSearchPins(side), pins = &last;
    if (!checkers) {
        const int32_t previous = CurrentLineTo[ply];
        return runStage(ply, side, depth, SearchStage::Recapture, previous, -1, pins) +
               runStage(ply, side, depth, SearchStage::Capture, 0, previous, pins) +
               runStage(ply, side, depth, SearchStage::Quiet, 0, previous, pins);
    }
    if (checkers & (checkers - 1)) return runStage(ply, side, depth, SearchStage::KingStep, 0, -1, pins);
    const int32_t checker = PieceList[si ^ 1][__builtin_ctz(checkers)] * 2;
    return runStage(ply, side, depth, SearchStage::Recapture, checker, -1, pins) +
           runStage(ply, side, depth, SearchStage::EnPassant, 0, -1, pins) +
           runStage(ply, side, depth, SearchStage::Interposition, checker, checker, pins) +
           runStage(ply, side, depth, SearchStage::KingStep, 0, checker, pins);
}

}  // namespace

SearchPins FindSearchPins(int32_t side) {
    SearchPins pins;
    const int si = SearchSideIndex(side);
    const int o = si ^ 1;
    const int king = PieceList[si][0];
    for (uint32_t sliders = KindMask[o].SliderMask; sliders; sliders &= sliders - 1) {
        const int slider = PieceList[o][__builtin_ctz(sliders)];
        const int step = StepTowards(king, slider);
        const bool straight = step == 1 || step == -1 || step == 10 || step == -10;
        if (!step || !(SliderLineClass[SearchBoard[slider]] & (straight ? 1 : 2))) continue;
        // A false line across the board's edge meets an off-board square first.
        int sq = king + step;
        while (SearchBoard[sq] == 0) sq += step;
        if (sq == slider || SearchBoard[sq] < 0 || SearchColour(SearchBoard[sq]) != side) continue;
        int beyond = sq + step;
        while (SearchBoard[beyond] == 0) beyond += step;
        if (beyond != slider) continue;
        pins.slots |= 1u << SquareSlot[sq];
        pins.step[SquareSlot[sq]] = static_cast<int8_t>(step);
    }
    return pins;
}

uint64_t CountLastPlyMove(int ply, int32_t side, const SearchMove& move, const SearchPins& pins) {
    if (move.flags == kFlagEnPassant) return countMove(ply, side, 1, move);
    const int from = move.from >> 1;
    const int to = move.to >> 1;
    const int32_t kind = SearchBoard[from] & 15;
    if (kind >= SK_KING)
        return move.flags == kFlagCastling ? !SquareAttackedTest(side, to) : !KingMoveIllegal(side, from, to);
    const int slot = SquareSlot[from];
    if ((pins.slots >> slot) & 1) {
        const int along = StepTowards(from, to);
        if (along != pins.step[slot] && along != -pins.step[slot]) return 0;
    }
    return kind == SK_PAWN && IsLastRank(to) ? 4 : 1;
}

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
