// The resumable generator stages: each request continues from the ply's
// StageState and hands out the next move, reading the attack maps.
#include "motlib/searchmovegen.h"
#include "motlib/searchtables.h"

#include <algorithm>
#include <iterator>

// Generates the moves of one ply lazily: BeginStage resets that ply's slot in these arrays and
// loads what the stage needs, then each NextStageMove call returns one move and leaves its
// position in the slot. Most stages fill a mask of piece slots able to reach one target square,
// drain it man by man, then advance to the next target. The caller must have taken its move back
// before asking again, since the board and maps are read afresh on each request. Except for some
// king steps, moves are not tested for leaving the own king attacked; perft does that after making
// them.
StageState GeneratorResume[kSearchPlies];
uint32_t PendingAttackers[kSearchPlies];
int32_t StageScratch[kSearchPlies];
uint8_t CaptureClass[kSearchPlies];

namespace {

constexpr int kKingStepOrder[8] = {-1, 1, -10, 10, -9, 9, -11, 11};
// The four straight lines must stay ahead of the four diagonals: CheckingMoves tells rook lines
// from bishop lines by testing whether the index is below 4.
constexpr int kCheckLines[8] = {-1, 1, -10, 10, -9, 9, -11, 11};
constexpr int kCheckKnightOrder[8] = {-8, 8, 19, -19, 21, -21, 12, -12};
constexpr int kQuietKnight[8] = {-8, 8, -12, 12, -19, 19, -21, 21};
constexpr int kQuietBishop[4] = {-9, 9, 11, -11};
constexpr int kQuietRook[4] = {-1, 1, 10, -10};
constexpr int kQuietQueen[8] = {-9, 9, 11, -11, -1, 1, 10, -10};
constexpr int kQuietKing[8] = {-1, 1, -10, 10, -11, 11, 9, -9};

// The mask must not be zero, as the bit count is undefined there. Taking the highest slot first
// puts pawn pushes (slots 8 to 15) early and the king, slot 0, last: 0x0105 yields 8, then 2, then
// 0.
inline int popHighest(uint32_t& mask) {
    const int k = 31 - __builtin_clz(mask);
    mask &= ~(1u << k);
    return k;
}

inline int popLowest(uint32_t& mask) {
    const int k = __builtin_ctz(mask);
    mask &= mask - 1;
    return k;
}

// The sign test rules out empty squares (0) and off-board squares (-1) before the colour is looked
// at.
inline bool isOwn(int32_t code, int32_t colour) { return code > 0 && SearchColour(code) == colour; }

// Takes plain board squares and stores them doubled, so 31 to 41 is kept as 62 and 82.
inline void setMove(SearchMove& m, int from, int to, int32_t flags) {
    m.from = from * 2;
    m.to = to * 2;
    m.flags = flags;
}

// Quiet moves of one man, in the order of its kind; st.phase and st.cursor
// walk them. Returns false when the man has no more.
bool nextPieceQuietMove(StageState& st, int si, SearchMove& m) {
    const int from = PieceList[si][st.candidate];
    const int32_t code = SearchBoard[from];
    const int ahead = si == 0 ? 10 : -10;
    const int* dirs = nullptr;
    int count = 0;
    bool slides = false;
    switch (code & 15) {
    case SK_PAWN: {
        // Squares run from 21 to 98 with ten to a rank, so 31 gives rank 1, where white's pawns
        // start, and 81 gives rank 6.
        const int rank = from / 10 - 2;
        const bool seventh = rank == (si == 0 ? 6 : 1);
        const bool initial = rank == (si == 0 ? 1 : 6);
        while (st.phase < 2) {
            const int phase = st.phase++;
            // Tested in both phases, because a double step also needs the first square empty.
            if (SearchBoard[from + ahead] != 0) return false;
            // A pawn on its seventh rank gets no push here; it falls through to phase 1, where it
            // is not on its initial rank, and yields nothing.
            if (phase == 0 && !seventh) return setMove(m, from, from + ahead, 0), true;
            if (phase == 1 && initial && SearchBoard[from + 2 * ahead] == 0)
                return setMove(m, from, from + 2 * ahead, 0), true;
        }
        return false;
    }
    case SK_KNIGHT: dirs = kQuietKnight; count = 8; break;
    case SK_BISHOP: dirs = kQuietBishop; count = 4; slides = true; break;
    case SK_ROOK:
    case SK_MOVED_ROOK: dirs = kQuietRook; count = 4; slides = true; break;
    case SK_QUEEN: dirs = kQuietQueen; count = 8; slides = true; break;
    default:
        if (st.phase < 2 && (code & 15) == SK_KING) {
            while (st.phase < 2) {
                // Phase 0 tries the king's side and phase 1 the queen's; the phase advances before
                // the return, so the next request goes on to the other wing or the plain steps.
                const bool kingSide = st.phase++ == 0;
                if (CastlingOpen(si, kingSide)) return setMove(m, from, from + (kingSide ? 2 : -2), kFlagCastling), true;
            }
        }
        st.phase = 2;
        dirs = kQuietKing;
        count = 8;
        break;
    }
    while (st.cursor < count) {
        const int step = dirs[st.cursor];
        // A zero square means the direction has not been started, so the walk leaves from the man;
        // otherwise it goes on from the last square handed out. Off-board squares are not 0
        // either, so the board's edge ends a ray just as a man does.
        st.square = (st.square == 0 ? from : st.square) + step;
        if (SearchBoard[st.square] == 0) {
            const int to = st.square;
            // Knights and kings take one step per direction, so the cursor moves on at once; a
            // slider keeps its direction until it is blocked.
            if (!slides) {
                ++st.cursor;
                st.square = 0;
            }
            return setMove(m, from, to, 0), true;
        }
        ++st.cursor;
        st.square = 0;
    }
    return false;
}

// The next move onto the same target, should the one handed out not end the
// node: its child's table entries load while that one is searched.
inline void prechargeNext(int ply, int32_t side, uint32_t pending, int target) {
    // Peeks at the slot popHighest will take next without clearing it, so both must keep the same
    // order.
    if (pending) PrechargeSearchMove(ply, side, PieceList[SearchSideIndex(side)][31 - __builtin_clz(pending)] * 2, target * 2);
}

}  // namespace

void VideGenerateurs() {
    // A default StageState is in stage Done, so NextStageMove returns false at a ply until
    // BeginStage has been called there.
    std::fill(std::begin(GeneratorResume), std::end(GeneratorResume), StageState{});
    std::fill(std::begin(PendingAttackers), std::end(PendingAttackers), 0u);
    std::fill(std::begin(StageScratch), std::end(StageScratch), 0);
    std::fill(std::begin(CaptureClass), std::end(CaptureClass), 0);
}

bool BeginStage(int ply, SearchStage stage, int32_t side, int32_t target2) {
    StageState& st = GeneratorResume[ply];
    const int si = SearchSideIndex(side);
    st = StageState{};
    st.stage = stage;
    PendingAttackers[ply] = 0;
    const int target = target2 >> 1;
    switch (stage) {
    case SearchStage::Recapture:
        // The range test guards the board read when there is no real target square. The target
        // must hold a man of the other side, otherwise the mask stays empty and the stage ends
        // below.
        if (target > 0 && target < kSearchSquares && isOwn(SearchBoard[target], si == 0 ? kSearchBlack : kSearchWhite)) {
            st.target = target;
            PendingAttackers[ply] = static_cast<uint32_t>(AttackMap[si][target]) & 0xFFFF;
        }
        break;
    case SearchStage::EnPassant:
        // Phase 2 means there is nothing to try; only a double step just played by the other side
        // sets it back to 0.
        st.phase = 2;
        // The flags of the last move are stored at ply - 1 but its squares at ply, so at the root
        // this reads index -1, which BuildSearchRoot fills.
        if (PlyMoveFlags[ply - 1] == kFlagDoubleStep) {
            const int from = CurrentLineFrom[ply] >> 1;
            const int to = CurrentLineTo[ply] >> 1;
            st.square = to;
            // The square passed over is the midpoint: a double step from 81 to 61 gives 71.
            st.target = (from + to) / 2;
            st.phase = 0;
        }
        break;
    case SearchStage::CheckingMoves:
        StageScratch[ply] = 0;
        break;
    case SearchStage::DiscoveredCheck:
        // The candidates are those CheckingMoves left at this ply, so that stage must have run to
        // its end first, with no Interposition begun in between, which would overwrite them.
        PendingAttackers[ply] = static_cast<uint32_t>(StageScratch[ply]);
        // Slot 0 is the king and a valid candidate, so "none" has to be -1.
        st.candidate = -1;
        break;
    case SearchStage::Interposition: {
        const int king = PieceList[si][0];
        const int step = target > 0 && target < 120 ? StepTowards(king, target) : 0;
        StageScratch[ply] = step;
        st.square = king;
        // In this stage the cursor holds the checker's square, where the walk from the king stops.
        st.cursor = target;
        // With no common line, as against a knight, there is no square to block.
        if (step == 0) st.stage = SearchStage::Done;
        break;
    }
    default:
        break;
    }
    // Stages that plainly have nothing end here, so that their callers need not ask.
    const bool nothing = (stage == SearchStage::Recapture || stage == SearchStage::DiscoveredCheck) ? PendingAttackers[ply] == 0
                         : stage == SearchStage::EnPassant ? st.phase == 2
                         : stage == SearchStage::PromotionPush ? (si == 0 ? WhitePawnRanks[6] : BlackPawnRanks[1]) == 0
                                                               : false;
    if (nothing) st.stage = SearchStage::Done;
    // True only means that moves are possible: stages such as Quiet or Capture may still run out
    // on the first request.
    return st.stage != SearchStage::Done;
}

bool NextStageMove(int ply, int32_t side, SearchMove& m) {
    StageState& st = GeneratorResume[ply];
    uint32_t& pending = PendingAttackers[ply];
    const int si = SearchSideIndex(side);
    const int oi = si ^ 1;
    const int32_t colour = si == 0 ? kSearchWhite : kSearchBlack;
    const uint16_t* map = AttackMap[si];
    const KindMaskRecord& mine = KindMask[si];
    for (;;) {
        switch (st.stage) {
        case SearchStage::Done:
            return false;

        case SearchStage::Recapture:
            if (!pending) return st.stage = SearchStage::Done, false;
            // The captured man's code travels as the move's flags.
            setMove(m, PieceList[si][popHighest(pending)], st.target, SearchBoard[st.target]);
            CaptureClass[ply] = CaptureClassOf(SearchBoard[st.target]);
            prechargeNext(ply, side, pending, st.target);
            return true;

        case SearchStage::Capture:
            // Victims without attackers are passed over here, not through the
            // stage switch; captured men's slots are not visited at all.
            while (!pending) {
                const KindMaskRecord& theirs = KindMask[oi];
                const uint32_t men = theirs.Pawns | theirs.Knights | theirs.SliderMask;
                // Keeps the slots above the cursor: at 3 the mask is 0xFFFFFFF0, leaving slots 4
                // and up. Starting at 0 therefore passes over the king's slot.
                const uint32_t left = men & (~1u << st.cursor);
                if (!left) {
                    st.cursor = 16;
                    break;
                }
                st.cursor = __builtin_ctz(left);
                st.target = PieceList[oi][st.cursor];
                pending = static_cast<uint32_t>(map[st.target]) & 0xFFFF;
            }
            if (pending) {
                setMove(m, PieceList[si][popHighest(pending)], st.target, SearchBoard[st.target]);
                CaptureClass[ply] = CaptureClassOf(SearchBoard[st.target]);
                prechargeNext(ply, side, pending, st.target);
                return true;
            }
            // The result can be ignored: if there is no en passant the stage is now Done, and the
            // next turn of the loop returns false.
            BeginStage(ply, SearchStage::EnPassant, side);
            continue;

        case SearchStage::EnPassant:
            while (st.phase < 2) {
                const int from = st.square + (st.phase++ == 0 ? -1 : 1);
                // Beside an edge file this reads an off-board square, which never equals a pawn's
                // code.
                if (SearchBoard[from] == colour + SK_PAWN) {
                    setMove(m, from, st.target, kFlagEnPassant);
                    CaptureClass[ply] = 1;
                    return true;
                }
            }
            return st.stage = SearchStage::Done, false;

        case SearchStage::PromotionPush:
            while (st.cursor < 8) {
                // White's pawns are looked for on 81 to 88 and black's on 31 to 38, one rank short
                // of promotion.
                const int from = (si == 0 ? 81 : 31) + st.cursor++;
                const int to = from + (si == 0 ? 10 : -10);
                if (SearchBoard[from] == colour + SK_PAWN && SearchBoard[to] == 0) return setMove(m, from, to, 0), true;
            }
            return st.stage = SearchStage::Done, false;

        case SearchStage::Quiet:
            if (st.phase < 2) {
                const bool kingSide = st.phase++ == 0;
                // Whether the king stands in check is not asked here; perft begins this stage only
                // when it does not.
                if (CastlingOpen(si, kingSide)) {
                    const int home = PieceList[si][0];
                    return setMove(m, home, home + (kingSide ? 2 : -2), kFlagCastling), true;
                }
                continue;
            }
            while (!pending) {
                if (st.cursor >= 64) return st.stage = SearchStage::Done, false;
                const int t = SquareOrder[st.cursor++];
                st.target = t;
                // Chosen rather than branched on: whether a square is empty is no pattern.
                const uint32_t movers = ((static_cast<uint32_t>(map[t]) & ~mine.Pawns) & 0xFFFF) |
                                        (static_cast<uint32_t>(PawnPushMap[t][si]) << 8);
                // Pawns are dropped from the attack map because they attack diagonally but advance
                // straight; their pushes come from the push map, shifted into slots 8 to 15. An
                // occupied target gives 0 and the loop goes on to the next square.
                pending = SearchBoard[t] == 0 ? movers : 0;
            }
            setMove(m, PieceList[si][popHighest(pending)], st.target, 0);
            prechargeNext(ply, side, pending, st.target);
            return true;

        case SearchStage::CheckingMoves: {
            // Steps that find nothing loop here rather than through the stage switch.
            for (;;) {
                if (pending) return setMove(m, PieceList[si][popLowest(pending)], st.target, 0), true;
                const int enemyKing = PieceList[oi][0];
                if (st.phase < 8) {
                    const int dir = kCheckLines[st.phase];
                    // Walks outward from the enemy king; a zero cursor marks the start of a new
                    // line. Each empty square reached has a clear view of the king, so a slider of
                    // the right kind landing there gives check.
                    st.square = (st.cursor == 0 ? enemyKing : st.square) + dir;
                    st.cursor = 1;
                    const int32_t code = SearchBoard[st.square];
                    if (code == 0) {
                        st.target = st.square;
                        pending = static_cast<uint32_t>(map[st.square]) &
                                  (mine.Queens | (st.phase < 4 ? mine.Rooks : mine.Bishops));
                        continue;
                    }
                    // The first man met ends the line. If it is the mover's own, a slider may
                    // stand behind it, so its slot is kept for DiscoveredCheck.
                    if (isOwn(code, colour)) StageScratch[ply] |= 1 << SquareSlot[st.square];
                    ++st.phase;
                    st.cursor = 0;
                    continue;
                }
                if (st.phase < 10) {
                    const int offset = st.phase++ == 8 ? 9 : 11;
                    // These are the squares from which a pawn attacks the king: against a king on
                    // 85, white's are 76 and 74. Only pushes onto them count, so they must be
                    // empty.
                    st.target = enemyKing + (si == 0 ? -offset : offset);
                    if (SearchBoard[st.target] == 0) pending = static_cast<uint32_t>(PawnPushMap[st.target][si]) << 8;
                    continue;
                }
                if (st.phase < 18) {
                    // Knight steps work both ways, so the squares a knight's step from the king
                    // are those that check it.
                    st.target = enemyKing + kCheckKnightOrder[st.phase++ - 10];
                    if (SearchBoard[st.target] == 0) pending = static_cast<uint32_t>(map[st.target]) & mine.Knights;
                    continue;
                }
                return st.stage = SearchStage::Done, false;
            }
        }

        case SearchStage::DiscoveredCheck: {
            // Steps that find nothing loop here rather than through the stage switch.
            for (;;) {
                if (st.candidate >= 0) {
                    if (nextPieceQuietMove(st, si, m)) return true;
                    st.candidate = -1;
                }
                if (!pending) return st.stage = SearchStage::Done, false;
                const int slot = popLowest(pending);
                const int sq = PieceList[si][slot];
                // A cheap filter: without a slider of its own side bearing on it, the man cannot
                // be hiding a check.
                if (sq == 0 || !(static_cast<uint32_t>(map[sq]) & mine.SliderMask)) continue;
                const int enemyKing = PieceList[oi][0];
                const int step = StepTowards(enemyKing, sq);
                if (step == 0) continue;
                // Continues away from the enemy king to the next man: king on 95 and candidate on
                // 75 give step -10, so 65, 55 and so on are looked at.
                int t = sq + step;
                while (SearchBoard[t] == 0) t += step;
                const int32_t behind = SearchBoard[t];
                if (!isOwn(behind, colour)) continue;
                const uint32_t bit = 1u << SquareSlot[t];
                // The man behind must be a slider that bears on the candidate, which rules out a
                // bishop behind it on a file.
                if (!(bit & mine.SliderMask) || !(static_cast<uint32_t>(map[sq]) & bit)) continue;
                // All the man's quiet moves now follow, including those along the line itself, so
                // a move from this stage need not give check.
                st.candidate = slot;
                st.phase = st.cursor = st.square = 0;
                continue;
            }
        }

        case SearchStage::Interposition:
            while (!pending) {
                st.square += StageScratch[ply];
                if (st.square == st.cursor || SearchBoard[st.square] != 0) return st.stage = SearchStage::Done, false;
                st.target = st.square;
                // The king is left out, as it cannot block its own check, and pawns take part by
                // pushes alone since the square is empty. With the king on 25 and the checker on
                // 65, squares 35, 45 and 55 are tried.
                pending = (static_cast<uint32_t>(map[st.square]) & (mine.Knights | mine.SliderMask)) |
                          (static_cast<uint32_t>(PawnPushMap[st.square][si]) << 8);
            }
            return setMove(m, PieceList[si][popHighest(pending)], st.target, 0), true;

        case SearchStage::KingStep: {
            const int king = PieceList[si][0];
            while (st.cursor < 8) {
                const int to = king + kKingStepOrder[st.cursor++];
                const int32_t code = SearchBoard[to];
                // The other side's map also marks squares held by its own men, so a defended man
                // is not offered for capture.
                if (code == -1 || isOwn(code, colour) || AttackMap[oi][to] != 0) continue;
                return setMove(m, king, to, code > 0 ? code : 0), true;
            }
            return st.stage = SearchStage::Done, false;
        }
        }
    }
}
