/*
 * Answers whether a move on the lesson board follows the rules of chess. The board is copied into
 * an engine position record; if the engine accepts it, its globals are filled and the move is
 * looked up among the generated ones, otherwise a plain test of how the piece moves decides.
 * Castling and en passant rights come from LessonRights, which is set from the board and updated
 * before each move. The engine's globals are overwritten and not put back, so calls must not
 * overlap each other or other use of the engine.
 */
#include "tutorial/movelegality.h"

#include <cstdlib>
#include <mutex>

#include "motlib/generecoups.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"

namespace {

// On the engine's board a1 is 21 and a rank is ten further on, so e1 is 25 and e8 is 95.
int index(Square s) {
    return Case(s.file, s.rank);
}
bool isWhite(int code) {
    return code != 0 && code <= 16;
}

// Builds the engine's ray table once, on an empty board with its border marked. It writes to the
// global board, so it has to run before a position is put there.
void prepareRays() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int sq = 0; sq < 120; ++sq)
            Echiquier[sq] = SurEchiquier(sq) ? uint8_t{VIDE} : uint8_t{HORS};
        InitRayons();
    });
}

// The piece codes are taken over unchanged, which works only as long as the lesson board and the
// engine number the pieces alike.
void loadBoard(const LessonBoard& board, uint8_t* out) {
    for (int sq = 0; sq < 120; ++sq)
        out[sq] = SurEchiquier(sq) ? uint8_t{VIDE} : uint8_t{HORS};
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            out[Case(f, r)] = static_cast<uint8_t>(board.piece({f, r}));
}

// Looks only at the squares between the two ends. The target must lie a whole number of steps
// away, or the loop would never meet it.
bool pathClear(const uint8_t* b, int from, int to, int step) {
    for (int s = from + step; s != to; s += step)
        if (b[s] != VIDE) return false;
    return true;
}

// How the men move, without regard to checks.
bool movesLikeItsPiece(const uint8_t* b, const LessonRights& rights, int from, int to) {
    const uint8_t piece = b[from];
    const uint8_t target = b[to];
    const int side = CouleurPiece(piece);
    if (target != VIDE && CouleurPiece(target) == side) return false;
    const int type = TypePiece(piece);
    if (type == PION) {
        const int step = side ? -10 : 10;
        const int startRank = side ? 6 : 1;
        if (to == from + step) return target == VIDE;
        // The division gives the rank from 0: a pawn on e2 is on 35, (35 - 21) / 10 is 1, and it
        // may go to 55 if 45 and 55 are empty.
        if (to == from + 2 * step)
            return (from - 21) / 10 == startRank && b[from + step] == VIDE && target == VIDE;
        if (to == from + step - 1 || to == from + step + 1) {
            const bool passedOver = rights.enPassant.valid() && to == index(rights.enPassant);
            return target != VIDE || passedOver;
        }
        return false;
    }
    if (type == ROI) {
        const int home = side ? 95 : 25;
        // For white the rook is looked for on 28 or 21, and all squares between it and the king
        // must be empty, b1 included. Attacked squares are not considered.
        if (from == home && (to == home + 2 || to == home - 2)) {
            const bool kingSide = to > from;
            const int rook = kingSide ? home + 3 : home - 4;
            return (rights.castling[side] & (kingSide ? 1 : 2)) && b[rook] == (TOUR | (side ? NOIR : 0)) &&
                   pathClear(b, from, rook, kingSide ? 1 : -1);
        }
    }
    static const uint8_t kind[7] = {0, 0, 2, 4, 8, 16, 32};
    // The table gives for two squares the kinds of piece that can go from one to the other, one
    // bit a kind, and beside it the step, which is signed. Pawns have been dealt with above, so
    // their entry is 0.
    if (!(TableRayons[from][to][0] & kind[type])) return false;
    if (type == CAVALIER || type == ROI) return true;
    return pathClear(b, from, to, static_cast<int8_t>(TableRayons[from][to][1]));
}

} // namespace

LessonRights LessonRights::fromHomeSquares(const LessonBoard& board) {
    LessonRights r;
    for (int side = 0; side < 2; ++side) {
        const int rank = side ? 7 : 0;
        const int colour = side ? NOIR : 0;
        // No king on its home square means no castling for that side, whatever its rooks do.
        if (board.piece({4, rank}) != (ROI | colour)) continue;
        if (board.piece({7, rank}) == (TOUR | colour)) r.castling[side] |= 1;
        if (board.piece({0, rank}) == (TOUR | colour)) r.castling[side] |= 2;
    }
    return r;
}

// Must be called before the piece is moved, as it reads the mover from the starting square. The
// old en passant square is dropped first, so it lasts for one move; e2 to e4 sets rank (1 + 3) / 2
// = 2.
void LessonRights::afterMove(const LessonBoard& board, Square from, Square to) {
    const int code = board.piece(from);
    enPassant = {};
    if ((code & 7) == PION && std::abs(to.rank - from.rank) == 2 && to.file == from.file)
        enPassant = {from.file, (from.rank + to.rank) / 2};
    // A king or rook leaving its home, or a rook taken there, ends that castling.
    for (Square s : {from, to}) {
        for (int side = 0; side < 2; ++side) {
            const int rank = side ? 7 : 0;
            if (s.rank != rank) continue;
            // It does not matter which piece touches the square: a capture on h8 ends black's king
            // side castling just as the rook's leaving does.
            if (s.file == 4) castling[side] = 0;
            if (s.file == 7) castling[side] &= ~1;
            if (s.file == 0) castling[side] &= ~2;
        }
    }
}

bool IsLessonMoveLegal(const LessonBoard& board, const LessonRights& rights, Square from, Square to) {
    if (!from.valid() || !to.valid() || board.piece(from) == 0 || from == to) return false;
    prepareRays();
    const int side = isWhite(board.piece(from)) ? 0 : 1;
    PositionRecord record{};
    loadBoard(board, record.Echiquier);
    record.Trait = static_cast<uint8_t>(side);
    record.RoquesBlancs = rights.castling[0];
    record.RoquesNoirs = rights.castling[1];
    // Since one side may move twice running, its own double step can still be noted. White can
    // take only on rank 5 and black on rank 2, counted from 0, so after e2 to e4 another white
    // move passes no square to the engine.
    const bool mayTakePassing = rights.enPassant.valid() && rights.enPassant.rank == (side ? 2 : 5);
    record.CaseEnPassant = mayTakePassing ? static_cast<uint8_t>(index(rights.enPassant)) : 0;
    record.DemiCoupCourant = -1;
    if (!VerifiePosition(record).ok())
        return movesLikeItsPiece(record.Echiquier, rights, index(from), index(to));
    for (int sq = 0; sq < 120; ++sq)
        Echiquier[sq] = record.Echiquier[sq];
    Trait = record.Trait;
    RoquesBlancs = record.RoquesBlancs;
    RoquesNoirs = record.RoquesNoirs;
    CaseEnPassant = record.CaseEnPassant;
    // The piece lists are made from the board just copied, then the checks are worked out, and
    // only then are moves generated.
    InitListesPieces();
    CalculeEchecs(Trait);
    GenereCoups(1);
    // Only the two squares are compared, so the piece chosen at a promotion plays no part.
    for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i)
        if (ListeCoups[i].from == index(from) && ListeCoups[i].to == index(to)) return true;
    return false;
}

// Tests the shape of the move alone, not rights or empty squares. From e1 to g1 it gives h1 to f1,
// from e1 to c1 a1 to d1; other moves give nothing.
std::optional<std::pair<Square, Square>> CastlingRookMove(const LessonBoard& board, Square from, Square to) {
    const int king = board.piece(from);
    if (king != LessonBoard::WhatPiece('K') && king != LessonBoard::WhatPiece('k')) return std::nullopt;
    const int home = king == LessonBoard::WhatPiece('K') ? 0 : 7;
    if (from != Square{4, home} || to.rank != home || std::abs(to.file - 4) != 2) return std::nullopt;
    const bool kingSide = to.file == 6;
    return std::pair{Square{kingSide ? 7 : 0, home}, Square{kingSide ? 5 : 3, home}};
}
