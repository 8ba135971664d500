/*
 * Turns a move number into a move by counting candidates, and plays moves so that the next number
 * can be counted. DecodeCbfMove walks the squares from a1 up each file to h8 and lets the
 * Enumerator add the moves of every man of the side to move until the n-th is reached. Candidates
 * are not tested for check, and castling goes by the placement of men alone. The order of squares,
 * tables and additions is the numbering itself, so changing it alters what a number means. Readers
 * call DecodeCbfMove and MakeCbfMove in turn on the same board.
 */
#include "gamefiles/cbfboard.h"

#include <cstddef>
#include <initializer_list>

namespace {

struct Step {
    int dr, df; // rank and file offsets
};

// Each pair is rank first, then file. The order of the pairs is part of the numbering and must not
// be sorted or tidied.
constexpr Step kKingSteps[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
constexpr Step kKnightSteps[] = {{-1, -2}, {1, -2}, {-1, 2}, {1, 2}, {-2, -1}, {2, -1}, {-2, 1}, {2, 1}};
constexpr Step kBishopSlides[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
constexpr Step kRookSlides[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// Counts candidates until the n-th; remembers it when reached.
class Enumerator {
public:
    // own_ is the colour bit itself, 8 or 0, so it can be compared with a masked square and
    // combined with a piece code.
    Enumerator(const CbfBoard& b, int n) : b_(b), n_(n), own_(b.blackToMove ? CbfBoard::BLACK : 0) {}

    // Once true it stays true, and add ignores what follows, so the loops may run on without
    // disturbing the result.
    bool found() const { return count_ >= n_; }
    const CbfMove& move() const { return move_; }

    // From the starting position a2-a4 is 1, a2-a3 is 2, the knight moves to a3 and c3 are 3 and
    // 4, and e2-e4 comes out as 11.
    void square(int sq) {
        uint8_t p = b_.squares[sq];
        if (p == CbfBoard::EMPTY || (p & CbfBoard::BLACK) != own_) return;
        int file = sq / 8, rank = sq % 8;
        switch (p & 7) {
        case CbfBoard::KING:
            steps(file, rank, kKingSteps);
            castling(file, rank);
            break;
        case CbfBoard::QUEEN:
            slides(file, rank, kBishopSlides);
            slides(file, rank, kRookSlides);
            break;
        case CbfBoard::KNIGHT: steps(file, rank, kKnightSteps); break;
        case CbfBoard::BISHOP: slides(file, rank, kBishopSlides); break;
        case CbfBoard::ROOK: slides(file, rank, kRookSlides); break;
        case CbfBoard::PAWN: pawn(file, rank); break;
        default: break;
        }
    }

private:
    bool isOwn(int sq) const { return b_.squares[sq] != 0 && (b_.squares[sq] & CbfBoard::BLACK) == own_; }
    bool isEnemy(int sq) const { return b_.squares[sq] != 0 && (b_.squares[sq] & CbfBoard::BLACK) != own_; }

    void add(int from, int to, int promotion = 0) {
        if (found()) return;
        if (++count_ == n_) move_ = {from, to, promotion};
    }
    template <std::size_t N>
    void steps(int file, int rank, const Step (&table)[N]) {
        for (const Step& s : table) {
            int f = file + s.df, r = rank + s.dr;
            if (f < 0 || f > 7 || r < 0 || r > 7 || isOwn(CbfBoard::index(f, r))) continue;
            add(CbfBoard::index(file, rank), CbfBoard::index(f, r));
        }
    }
    template <std::size_t N>
    void slides(int file, int rank, const Step (&table)[N]) {
        for (const Step& s : table) {
            for (int f = file + s.df, r = rank + s.dr; f >= 0 && f <= 7 && r >= 0 && r <= 7; f += s.df, r += s.dr) {
                int to = CbfBoard::index(f, r);
                if (isOwn(to)) break;
                add(CbfBoard::index(file, rank), to);
                // A capture counts as a candidate but ends the line, whereas an own man ends it
                // before being counted.
                if (isEnemy(to)) break;
            }
        }
    }
    void castling(int file, int rank) {
        int home = own_ ? 7 : 0;
        // The king must stand on the e-file of its home rank. These candidates come after the
        // king's single steps, first towards the h-file, then towards the a-file.
        if (file != 4 || rank != home) return;
        uint8_t rook = CbfBoard::ROOK | own_;
        auto empty = [&](int f) { return b_.squares[CbfBoard::index(f, home)] == 0; };
        int from = CbfBoard::index(4, home);
        if (b_.squares[CbfBoard::index(7, home)] == rook && empty(5) && empty(6)) add(from, CbfBoard::index(6, home));
        if (b_.squares[CbfBoard::index(0, home)] == rook && empty(1) && empty(2) && empty(3))
            add(from, CbfBoard::index(2, home));
    }
    void pawnTo(int from, int to) {
        int r = to % 8;
        if (r == 0 || r == 7) {
            // A promotion takes four numbers in a row, queen first; the same holds when the pawn
            // captures onto the last rank.
            for (int p : {CbfBoard::QUEEN, CbfBoard::ROOK, CbfBoard::BISHOP, CbfBoard::KNIGHT}) add(from, to, p);
        } else {
            add(from, to);
        }
    }
    void pawn(int file, int rank) {
        int dir = own_ ? -1 : 1;
        int start = own_ ? 6 : 1;
        int from = CbfBoard::index(file, rank);
        int r1 = rank + dir;
        if (r1 < 0 || r1 > 7) return;
        if (b_.squares[CbfBoard::index(file, r1)] == 0) {
            // The double step is numbered before the single one. From the start rank, r1 + dir
            // cannot leave the board.
            if (rank == start && b_.squares[CbfBoard::index(file, r1 + dir)] == 0)
                add(from, CbfBoard::index(file, r1 + dir));
            pawnTo(from, CbfBoard::index(file, r1));
        }
        for (int df : {-1, 1}) {
            int f = file + df;
            if (f >= 0 && f <= 7 && isEnemy(CbfBoard::index(f, r1))) pawnTo(from, CbfBoard::index(f, r1));
        }
        int epRank = own_ ? 3 : 4;
        // The marker is a file plus 1. With marker 5 and a White pawn on d5, f is 4, one file to
        // the right, and the candidate is d5 to the empty square e6.
        if (rank == epRank && b_.epMarker != 0) {
            int f = b_.epMarker - 1;
            if ((f == file - 1 || f == file + 1) && b_.squares[CbfBoard::index(f, r1)] == 0)
                add(from, CbfBoard::index(f, r1));
        }
    }

    const CbfBoard& b_;
    int n_;
    uint8_t own_;
    int count_ = 0;
    CbfMove move_;
};

} // namespace

void CbfBoard::standardStart() {
    static constexpr uint8_t back[8] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK};
    for (auto& s : squares) s = EMPTY;
    for (int f = 0; f < 8; ++f) {
        squares[index(f, 0)] = back[f];
        squares[index(f, 1)] = PAWN;
        squares[index(f, 6)] = PAWN | BLACK;
        squares[index(f, 7)] = back[f] | BLACK;
    }
    epMarker = 0;
    blackToMove = 0;
    castleWK = castleWQ = castleBK = castleBQ = true;
    moveNumber = 1;
}

bool DecodeCbfMove(const CbfBoard& board, int n, CbfMove& out) {
    // With n at 0 the count would already be reached and an empty move would pass as found. On
    // failure out is left unchanged.
    if (n < 1) return false;
    Enumerator e(board, n);
    for (int sq = 0; sq < 64 && !e.found(); ++sq) e.square(sq);
    if (!e.found()) return false;
    out = e.move();
    return true;
}

void MakeCbfMove(CbfBoard& b, const CbfMove& m) {
    uint8_t piece = b.squares[m.from];
    uint8_t colour = piece & CbfBoard::BLACK;
    int fromFile = m.from / 8, toFile = m.to / 8, fromRank = m.from % 8, toRank = m.to % 8;
    bool pawn = (piece & 7) == CbfBoard::PAWN;
    // A pawn that changes file onto an empty square captures en passant: the man taken stands on
    // the rank it came from. This has to be tested before the pawn is written to its target.
    if (pawn && fromFile != toFile && b.squares[m.to] == 0) b.squares[CbfBoard::index(toFile, fromRank)] = 0;
    b.squares[m.to] = piece;
    b.squares[m.from] = 0;
    // The promotion code has no colour, so the pawn's bit is added: a Black queen becomes 2 | 8 =
    // 10.
    if (pawn && (toRank == 0 || toRank == 7) && m.promotion) b.squares[m.to] = static_cast<uint8_t>(m.promotion | colour);
    // e2-e4 sets 5; other moves clear the marker, which limits en passant to the very next move.
    b.epMarker = pawn && (toRank - fromRank == 2 || fromRank - toRank == 2) ? static_cast<uint8_t>(fromFile + 1) : 0;
    // A king moving two files is a castling: for e1-g1 the rook goes from h1 to f1.
    if ((piece & 7) == CbfBoard::KING && (toFile - fromFile == 2 || fromFile - toFile == 2)) {
        int rookFrom = toFile == 6 ? 7 : 0, rookTo = toFile == 6 ? 5 : 3;
        b.squares[CbfBoard::index(rookTo, fromRank)] = b.squares[CbfBoard::index(rookFrom, fromRank)];
        b.squares[CbfBoard::index(rookFrom, fromRank)] = 0;
    }
    // Tested before the side changes, so the number rises after Black's move.
    if (b.blackToMove) ++b.moveNumber;
    b.blackToMove = !b.blackToMove;
}
