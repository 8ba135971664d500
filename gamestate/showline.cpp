// Showing a line of the engine's moves on the views of a game, one move
// after the other with a pause, as a demonstration. Only the board array
// (restored at the end) and the views change; the tree and the engine's
// position stay as they are.
#include "gamestate/partie.h"

#include "gamestate/sessionpgn.h"
#include "motlib/moteur.h"
#include "platform/core/keystate.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace {

constexpr unsigned kPauseMs = 800;

bool isFile(char c) {
    return c >= 'a' && c <= 'h';
}
bool isRank(char c) {
    return c >= '1' && c <= '8';
}

// True when the word begins with a square; file and rank are set.
bool leadingSquare(const std::string& w, int& file, int& rank) {
    if (w.size() < 2 || !isFile(w[0]) || !isRank(w[1])) return false;
    file = w[0] - 'a';
    rank = w[1] - '1';
    return true;
}

bool isPawn(int code) {
    return TypePiece(static_cast<uint8_t>(code)) == PION;
}
bool isKing(int code) {
    return code == ROI || code == ROI + NOIR;
}
int colourOf(int code) {
    return code >= NOIR ? 1 : 0;
}

} // namespace

void CPartie::ReplayMoveToken(const char* move) {
    const std::string t = move ? move : "";
    if (t.size() < 5) return;
    int ff = 0, fr = 0, tf = 0, tr = 0;
    // Squares outside the board are never indexed.
    if (!leadingSquare(t, ff, fr) || !leadingSquare(t.substr(3), tf, tr)) return;
    const int piece = board[ff][fr];
    const bool ontoEmpty = board[tf][tr] == 0;
    MovePieceOnViews(ff, fr, tf, tr);
    board[tf][tr] = piece;
    board[ff][fr] = 0;
    // Castling written as the king's two-file step brings its rook along.
    if ((t.size() == 5 || t[5] == '+') && isKing(piece) && (tf - ff == 2 || ff - tf == 2)) {
        const int rookFrom = tf > ff ? 7 : 0, rookTo = tf > ff ? 5 : 3;
        MovePieceOnViews(rookFrom, tr, rookTo, tr);
        board[rookTo][tr] = board[rookFrom][tr];
        board[rookFrom][tr] = 0;
        ShowPieceOnViews(board[rookTo][tr], rookTo, tr);
    }
    // A pawn taking diagonally onto an empty square took en passant.
    if (isPawn(piece) && ff != tf && ontoEmpty) {
        board[tf][fr] = 0;
        EraseSquareOnViews(tf, fr);
        ShowPieceOnViews(0, tf, fr);
    }
    // A promotion letter follows the squares, after "-" or "x".
    if (isPawn(piece) && (tr == 0 || tr == 7) && t.size() >= 6) {
        const char* letters = "NBRQ";
        const char* at = std::strchr(letters, t[5]);
        if (at && *at) board[tf][tr] = piece + static_cast<int>(at - letters) + 1;
    }
    EraseSquareOnViews(tf, tr);
    ShowPieceOnViews(board[tf][tr], tf, tr);
    wait(kPauseMs, 1);
}

void CPartie::ReplayMoveString(char* line) {
    // 1. The board aside; the words of the line, a leading move number skipped.
    int32_t kept[8][8];
    std::memcpy(kept, board, sizeof kept);
    std::vector<std::string> words;
    {
        std::istringstream in(line ? line : "");
        for (std::string w; in >> w;)
            words.push_back(w);
    }
    size_t first = 0;
    int file = 0, rank = 0;
    // A line that begins with the move just made names its emptied square.
    bool madeFirst = false;
    if (!words.empty() && currentNode) {
        int tf = 0, tr = 0;
        const Coup& m = currentNode->move;
        madeFirst = words[0].size() >= 5 && leadingSquare(words[0], file, rank) &&
                    leadingSquare(words[0].substr(3), tf, tr) && Case(file, rank) == m.from &&
                    Case(tf, tr) == m.to;
    }
    if (!madeFirst && !words.empty() && words[0].rfind("o-o", 0) != 0 &&
        !(leadingSquare(words[0], file, rank) && board[file][rank] != 0))
        first = 1;
    int side = SideToMove();
    // 2. That move is shown taken back first.
    if (first < words.size() && currentNode &&
        (madeFirst || (leadingSquare(words[first], file, rank) && board[file][rank] &&
                       colourOf(board[file][rank]) != side))) {
        const Coup& m = currentNode->move;
        const int ff = m.from % 10 - 1, fr = m.from / 10 - 2, tf = m.to % 10 - 1, tr = m.to / 10 - 2;
        if (ff >= 0 && ff < 8 && fr >= 0 && fr < 8 && tf >= 0 && tf < 8 && tr >= 0 && tr < 8) {
            const int piece = board[tf][tr];
            MovePieceOnViews(tf, tr, ff, fr);
            board[ff][fr] = (m.flags & COUP_PROMOTION) ? PION + (piece & NOIR) : piece;
            board[tf][tr] = 0;
            const int victim = VictimeCoup(m);
            if (victim) {
                const int code = victim + ((piece & NOIR) ^ NOIR);
                const int vr = (m.flags & COUP_EP) ? fr : tr;
                board[tf][vr] = code;
                ShowPieceOnViews(code, tf, vr);
            }
            side ^= 1;
        }
    }
    // 3. A castling at the start, on the rank of the side to move.
    if (first < words.size() && words[first].rfind("o-o", 0) == 0) {
        const int r = side == 0 ? 0 : 7;
        const bool queenSide = words[first].rfind("o-o-o", 0) == 0;
        const int kingTo = queenSide ? 2 : 6, rookFrom = queenSide ? 0 : 7, rookTo = queenSide ? 3 : 5;
        MovePieceOnViews(4, r, kingTo, r);
        MovePieceOnViews(rookFrom, r, rookTo, r);
        board[kingTo][r] = board[4][r];
        board[4][r] = 0;
        board[rookTo][r] = board[rookFrom][r];
        board[rookFrom][r] = 0;
        wait(kPauseMs, 1);
        ++first;
    }
    // 4. The moves, until the end or Ctrl.
    for (size_t i = first; i < words.size(); ++i) {
        if (i > first && pm::isKeyDown(pm::Key::Control)) break;
        const std::string& w = words[i];
        if (w[0] == 'o' || !leadingSquare(w, file, rank) || board[file][rank] == 0) continue;
        ReplayMoveToken(w.c_str());
    }
    // 5. The game's position again.
    std::memcpy(board, kept, sizeof kept);
    RefreshGameWindows();
}
