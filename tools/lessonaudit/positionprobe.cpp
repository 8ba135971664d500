/*
 * Answers questions about a lesson position by combining the lesson's own move rules with the
 * engine. Moves are listed and played on LessonBoard copies; the result is written as FEN and
 * loaded into the engine, which then reports checks, available moves or a mate. The engine keeps
 * its position in globals, so each load replaces the last one and answers must be read before the
 * next.
 */
#include "tools/lessonaudit/positionprobe.h"

#include <cstdlib>

#include "bench/fenrecord.h"
#include "motlib/cherchemat.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/moteur.h"
#include "motlib/recherchemat.h"

namespace {

bool whitePiece(int code) {
    return code != 0 && code <= 16;
}

// Our engine on the position, its check vectors set; false when it refuses it.
bool load(const std::string& fen) {
    // The mate finder keeps its nodes in the table; a host may have freed it.
    if (!TableHash || TailleHash <= 0) {
        TailleHash = 16;
        AlloueHash();
    }
    InitEngineHooks();
    VideCoefficients();
    InitMoteur();
    if (!pmbench::ChargeFen(fen)) return false;
    // These work on the position just loaded, so they can run only after ChargeFen has succeeded.
    CompteMateriel();
    CalculeEchecs(Trait);
    return true;
}

bool sideToMoveHasMove() {
    CalculeEchecs(Trait);
    GenereCoups(1);
    // The moves generated for ply 1 lie between these two bounds; equal bounds mean there is none.
    // A position must have been loaded first.
    return BornesCoups[2] > BornesCoups[1];
}

} // namespace

std::string LessonMove::uci() const {
    std::string s = {static_cast<char>('a' + from.file), static_cast<char>('1' + from.rank),
                     static_cast<char>('a' + to.file), static_cast<char>('1' + to.rank)};
    return promotion ? s + "q" : s;
}

std::string LessonFen(const LessonBoard& board, const LessonRights& rights, int side) {
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int code = board.piece({file, rank});
            if (code == 0) {
                ++empty;
                continue;
            }
            // A run of empty squares is written as one digit before the next piece or at the end
            // of the rank: a lone white king on the e-file gives "4K3".
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            // The low three bits give the kind of piece, 1 for a pawn up to 6 for a king, and
            // index this string.
            const char letter = " PNBRQK"[code & 7];
            fen += whitePiece(code) ? letter : static_cast<char>(letter - 'A' + 'a');
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    std::string castling;
    if (rights.castling[0] & 1) castling += 'K';
    if (rights.castling[0] & 2) castling += 'Q';
    if (rights.castling[1] & 1) castling += 'k';
    if (rights.castling[1] & 2) castling += 'q';
    if (castling.empty()) castling = "-";
    std::string ep = "-";
    // The square is written only if the side to move could capture there: the sixth rank (index 5)
    // for White, the third (index 2) for Black. After e2e4 that is e3 with Black to move.
    if (rights.enPassant.valid() && rights.enPassant.rank == (side ? 2 : 5))
        ep = {static_cast<char>('a' + rights.enPassant.file), static_cast<char>('1' + rights.enPassant.rank)};
    return fen + (side ? " b " : " w ") + castling + " " + ep + " 0 1";
}

std::vector<LessonMove> LegalLessonMoves(const LessonBoard& board, const LessonRights& rights, int side) {
    std::vector<LessonMove> moves;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            const Square from{f, r};
            const int code = board.piece(from);
            if (code == 0 || whitePiece(code) != (side == 0)) continue;
            for (int tf = 0; tf < 8; ++tf)
                for (int tr = 0; tr < 8; ++tr) {
                    const Square to{tf, tr};
                    // All 64 destinations are tried for each piece of the side, so the list
                    // follows the lesson's legality test and not the engine's generator. A
                    // promotion appears once, as a queen.
                    if (!IsLessonMoveLegal(board, rights, from, to)) continue;
                    LessonMove m{from, to};
                    const bool pawn = (code & 7) == PION;
                    // A pawn that changes file onto an empty square is capturing en passant.
                    m.capture = board.piece(to) != 0 || (pawn && from.file != to.file);
                    m.promotion = pawn && (to.rank == 0 || to.rank == 7);
                    moves.push_back(m);
                }
        }
    return moves;
}

void PlayLessonMove(LessonBoard& board, LessonRights& rights, const LessonMove& move) {
    const int code = board.piece(move.from);
    const bool pawn = (code & 7) == PION, king = (code & 7) == ROI;
    // The pawn taken stands beside the origin: for e5 to d6 with d6 empty, d5 is cleared. The test
    // needs the destination as it was before the move.
    if (pawn && move.from.file != move.to.file && board.piece(move.to) == 0)
        board.setPiece({move.to.file, move.from.rank}, 0);
    if (king && std::abs(move.to.file - move.from.file) == 2) {
        const bool kingSide = move.to.file > move.from.file;
        // A king going from e1 to g1 brings the rook from h1 to f1; going to c1, from a1 to d1.
        const Square rook{kingSide ? 7 : 0, move.from.rank}, rookTo{kingSide ? 5 : 3, move.from.rank};
        board.setPiece(rookTo, board.piece(rook));
        board.setPiece(rook, 0);
    }
    // The update runs while the moving piece is still on its origin square.
    rights.afterMove(board, move.from, move.to);
    // Keeping the colour bit makes the new queen belong to the pawn's side.
    board.setPiece(move.to, move.promotion ? (code & NOIR) | DAME : code);
    board.setPiece(move.from, 0);
}

bool JudgeablePosition(const LessonBoard& board) {
    int kings[2] = {0, 0};
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            const int code = board.piece({f, r});
            if ((code & 7) == ROI) ++kings[whitePiece(code) ? 0 : 1];
        }
    return kings[0] == 1 && kings[1] == 1;
}

MoveEffect EffectOf(const LessonBoard& board, const LessonRights& rights, int side, const LessonMove& move) {
    LessonBoard b = board;
    LessonRights r = rights;
    PlayLessonMove(b, r, move);
    MoveEffect e;
    // If the position cannot be judged or loaded, all three flags stay false, which looks the same
    // as a quiet move.
    if (!JudgeablePosition(b) || !load(LessonFen(b, r, 1 - side))) return e;
    e.check = Echec1 || Echec2;
    const bool moves = sideToMoveHasMove();
    e.mate = e.check && !moves;
    e.stalemate = !e.check && !moves;
    return e;
}

bool ForcesMate(const LessonBoard& board, const LessonRights& rights, int side, const LessonMove& move, int n) {
    LessonBoard b = board;
    LessonRights r = rights;
    PlayLessonMove(b, r, move);
    const MoveEffect e = EffectOf(board, rights, side, move);
    if (e.mate) return true;
    // A stalemate must be ruled out here: with no replies the loop below would not run and the
    // function would return true.
    if (n <= 1 || e.stalemate || !JudgeablePosition(b)) return false;
    for (const LessonMove& reply : LegalLessonMoves(b, r, 1 - side)) {
        LessonBoard after = b;
        LessonRights afterRights = r;
        PlayLessonMove(after, afterRights, reply);
        if (!load(LessonFen(after, afterRights, side))) return false;
        VideRechercheMat();
        const int found = ChercheMat(n - 1);
        // Each reply must be met by a mate within the moves left. For n = 3 the finder has to
        // return 1 or 2 after every reply; one reply without such a mate disproves the whole.
        if (found < 1 || found > n - 1) return false;
    }
    return true;
}

bool AllowsMate(const LessonBoard& board, const LessonRights& rights, int side, const LessonMove& move, int n) {
    LessonBoard b = board;
    LessonRights r = rights;
    PlayLessonMove(b, r, move);
    // A position that cannot be judged or loaded gives false, the same answer as when no mate is
    // found.
    if (!JudgeablePosition(b) || !load(LessonFen(b, r, 1 - side))) return false;
    VideRechercheMat();
    return ChercheMat(n) > 0;
}
