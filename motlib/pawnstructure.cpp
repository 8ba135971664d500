/*
 * Scores the pawn structure from white's view, using one byte per rank with one bit per file, so
 * that neighbours, attacks and blocked files become shifts and masks. BuildPawnMasks fills the
 * global rank bytes from the board; MakeMasks copies them and derives the pawns above and below
 * each rank and the fronts, meaning the squares each side's pawns can reach. RawPawnStructureScore
 * then runs the per-pawn terms rank by rank, collecting passed and doubled pawns in a ScoreState,
 * and finishes with the file terms that depend on it. The two front routines and the king-square
 * helpers also serve the root analysis.
 */
#include "motlib/pawnstructure.h"

#include <initializer_list>
#include <cstdlib>
#include <cstring>

#include "motlib/bitcount.h"
#include "motlib/moteur.h"
#include "motlib/trace.h"
#include "motlib/roottables.h"

uint8_t SquareFileBit[120];
int SquareRank[120];

namespace {

constexpr int kWhitePawn = 1;
constexpr int kBlackPawn = 17;

uint8_t Bit(int k) { return static_cast<uint8_t>(1u << k); }
// File numbers off the board read as no pawn, which lets callers pass the -1 from Beyond or k + 1
// and k - 1 unchecked.
bool Has(uint8_t mask, int k) { return k >= 0 && k <= 7 && (mask & Bit(k)) != 0; }
// Files next to every file of a mask.
uint8_t Neighbours(uint8_t m) { return static_cast<uint8_t>(((m << 1) | (m >> 1)) & 0xFF); }
// The exclusive or leaves the files attacked by exactly one pawn; files attacked from both sides
// are in AttackedTwice, so the two results never overlap.
uint8_t AttackedOnce(uint8_t m) { return static_cast<uint8_t>(((m << 1) ^ (m >> 1)) & 0xFF); }
uint8_t AttackedTwice(uint8_t m) { return static_cast<uint8_t>(((m << 1) & (m >> 1)) & 0xFF); }
int PopCount(uint8_t m) { return BitsIn16(m); }

// Rank bytes padded so that r - 2 .. r + 3 stay in range for r = 1..6.
struct Masks {
    uint8_t W[12] = {}, B[12] = {};
    uint8_t whiteBelow[12] = {}, whiteAbove[12] = {}, blackBelow[12] = {}, blackAbove[12] = {};
    uint8_t whiteFront[12] = {}, blackFront[12] = {};
    uint8_t whiteFiles = 0, blackFiles = 0;
    // Index with a rank that may lie off the board (reads 0 there).
    static uint8_t At(const uint8_t* a, int r) { return r >= 0 && r <= 7 ? a[r + 2] : 0; }
    uint8_t w(int r) const { return At(W, r); }
    uint8_t b(int r) const { return At(B, r); }
    uint8_t wf(int r) const { return At(whiteFront, r); }
    uint8_t bf(int r) const { return At(blackFront, r); }
    uint8_t wBelow(int r) const { return At(whiteBelow, r); }
    uint8_t wAbove(int r) const { return At(whiteAbove, r); }
    uint8_t bBelow(int r) const { return At(blackBelow, r); }
    uint8_t bAbove(int r) const { return At(blackAbove, r); }
};

// A front starts from the pawns themselves and moves up one rank at a time. Rank index 0 and 7 are
// not written, so the caller has to pass zeroed arrays.
void MiddlegameFronts(const uint8_t* W, const uint8_t* B, uint8_t* wf, uint8_t* bf) {
    wf[1] = W[1];
    for (int r = 2; r <= 5; ++r) {
        // A step is refused by an enemy pawn on the square, by one attacker without any own front
        // beside the pawn, or by two attackers without fronts on both sides. White e4 against a
        // black pawn on d6 cannot reach e5; with a white pawn on d4 as well it can.
        uint8_t blocked = static_cast<uint8_t>(B[r] | (AttackedOnce(B[r + 1]) & ~Neighbours(wf[r - 1])) |
                                               (AttackedTwice(B[r + 1]) & ~AttackedTwice(wf[r - 1])));
        wf[r] = static_cast<uint8_t>(W[r] | (wf[r - 1] & ~blocked));
    }
    // Nothing but an occupied square stops the last step, as no black pawn can stand on the eighth
    // rank to attack the seventh.
    wf[6] = static_cast<uint8_t>(W[6] | (wf[5] & ~B[6]));
    bf[6] = B[6];
    for (int r = 5; r >= 2; --r) {
        uint8_t blocked = static_cast<uint8_t>(W[r] | (AttackedOnce(W[r - 1]) & ~Neighbours(bf[r + 1])) |
                                               (AttackedTwice(W[r - 1]) & ~AttackedTwice(bf[r + 1])));
        bf[r] = static_cast<uint8_t>(B[r] | (bf[r + 1] & ~blocked));
    }
    bf[1] = static_cast<uint8_t>(B[1] | (bf[2] & ~W[1]));
}

// Running attack balance per file: the counter for the square reached from the left
// neighbour (file bit k + 1) and from the right one (k - 1).
struct Balance {
    // Left and right are kept apart so that the support or attack coming from one file can be
    // cancelled without touching the other side's share.
    int fromLeft[8] = {}, fromRight[8] = {};
    int Of(int k) const { return fromLeft[k] + fromRight[k]; }
    // Adds d to the counters that the pawn on file k feeds on its two neighbours.
    void AddToNeighbours(int k, int d) {
        if (k < 7) fromRight[k + 1] += d;
        if (k > 0) fromLeft[k - 1] += d;
    }
    void ClampNeighboursAtMostZero(int k) {
        if (k < 7 && fromRight[k + 1] > 0) fromRight[k + 1] = 0;
        if (k > 0 && fromLeft[k - 1] > 0) fromLeft[k - 1] = 0;
    }
    void ClampOwnAtLeastZero(int k) {
        if (fromLeft[k] < 0) fromLeft[k] = 0;
        if (fromRight[k] < 0) fromRight[k] = 0;
    }
    void AddEach(uint8_t mask, int d) {
        for (int k = 0; k < 8; ++k)
            if (mask & Bit(k)) AddToNeighbours(k, d);
    }
};

// One colour's endgame fronts; `own` and `enemy` are rank bytes read in the
// colour's direction of travel (index 1 = its second rank).
void EndgameFrontsOneSide(const uint8_t* own, const uint8_t* enemy, uint8_t* front) {
    // Unlike the middlegame version, the balance of supporters against attackers is carried from
    // rank to rank. A pawn on e2 facing d5 reaches e3, but the balance for e4 is -1 and it stops
    // there; a second pawn on d2 brings the balance to 0 and lets it through.
    Balance bal;
    front[1] = own[1];
    // With no pawn on the second rank nothing can step to the third, so there is no balance to
    // prepare for the first pass.
    if (own[1] != 0) {
        bal.AddEach(own[1], +1);
        bal.AddEach(enemy[3], -1);
    }
    for (int r = 2; r <= 5; ++r) {
        uint8_t walk = 0;
        for (int k = 0; k < 8; ++k)
            if (!(enemy[r] & Bit(k)) && (front[r - 1] & Bit(k)) && bal.Of(k) >= 0) walk |= Bit(k);
        front[r] = static_cast<uint8_t>(own[r] | walk);
        // The last step is decided by occupation alone, so no balance is needed after rank 5;
        // stopping here also keeps enemy[r + 2] at index 6 or below.
        if (r > 4) continue;
        for (int k = 0; k < 8; ++k) {
            if (own[r] & Bit(k)) {
                // A pawn already standing here did not have to pass the attacks met lower down, so
                // its old deficits are dropped before it starts supporting its neighbours.
                bal.ClampOwnAtLeastZero(k);
                bal.AddToNeighbours(k, +1);
            } else if (!(front[r] & Bit(k))) {
                // The file has no pawn that can get this far, so any support it still lends is
                // cancelled, while attacks recorded against the neighbours remain.
                bal.ClampNeighboursAtMostZero(k);
            }
        }
        // Enemy pawns two ranks ahead attack the next rank, the one the following pass tries to
        // enter.
        bal.AddEach(enemy[r + 2], -1);
    }
    front[6] = static_cast<uint8_t>(own[6] | (front[5] & ~enemy[6]));
}

void EndgameFronts(const uint8_t* W, const uint8_t* B, uint8_t* wf, uint8_t* bf) {
    EndgameFrontsOneSide(W, B, wf);
    // Black runs through the same routine with the ranks turned over, r becoming 7 - r and the
    // colours exchanged; the resulting front is turned back afterwards.
    uint8_t bRel[8], wRel[8], front[8] = {};
    for (int r = 0; r < 8; ++r) {
        bRel[r] = B[7 - r];
        wRel[r] = W[7 - r];
    }
    EndgameFrontsOneSide(bRel, wRel, front);
    for (int r = 0; r < 8; ++r) bf[r] = front[7 - r];
    bf[7] = 0;
    bf[0] = 0;
    bf[1] = static_cast<uint8_t>(B[1] | (bf[2] & ~W[1]));
}

// Uses WhitePawnRanks and BlackPawnRanks as they stand, so they must already match the position.
// Below and above exclude the rank itself.
Masks MakeMasks(bool endgame) {
    Masks m;
    for (int r = 1; r <= 6; ++r) {
        m.W[r + 2] = WhitePawnRanks[r];
        m.B[r + 2] = BlackPawnRanks[r];
    }
    for (int r = 1; r <= 6; ++r)
        for (int q = 1; q <= 6; ++q) {
            if (q < r) m.whiteBelow[r + 2] |= m.W[q + 2], m.blackBelow[r + 2] |= m.B[q + 2];
            if (q > r) m.whiteAbove[r + 2] |= m.W[q + 2], m.blackAbove[r + 2] |= m.B[q + 2];
        }
    m.whiteFiles = static_cast<uint8_t>(m.wBelow(6) | m.w(6));
    m.blackFiles = static_cast<uint8_t>(m.bAbove(1) | m.b(1));
    // The + 2 skips the padding, so the front routines see plain rank indices.
    if (endgame)
        EndgameFronts(m.W + 2, m.B + 2, m.whiteFront + 2, m.blackFront + 2);
    else
        MiddlegameFronts(m.W + 2, m.B + 2, m.whiteFront + 2, m.blackFront + 2);
    return m;
}

// Working state of one evaluation.
struct ScoreState {
    int score = 0;
    // Zero means no passed pawn on that file, which is unambiguous because no pawn stands on rank
    // index 0.
    int passedRankWhite[8] = {}, passedRankBlack[8] = {};
    int whiteRank4 = 0, whiteRank56 = 0, blackRank3 = 0, blackRank21 = 0;
    uint8_t doubledWhite = 0, doubledBlack = 0;
};

// The file beyond neighbour n as seen from file k, or -1 off the board.
int Beyond(int k, int n) {
    int b = n + (n - k);
    return b >= 0 && b <= 7 ? b : -1;
}

// Adds everything one white pawn contributes. Doubled and passed pawns are also noted in st, where
// later pawns and FileTerms find them, so the result depends on visiting ranks in ascending order.
void WhitePawnTerms(const Masks& m, ScoreState& st, int r, int k) {
    const int E = EndgameFlag;
    const int wK = kSideWhite, bK = kSideBlack;
    // 1. Squares it attacks.
    for (int n : {k + 1, k - 1}) {
        if (n < 0 || n > 7) continue;
        bool counts = r >= 5;
        if (!counts) {
            int beyond = Beyond(k, n);
            // The attacked square counts if no pawn is on it, no black pawn stands directly above
            // it, and no black front reaches either square from which a pawn could attack it. From
            // r = 5 up this test is skipped.
            counts = !Has(m.w(r + 1) | m.b(r + 1), n) && !Has(m.b(r + 2), n) &&
                     !Has(m.bf(r + 2), beyond) && !Has(m.bf(r + 2), k);
        }
        if (counts) st.score += StrongSquares[wK][n][r + 1];
    }
    // 2. Backward pawn.
    if (r <= 4 && !Has(m.w(r + 1) | m.b(r + 1), k) && !(m.wf(r) & Neighbours(Bit(k)))) {
        // The stop square's value to black is charged in halves: once for being backward, again if
        // black pawns guard that square or could come to guard it. A value of 6 costs 1 + 3 = 4,
        // and 8 + 3 = 11 more when a black pawn already guards it.
        int half = StrongSquares[bK][k][r + 1] / 2;
        st.score += -1 - half;
        if (m.b(r + 2) & Neighbours(Bit(k)))
            st.score += -8 - half;
        else if (m.bf(r + 2) & Neighbours(Bit(k)))
            st.score += -3 - half;
    }
    // 3. Levers and blocked pawns.
    if (r < 6) {
        // Levers and blocked pairs concern both colours at once, so they are scored here and have
        // no counterpart in BlackPawnTerms.
        st.score += FilePlanValue[k] * PopCount(m.b(r + 1) & Neighbours(Bit(k)));
        if (Has(m.b(r + 1), k)) {
            st.score += FilePlanOffset[k];
            for (int n : {k + 1, k - 1}) {
                // A neighbouring file without any pawn is a way in for rooks. It counts for white
                // if the black blocker has no black pawn behind it on this file or the one beyond,
                // and for black if the same holds for the white pawn. The factor is 8 when the
                // pawn concerned is on its home rank.
                if (n < 0 || n > 7 || Has(m.whiteFiles | m.blackFiles, n)) continue;
                int beyond = Beyond(k, n);
                if (!Has(m.bAbove(r + 1), k) && !Has(m.bAbove(r + 1), beyond))
                    st.score += RookFactor[wK] * (r == 5 ? 8 : 2);
                if (!Has(m.wBelow(r), k) && !Has(m.wBelow(r), beyond))
                    st.score -= RookFactor[bK] * (r == 1 ? 8 : 2);
            }
        }
    }
    // 4. Doubled.
    if (Has(m.wBelow(r), k)) {
        // The front pawn of a pair pays, so a tripled pawn is charged twice.
        st.score -= 9;
        st.doubledWhite |= Bit(k);
    }
    // 5. Passed pawns and candidates.
    if (Has(m.bAbove(r), k)) return;
    if (!(m.bAbove(r) & Neighbours(Bit(k)))) {
        st.passedRankWhite[k] = r;
        for (int n : {k + 1, k - 1}) {
            if (n < 0 || n > 7 || st.passedRankWhite[n] == 0 || n == k) continue;
            int r2 = st.passedRankWhite[n];
            // A pair scores when its second pawn is visited. Two passed pawns side by side on r =
            // 4 give 8 + 50 = 58, or 66 in the endgame; ranks further apart give 25.
            st.score += std::abs(r - r2) < 2 ? (r + r2) * (E + 1) + 50 : 25;
        }
        if (r == 4) {
            ++st.whiteRank4;
            if (st.whiteRank4 + st.whiteRank56 > 1) st.score += 15;
        }
        if (r == 5 || r == 6) {
            ++st.whiteRank56;
            // The second far-advanced passed pawn adds 150, a third 75; the test above keeps the
            // divisor at 1 or more.
            if (st.whiteRank56 > 1) st.score += 150 / (st.whiteRank56 - 1);
        }
        int value = passblanc[r] + PassedFileBonus[wK][k];
        // A passed pawn with an own pawn in front of it keeps an eighth of its value.
        st.score += Has(m.wAbove(r), k) ? value / 8 : value;
        if (m.w(r - 1) & Neighbours(Bit(k))) st.score += GamePhase == 3 ? 78 : 26;
    } else {
        if (!(m.wf(r) & Neighbours(Bit(k)))) st.score += -8 - RookFactor[bK];
        // A candidate: neighbouring files still contest the way but the front gets through to the
        // seventh rank. The foremost pawn of the file alone earns this.
        if (Has(m.wf(6), k) && !Has(m.wAbove(r), k))
            st.score += passblanc[r] / 4 + PassedFileBonus[wK][k] + 8;
    }
}

// Mirror of WhitePawnTerms with ranks read downward and signs reversed, so subtracting a negative
// amount here is a gain for white.
void BlackPawnTerms(const Masks& m, ScoreState& st, int r, int k) {
    const int E = EndgameFlag;
    const int wK = kSideWhite, bK = kSideBlack;
    for (int n : {k + 1, k - 1}) {
        if (n < 0 || n > 7) continue;
        bool counts = r <= 2;
        if (!counts) {
            int beyond = Beyond(k, n);
            counts = !Has(m.w(r - 1) | m.b(r - 1), n) && !Has(m.w(r - 2), n) &&
                     !Has(m.wf(r - 2), beyond) && !Has(m.wf(r - 2), k);
        }
        if (counts) st.score -= StrongSquares[bK][n][r - 1];
    }
    if (r >= 3 && !Has(m.w(r - 1) | m.b(r - 1), k) && !(m.bf(r) & Neighbours(Bit(k)))) {
        int half = StrongSquares[wK][k][r - 1] / 2;
        st.score -= -1 - half;
        if (m.w(r - 2) & Neighbours(Bit(k)))
            st.score -= -8 - half;
        else if (m.wf(r - 2) & Neighbours(Bit(k)))
            st.score -= -3 - half;
    }
    if (Has(m.bAbove(r), k)) {
        st.score += 9;
        st.doubledBlack |= Bit(k);
    }
    if (Has(m.wBelow(r), k)) return;
    if (!(m.wBelow(r) & Neighbours(Bit(k)))) {
        st.passedRankBlack[k] = r;
        for (int n : {k + 1, k - 1}) {
            if (n < 0 || n > 7 || st.passedRankBlack[n] == 0) continue;
            int r2 = st.passedRankBlack[n];
            st.score -= std::abs(r - r2) < 2 ? (14 - r - r2) * (E + 1) + 50 : 25;
        }
        if (r == 3) {
            ++st.blackRank3;
            if (st.blackRank3 + st.blackRank21 > 1) st.score -= 15;
        }
        if (r == 1 || r == 2) {
            ++st.blackRank21;
            if (st.blackRank21 > 1) st.score -= 150 / (st.blackRank21 - 1);
        }
        int value = passnoir[r] + PassedFileBonus[bK][k];
        st.score -= Has(m.bBelow(r), k) ? value / 8 : value;
        if (m.b(r + 1) & Neighbours(Bit(k))) st.score -= GamePhase == 3 ? 78 : 26;
    } else {
        if (r > 1 && !(m.bf(r) & Neighbours(Bit(k)))) st.score += 8 + RookFactor[wK];
        if (Has(m.bf(1), k) && !Has(m.bBelow(r), k))
            st.score -= passnoir[r] / 4 + PassedFileBonus[bK][k] + 8;
    }
}

// A file whose left neighbour (k + 1) also has own pawns costs nothing, so an island of several
// files pays 5 once, at its leftmost file. An isolated pawn pays 10 when the enemy has a pawn on
// the file and 12 when it is open to attack. If it is also doubled, the open case comes to 9 + 21
// = 30.
void FileTerms(const Masks& m, ScoreState& st) {
    for (int k = 0; k < 8; ++k) {
        if (!Has(m.whiteFiles, k)) {
            st.score += NoPawnFileValue[kSideWhite][k];
        } else if (Has(m.whiteFiles, k + 1)) {
        } else if (Has(m.whiteFiles, k - 1)) {
            st.score -= 5;
        } else {
            bool doubled = Has(st.doubledWhite, k);
            if (doubled) st.score -= 9;
            if (Has(m.blackFiles, k))
                st.score -= 10;
            else
                st.score -= doubled ? 12 + 9 : 12;
        }
        if (!Has(m.blackFiles, k)) {
            st.score += NoPawnFileValue[kSideBlack][k];
        } else if (Has(m.blackFiles, k + 1)) {
        } else if (Has(m.blackFiles, k - 1)) {
            st.score += 5;
        } else {
            bool doubled = Has(st.doubledBlack, k);
            if (doubled) st.score += 9;
            if (Has(m.whiteFiles, k))
                st.score += 10;
            else
                st.score += doubled ? 12 + 9 : 12;
        }
    }
}

} // namespace

// Needs the rank bytes, CentrePawnTable and the strong-square and file tables to be filled for the
// position; it rebuilds none of them.
int RawPawnStructureScore() {
    Masks m = MakeMasks(EndgameFlag != 0);
    ScoreState st;
    const uint8_t centre = Bit(FileBitOf(3)) | Bit(FileBitOf(4));
    // Joining the two ranks before counting makes d4 and d5 together count once, which keeps the
    // table index at 2 or less.
    int whiteCentre = PopCount((m.w(3) | m.w(4)) & centre);
    int blackCentre = PopCount((m.b(3) | m.b(4)) & centre);
    st.score = CentrePawnTable[whiteCentre][blackCentre];
    // Each rank's pawns from bit 7 down, walking only the bits set.
    for (int r = 1; r <= 6; ++r) {
        // The loop condition also protects __builtin_clz, whose result is undefined for zero.
        for (uint32_t left = m.w(r); left; left &= ~(1u << (31 - __builtin_clz(left))))
            WhitePawnTerms(m, st, r, 31 - __builtin_clz(left));
        for (uint32_t left = m.b(r); left; left &= ~(1u << (31 - __builtin_clz(left))))
            BlackPawnTerms(m, st, r, 31 - __builtin_clz(left));
    }
    // Has to follow the pawn loops, which fill the doubled-pawn masks it reads.
    FileTerms(m, st);
    return static_cast<int16_t>(st.score);
}

void ClearPawnMasks() {
    std::memset(WhitePawnRanks, 0, sizeof WhitePawnRanks);
    std::memset(BlackPawnRanks, 0, sizeof BlackPawnRanks);
    std::memset(SquareFileBit, 0, sizeof SquareFileBit);
    std::memset(SquareRank, 0, sizeof SquareRank);
}

// The bytes are built up with |=, so they must be cleared first. Margin squares receive ranks from
// -2 to 9, and SquareFileBit stays 0 outside the six ranks where pawns can stand.
void BuildPawnMasks() {
    ClearPawnMasks();
    for (int sq = 0; sq < 120; ++sq) SquareRank[sq] = sq / 10 - 2;
    for (int rank = 1; rank <= 6; ++rank)
        for (int file = 0; file < 8; ++file) {
            int sq = 21 + file + 10 * rank;
            uint8_t bit = Bit(FileBitOf(file));
            SquareFileBit[sq] = bit;
            if (Echiquier[sq] == kWhitePawn) WhitePawnRanks[rank] |= bit;
            if (Echiquier[sq] == kBlackPawn) BlackPawnRanks[rank] |= bit;
        }
}

// Integer division rounds toward zero, so 50 and -50 become 33 and -33, alike for both colours.
int ScorePawnStructure() { return (2 * RawPawnStructureScore()) / 3; }

void PawnFronts(uint8_t whiteFront[8], uint8_t blackFront[8]) {
    uint8_t W[8] = {}, B[8] = {};
    for (int r = 1; r <= 6; ++r) W[r] = WhitePawnRanks[r], B[r] = BlackPawnRanks[r];
    // Needed because the white front is written for ranks 1 to 6 alone; the caller's arrays may
    // hold anything.
    std::memset(whiteFront, 0, 8);
    std::memset(blackFront, 0, 8);
    EndgameFronts(W, B, whiteFront, blackFront);
}

void PawnFrontsMiddlegame(uint8_t whiteFront[8], uint8_t blackFront[8]) {
    uint8_t W[9] = {}, B[9] = {};
    for (int r = 1; r <= 6; ++r) W[r] = WhitePawnRanks[r], B[r] = BlackPawnRanks[r];
    uint8_t wf[9] = {}, bf[9] = {};
    MiddlegameFronts(W, B, wf, bf);
    for (int r = 0; r < 8; ++r) whiteFront[r] = wf[r], blackFront[r] = bf[r];
}

// Returns 0 when the king is outside the pawn's square, 2 on its border and 1 inside. For a pawn
// on e5 the king must be on the fourth rank or higher and at most four files away; exactly four
// files or exactly the fourth rank is the border.
int PawnSquareWhite(int p, int k) {
    int row = p / 10, kingRow = k / 10;
    // A pawn on the second rank (row 3) is treated as if on the third because of its double step,
    // so rows 3 and 4 both give 5.
    int n = row == 3 ? 8 - row : 9 - row;
    int fileDiff = std::abs(p % 10 - k % 10);
    if (kingRow < row - 1 || fileDiff > n + 1) return 0;
    if (kingRow == row - 1 || fileDiff == n + 1) return 2;
    return 1;
}

int PawnSquareBlack(int p, int k) {
    int row = p / 10, kingRow = k / 10;
    // The same width seen from black's side, with the border already included: rows 8 and 7 both
    // give 6.
    int edge = row == 8 ? row - 2 : row - 1; // n + 1
    int fileDiff = std::abs(p % 10 - k % 10);
    if (kingRow > row + 1 || fileDiff > edge) return 0;
    if (kingRow == row + 1 || fileDiff == edge) return 2;
    return 1;
}

// Counts king moves on an empty board: the larger of the file and rank differences.
int SquareDistance(int a, int b) {
    int df = std::abs(a % 10 - b % 10);
    int dr = std::abs(a / 10 - b / 10);
    return df > dr ? df : dr;
}
