#include "gamestate/positioncheck.h"

#include "gamestate/hostservices.h"
#include "motlib/moteur.h"

namespace {

std::string squareName(int sq) {
    return {static_cast<char>('a' + sq % 10 - 1), static_cast<char>('1' + sq / 10 - 2)};
}

// Whether a man of colour `by` attacks square sq of the 10x12 board b.
bool attacked(const uint8_t* b, int sq, int by) {
    const uint8_t colour = by ? NOIR : 0;
    auto is = [&](int s, int type) { return b[s] != HORS && b[s] == (type | colour); };
    for (int d : {-21, -19, -12, -8, 8, 12, 19, 21})
        if (is(sq + d, CAVALIER)) return true;
    for (int d : {-11, -10, -9, -1, 1, 9, 10, 11})
        if (is(sq + d, ROI)) return true;
    // A white pawn takes upwards (+9, +11), so it attacks sq from sq - 9 and sq - 11.
    const int pawn = by ? 1 : -1;
    if (is(sq + 9 * pawn, PION) || is(sq + 11 * pawn, PION)) return true;
    for (int d : {-11, -9, 9, 11, -10, -1, 1, 10}) {
        const bool diagonal = d == -11 || d == -9 || d == 9 || d == 11;
        for (int s = sq + d; b[s] != HORS; s += d) {
            if (b[s] == VIDE) continue;
            if (is(s, DAME) || is(s, diagonal ? FOU : TOUR)) return true;
            break;
        }
    }
    return false;
}

} // namespace

std::string PositionRefusal(const PositionRecord& r) {
    // The engine's test refuses all that the checks below name: they only
    // tell the user why, once it has refused.
    if (VerifiePosition(r).ok()) return {};
    int kings[2] = {0, 0}, men[2] = {0, 0}, kingSquare[2] = {0, 0};
    for (int rank = 20; rank <= 90; rank += 10) {
        for (int sq = rank + 1; sq <= rank + 8; ++sq) {
            const uint8_t p = r.Echiquier[sq];
            if (p == VIDE) continue;
            const int side = CouleurPiece(p);
            ++men[side];
            if (TypePiece(p) == ROI) {
                ++kings[side];
                kingSquare[side] = sq;
            }
            if (TypePiece(p) == PION && (sq < 30 || sq > 90))
                return pm::localFormat("A pawn stands on the first or the last rank (%s).", {squareName(sq)});
        }
    }
    static const char* const oneKing[2] = {"White must have exactly one king.", "Black must have exactly one king."};
    static const char* const tooMany[2] = {"White has more than 16 men.", "Black has more than 16 men."};
    for (int side = 0; side < 2; ++side) {
        if (kings[side] != 1) return pm::localText(oneKing[side]);
        if (men[side] > 16) return pm::localText(tooMany[side]);
    }
    const int toMove = r.Trait & 1;
    if (attacked(r.Echiquier, kingSquare[1 - toMove], toMove)) return pm::localText("The side not to move is in check.");
    // Whatever else the engine refuses.
    return pm::localText("This position cannot occur in a game.");
}
