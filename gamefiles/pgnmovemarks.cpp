/*
 * Gives a move its shortest unambiguous text, and tells check from mate once it is made. Both
 * functions read the engine's global board, at different moments: writeWeighed needs the moving
 * man still on its from square, CheckMarkOfCheck needs the move made and the checked side in
 * Trait.
 */
#include "gamefiles/pgnmovemarks.h"

#include "gamefiles/pgnsanmoves.h"
#include "motlib/generecoups.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"

void pgnmarks::writeWeighed(const Coup& move, const Coup* legal, int count, std::string& out) {
    using pgnmarks::kNames;
    if (move.flags & COUP_ROQUE) {
        out = move.from < move.to ? "O-O" : "O-O-O";
        return;
    }
    const int type = TypePiece(Echiquier[move.from]);
    const bool capture = (move.flags & (COUP_EP | COUP_PRISE)) != 0;
    const bool pawnCapture = capture && type == PION;
    // The shortest form that names one legal move: none, the file, the rank,
    // then both (a pawn's capture always names its file).
    int plain = 0, byFile = 0, byRank = 0, byBoth = 0;
    for (int i = 0; i < count; ++i) {
        const Coup& c = legal[i];
        if (c.to != move.to || TypePiece(Echiquier[c.from]) != type) continue;
        // One pawn's promotions share both squares; counted together, none of them would ever have
        // a form of its own.
        if ((move.flags & COUP_PROMOTION) && (c.flags & COUP_PIECE_MASK) != (move.flags & COUP_PIECE_MASK)) continue;
        const bool file = c.from % 10 == move.from % 10;
        const bool rank = c.from / 10 == move.from / 10;
        plain += !pawnCapture || file;
        byFile += file;
        byRank += (!pawnCapture || file) && rank;
        byBoth += file && rank;
    }
    char buf[16];
    char* p = buf;
    const int forms[4] = {plain, byFile, byRank, byBoth};
    // Bit 0 of k adds the from file, bit 1 the from rank. The move counts itself, so a count of 1
    // means no rival: with knights on b1 and f3 both reaching d2, plain is 2 and byFile 1, which
    // gives "Nbd2".
    for (int k = 0; k < 4; ++k) {
        if (forms[k] != 1) continue;
        if (type != PION) *p++ = "XPNBRQK"[type];
        if ((k & 1) || pawnCapture) *p++ = kNames.file[move.from];
        if (k & 2) *p++ = kNames.rank[move.from];
        if (capture) *p++ = 'x';
        *p++ = kNames.file[move.to];
        *p++ = kNames.rank[move.to];
        break;
    }
    if (move.flags & COUP_PROMOTION) {
        *p++ = '=';
        *p++ = "NBRQ"[(move.flags >> COUP_PIECE_SHIFT) & 3];
    }
    if (move.flags & COUP_EP)
        for (const char* s = " ep."; *s;) *p++ = *s++;
    out.assign(buf, static_cast<size_t>(p - buf));
}

char CheckMarkOfCheck(bool* engineAsked) {
    // The checked side has a move when its king has a safe step.
    const int side = Trait;
    const int king = ListePieces[side][0];
    const uint8_t own = side ? NOIR : 0;
    bool step = false;
    // The king is lifted off so that a line piece's attack runs on through its square; otherwise
    // stepping straight back along the checking line would look safe.
    Echiquier[king] = VIDE;
    for (const int d : {-1, -10, 1, 10, -9, -11, 9, 11}) {
        const uint8_t p = Echiquier[king + d];
        if (p == HORS || (p != VIDE && (p & NOIR) == own)) continue;
        if (!SquareAttacked(king + d, side)) {
            step = true;
            break;
        }
    }
    Echiquier[king] = own | ROI;
    if (step) return '+';
    if (engineAsked) *engineAsked = true;
    if (!Echec1 || Echec2) return MarqueEchecJoue();
    // A single check: another man takes the checker or steps between, or a
    // pawn takes the checking pawn en passant.
    for (int s = king + Echec1;; s += Echec1) {
        // Tried before the test for an occupied square, so that the last square, the checker's
        // own, counts as a capture.
        GenereCoupsVers(2, s);
        if (BornesCoups[3] > BornesCoups[2]) return '+';
        if (Echiquier[s] != VIDE) break;
    }
    // The capturing pawn lands behind the checker, off the line just walked: after d2-d4 checks a
    // king on e5, a pawn on e4 takes on d3.
    if (CaseEnPassant) {
        GenereCoupsVers(2, CaseEnPassant, PION);
        if (BornesCoups[3] > BornesCoups[2]) return '+';
    }
    return '#';
}
