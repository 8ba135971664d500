/*
 * Judges pawn endings by counting moves and king distances instead of searching. PawnRace joins
 * most of the parts: PawnRaceSide finds each side's runners and their move counts, then
 * PromotionGivesCheck and QueenGuardsPromotion settle races that are one move apart. The other two
 * rules stand alone and share just the small helpers. The race functions pass files as bit
 * numbers, bit 7 for the a-file and bit 0 for the h-file, whereas FileOf counts from a = 1.
 */
#include "motlib/endgamerules.h"

#include <algorithm>
#include <cstdlib>

#include "motlib/moteur.h"
#include "motlib/searchboard.h"

namespace {

int FileOf(int sq) { return sq % 10; }      // a = 1
int RankOf(int sq) { return sq / 10 - 2; }  // rank 1 = 0
int Manhattan(int a, int b) { return std::abs(FileOf(a) - FileOf(b)) + std::abs(RankOf(a) - RankOf(b)); }
int Chebyshev(int a, int b) { return std::max(std::abs(FileOf(a) - FileOf(b)), std::abs(RankOf(a) - RankOf(b))); }
int32_t Colour(int side) { return side == 0 ? kSearchWhite : kSearchBlack; }
int32_t PawnCode(int side) { return Colour(side) | SK_PAWN; }
int King(int side) { return PieceList[side][0]; }
bool SideToMove(int side, int blackToMove) { return (side == 1) == (blackToMove != 0); }
// True for a1 and h8 and the squares of their colour, false for a8 and h1.
bool OddColour(int sq) { return (sq / 10 + sq % 10) % 2 == 1; }

} // namespace

int16_t PawnsAgainstBareKing(int side, int blackToMove) {
    const int e = side == 0 ? 1 : -1;
    const int bareKing = King(1 - side), ownKing = King(side);
    const bool bareToMove = SideToMove(1 - side, blackToMove);
    int score = 0;
    for (int slot = 8; slot < 16; ++slot) {
        const int p = PieceList[side][slot];
        // A slot counts only if its square still holds a pawn of this side.
        if (p == 0 || SearchBoard[p] != PawnCode(side)) continue;
        // 1. A rear pawn of a doubled pair is not raced.
        bool rear = false;
        // Walks forward to the -1 border; an own pawn anywhere ahead makes this one the rear pawn,
        // worth a flat 80.
        for (int x = p + 10 * e; SearchBoard[x] != -1; x += 10 * e)
            if (SearchBoard[x] == PawnCode(side)) rear = true;
        if (rear) {
            score += 80;
            continue;
        }
        // 2. Can the bare king catch it?
        const int a = side == 0 ? RankOf(p) : 7 - RankOf(p);
        // Moves left to queen, plus one if the bare king moves first.
        const int m = 7 - a + (bareToMove ? 1 : 0);
        const int k = side == 1 ? RankOf(bareKing) : 7 - RankOf(bareKing);
        // White pawn e5, black king e4: k = 4. With white to move m = 3, so the pawn is lost to
        // the king and scores 500 + 200. With black to move m = 4, neither test holds and it
        // scores 120 + 40.
        const bool unstoppable = k > m || Chebyshev(p, bareKing) >= m + 1;
        score += unstoppable ? 500 + 50 * a : 120 + 10 * a;
        // 3. Advancement and the kings' distances.
        if (a < 6) score += 20;
        // Each step by which the own king is nearer than the bare king is worth 8: distances 6 and
        // 2 give +32.
        score += 8 * (Manhattan(bareKing, p) - Manhattan(ownKing, p));
    }
    return static_cast<int16_t>(score);
}

int MinorPieceRookPawnRule(int side, int blackToMove) {
    // 1. One minor piece and pawns on one rook file.
    int piece = 0, pawnFile = 0;
    for (int slot = 1; slot < 16; ++slot) {
        const int sq = PieceList[side][slot];
        if (sq == 0) continue;
        if (SearchBoard[sq] == PawnCode(side)) {
            if (pawnFile != 0 && pawnFile != FileOf(sq)) return 1;
            pawnFile = FileOf(sq);
        } else {
            // Just the last non-pawn is kept, so the rule relies on the side having a single
            // piece.
            piece = sq;
        }
    }
    if (piece == 0 || pawnFile == 0 || (pawnFile != 1 && pawnFile != 8)) return 1;
    const int32_t pieceKind = SearchBoard[piece] & ~kSearchSides;
    // In a frame where S moves up the board.
    auto frame = [side](int sq) { return side == 0 ? sq : 119 - sq; };
    // 119 - sq turns the board half round, 21 to 98, so the file is turned with it. Square colours
    // survive the turn, which the bishop test needs.
    const int file = side == 0 ? pawnFile : 9 - pawnFile;
    const int strongKing = frame(King(side)), weakKing = frame(King(1 - side)), minor = frame(piece);
    // 2. The wrong bishop.
    if (pieceKind == SK_BISHOP) {
        // A corner is set only when the bishop runs on the other colour and cannot cover the
        // promotion square.
        int corner = 0;
        if (file == 1 && OddColour(minor)) corner = Case(0, 7);
        if (file == 8 && !OddColour(minor)) corner = Case(7, 7);
        if (corner == 0) return 1;
        const int weak = Chebyshev(weakKing, corner);
        // A draw once the weak king is in the corner or beside it. Otherwise, at distances 3 and
        // 2, the result is 6 + 420 - 2 = 424.
        return weak <= 1 ? 0 : 2 * weak + 420 - Chebyshev(strongKing, corner);
    }
    if (pieceKind != SK_KNIGHT) return 1;
    // 3. The knight with a pawn on the seventh and the strong king stuck in front of it.
    const int fileIndex = pawnFile - 1;
    const int seventh = side == 0 ? 6 : 1, step = side == 0 ? 10 : -10;
    // These scans use real board squares, not the turned frame.
    if (SearchBoard[Case(fileIndex, seventh)] != PawnCode(side)) return 1;
    for (int i = 1; i <= 5; ++i) {
        const int rank = side == 0 ? seventh - i : seventh + i;
        const int sq = Case(fileIndex, rank);
        if (SearchBoard[sq] != PawnCode(side)) continue;
        // A pawn further back that can step forward, or could once the knight leaves, gives the
        // strong side a spare move, and the rule no longer holds.
        const int32_t above = SearchBoard[sq + step];
        if (above == 0 || above == (Colour(side) | SK_KNIGHT)) return 1;
    }
    const bool trapped = (strongKing == Case(0, 7) && file == 1 && (weakKing == Case(2, 7) || weakKing == Case(2, 6))) ||
                         (strongKing == Case(7, 7) && file == 8 && (weakKing == Case(5, 7) || weakKing == Case(5, 6)));
    if (!trapped) return 1;
    // Knight and shuffling king both change square colour with each move, so the knight can never
    // lose a tempo. Which side is to move therefore decides for good whether the strong king gets
    // out.
    const bool sameColour = OddColour(minor) == OddColour(weakKing);
    const bool weakToMove = SideToMove(1 - side, blackToMove);
    if ((weakToMove && !sameColour) || (!weakToMove && sameColour)) return 0;
    return 1;
}

// Scans from the most advanced rank back to the pawns' first rank, so enemy pawns ahead are
// already in `blocked` when a pawn is tested.
int PawnRaceSide(int side, int blackToMove, int& second, int& count, int files[8]) {
    const int e = side == 0 ? 1 : -1;
    const int initial = side == 0 ? 1 : 6;
    const int stm = SideToMove(side, blackToMove) ? 1 : 0;
    const uint8_t* own = side == 0 ? WhitePawnRanks : BlackPawnRanks;
    const uint8_t* enemy = side == 0 ? BlackPawnRanks : WhitePawnRanks;
    // The double step saves a move: six ranks from the initial square take 5.
    auto moves = [&](int r) { return r == initial ? 5 : side == 0 ? 7 - r : r; };
    const int enemyKing = King(1 - side), ownKing = King(side);
    const int ekFile = FileOf(enemyKing) - 1, ekRank = RankOf(enemyKing);
    const int kFile = FileOf(ownKing) - 1, kRank = RankOf(ownKing);
    int best = 10;
    count = 0;
    uint8_t blocked = 0;
    for (int r = side == 0 ? 6 : 1; side == 0 ? r >= initial : r <= initial; r -= e) {
        // 1. The passed pawns of this rank.
        const uint8_t passed = static_cast<uint8_t>(own[r] & ~blocked);
        for (int b = 0; b < 8; ++b) {
            if (!(passed & (1 << b))) continue;
            const int f = 7 - b;
            // A pawn with the enemy king ahead on its file counts neither as runner nor for
            // `second`.
            if (ekFile == f && (side == 0 ? ekRank > r : ekRank < r)) continue;
            const int ds = r == initial ? 1 : 0;
            // The pawn is either past the king's rank or too many files away. White pawn on e5,
            // white to move, king on the a-file: 1 + 4 > 3 + 1, a runner. With black to move it is
            // 4 > 4, and not one by this test.
            bool runner = (stm + ds) + e * r > e * ekRank + 1 || stm + std::abs(f - ekFile) > moves(r) + 1;
            // A pawn the king could catch still runs if its own king escorts it from the next
            // file: from the last two ranks, or one rank lower when standing between pawn and
            // enemy king.
            if (!runner && (side == 0 ? r >= 4 : r <= 3) && std::abs(kFile - f) == 1) {
                const bool far = side == 0 ? kRank >= 6 : kRank <= 1;
                const bool between = (kFile - f) * (kFile - ekFile) < 0;
                const bool near = kRank == (side == 0 ? 5 : 2) && (side == 0 ? ekRank <= 5 : ekRank >= 2) && between;
                runner = far || near;
            }
            int m = moves(r);
            // The own king ahead on the file needs a move to step aside.
            if (kFile == f && (side == 0 ? kRank > r : kRank < r)) m += 1;
            if (runner && m <= best) {
                best = m;
                if (count < 8) files[count++] = b;
            } else if (!runner && m < second) {
                second = m;
            }
        }
        // 2. A clear lead ends the count.
        if (best != 10 && std::abs(best - r) >= 2) return best;
        // 3. Enemy pawns on this rank block their own and the neighbouring files below.
        blocked |= static_cast<uint8_t>(enemy[r] | ((enemy[r] << 1) & 0xFF) | (enemy[r] >> 1));
    }
    return best;
}

int PawnRace(int whiteUnits, int blackUnits, int blackToMove) {
    const int a = blackToMove ? 1 : 0;
    // 1. Nobody races while both have pieces.
    if (whiteUnits > 0 && blackUnits > 0) return 0;
    // 2. Each side's race, when the other has no piece to stop it.
    int Wm = 10, Ws = 10, Wc = 0, Wf[8] = {};
    int Bm = 10, Bs = 10, Bc = 0, Bf[8] = {};
    // A side whose opponent still has pieces is not counted and keeps 10, which stands for no
    // runner.
    if (blackUnits == 0) Wm = PawnRaceSide(0, blackToMove, Ws, Wc, Wf);
    if (whiteUnits == 0) Bm = PawnRaceSide(1, blackToMove, Bs, Bc, Bf);
    // 3 to 5. No runner, or a clear winner.
    if (Wc == 0 && Bc == 0) return 0;
    // wLead is how many moves black is ahead, and bLead how many white is. With Wm = Ws = 6 and Bm
    // = 3 it is 3, giving 12 - 650 = -638, a win for black. A lead of one is enough only for the
    // side to move.
    const int wLead = std::min(Ws, Wm) - Bm, bLead = std::min(Bs, Bm) - Wm;
    if (wLead > 1 || (wLead == 1 && a == 1)) return 4 * Bm - 650;
    if (bLead > 1 || (bLead == 1 && a == 0)) return 650 - 4 * Wm;
    // 6 and 7. One move apart: does the first queen check or stop the other pawn?
    auto firstQueenWins = [](int side, const int* ownFiles, int ownCount, const int* otherFiles, int otherCount) {
        // One runner is enough, if it queens with check or if its queen stops every runner of the
        // other side.
        for (int j = 0; j < ownCount; ++j) {
            if (PromotionGivesCheck(side, ownFiles[j])) return true;
            bool all = true;
            for (int k = 0; k < otherCount && all; ++k)
                all = side == 0 ? QueenGuardsPromotion(ownFiles[j], otherFiles[k], 0)
                                : QueenGuardsPromotion(otherFiles[k], ownFiles[j], 1);
            if (all) return true;
        }
        return false;
    };
    // Only black's runners are tested, so any other passed black pawn must be slower than they
    // are.
    if (Bs > Bm && (Bm - Wm == 1 || (Bm == Wm && a == 0)) && Wc > 0 && firstQueenWins(0, Wf, Wc, Bf, Bc))
        return 650 - 4 * Wm;
    if (Ws > Wm && (Wm - Bm == 1 || (Wm == Bm && a == 1)) && Bc > 0 && firstQueenWins(1, Bf, Bc, Wf, Wc))
        return 4 * Bm - 650;
    // 8. A smaller lead.
    int r = 0;
    // Reached when a faster second pawn narrowed the lead above. Wm = 6, Ws = 4, Bm = 3 with white
    // to move gives 6 - 120 = -114.
    if (Wm - Bm > 1 || (Wm - Bm == 1 && a == 1))
        r = 2 * Bm - 120;
    else if (Bm - Wm > 1 || (Bm - Wm == 1 && a == 0))
        r = 120 - 2 * Wm;
    return static_cast<int16_t>(r);
}

bool PromotionGivesCheck(int side, int fileBit) {
    const int Q = side == 0 ? 98 - fileBit : 28 - fileBit;
    const int K = King(1 - side);
    if (FileOf(Q) == FileOf(K)) {
        if (K == Q) return true;
        const int step = K > Q ? 10 : -10;
        // One man is allowed between queen and king on the file, since the promoting pawn still
        // stands there before it moves.
        int occupied = 0;
        for (int x = Q; x != K; x += step)
            if (SearchBoard[x] != 0 && ++occupied > 1) return false;
        return true;
    }
    int step = 0;
    if (Q / 10 == K / 10)
        step = K > Q ? 1 : -1;
    else if (std::abs(FileOf(Q) - FileOf(K)) == std::abs(Q / 10 - K / 10))
        step = (K / 10 > Q / 10 ? 10 : -10) + (FileOf(K) > FileOf(Q) ? 1 : -1);
    if (step == 0) return false;
    // On a rank or diagonal the pawn is not in the way, so the line must be empty.
    for (int x = Q; x != K; x += step)
        if (SearchBoard[x] != 0) return false;
    return true;
}

bool QueenGuardsPromotion(int whiteFileBit, int blackFileBit, int sideQueeningFirst) {
    const int K = King(sideQueeningFirst == 0 ? 1 : 0);
    const int P = sideQueeningFirst == 0 ? 28 - blackFileBit : 98 - whiteFileBit;
    // A king beside the promotion square covers it, so the first queen does not stop the pawn.
    const int gap = std::abs(K - P);
    if (gap == 1 || gap == 9 || gap == 11) return false;
    auto clearLine = [K](int from, int step, int allowed) {
        // Counts the men on the whole line but leaves out the second side's king.
        int occupied = 0;
        for (int x = from; x >= 21 && x <= 98; x += step)
            if (SearchBoard[x] != 0 && x != K) ++occupied;
        return occupied <= allowed;
    };
    // On a shared file the two racing pawns themselves account for the 2 men allowed.
    if (whiteFileBit == blackFileBit) return clearLine(28 - whiteFileBit, 10, 2);
    // White queens on h8 and black aims for a1, so the long diagonal has to be open; the next line
    // is the a8 to h1 case.
    if (whiteFileBit == 0 && blackFileBit == 7) return clearLine(Case(0, 0), 11, 0);
    if (whiteFileBit == 7 && blackFileBit == 0) return clearLine(Case(7, 0), 9, 0);
    return false;
}
