#include "gamefiles/pgnsanmoves.h"

#include <cstring>

#include "motlib/generecoups.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"

namespace {

// The step from the king along which the man on sq is pinned, else 0.
// Apart: most men stand on no queen's line from their king.
[[gnu::noinline]] int pinWalk(int king, uint8_t own, int sq, const uint8_t* ray) {
    const int step = static_cast<int8_t>(ray[1]);
    int s = king + step;
    while (Echiquier[s] == VIDE) s += step;
    if (s != sq) return 0;
    s += step;
    while (Echiquier[s] == VIDE) s += step;
    const uint8_t p = Echiquier[s];
    if (p == HORS || (p & NOIR) == own) return 0;
    const int t = TypePiece(p);
    const uint8_t bit = t == FOU ? 4 : t == TOUR ? 8 : t == DAME ? 16 : 0;
    return (bit & ray[0]) ? step : 0;
}
inline int pinStep(int king, uint8_t own, int sq) {
    const uint8_t* ray = TableRayons[king][sq];
    return (ray[0] & 16) ? pinWalk(king, own, sq, ray) : 0;
}

// The kind bit of the man of each square code, by the code itself; 0 for
// pawns, which the attack test looks at from the square.
struct LineBitsOfMan {
    uint8_t of[256] = {};
    constexpr LineBitsOfMan() {
        for (int c = 0; c < 256; ++c) of[c] = (c & 7) == PION ? 0 : kBitGenre[c & 7];
    }
};
constexpr LineBitsOfMan kLineBitsOfMan;

// One record as the generator stores it, its padding zero.
Coup record(int from, int to, uint32_t flags) {
    const uint64_t v = static_cast<uint64_t>(from & 0xFF) | static_cast<uint64_t>(to & 0xFF) << 8 |
                       static_cast<uint64_t>(flags) << 32;
    Coup c;
    std::memcpy(&c, &v, sizeof c);
    return c;
}

} // namespace

bool SquareAttacked(int sq, int side) {
    if (side) {
        if (Echiquier[sq - 11] == PION || Echiquier[sq - 9] == PION) return true;
    } else {
        if (Echiquier[sq + 9] == (PION | NOIR) || Echiquier[sq + 11] == (PION | NOIR)) return true;
    }
    const int other = 1 - side;
    // Slot 0 is the king; the pawns were looked at from the square. The
    // lines are read from the square's row: its kind bits are the same both ways.
    const uint8_t* men = ListePieces[other];
    const uint8_t(*rays)[2] = TableRayons[sq];
    for (int i = NombrePieces[other]; i >= 0; --i) {
        const int from = men[i];
        const uint8_t bit = kLineBitsOfMan.of[Echiquier[from]];
        if (!(rays[from][0] & bit)) continue;
        if (bit & (2 | 32)) return true;
        const int step = static_cast<int8_t>(rays[from][1]);
        int s = sq + step;
        while (s != from && Echiquier[s] == VIDE) s += step;
        if (s == from) return true;
    }
    return false;
}

int LegalMovesOnto(int to, int kind, Coup* out) {
    if (CaseEnPassant && to == CaseEnPassant) return -1;
    const uint8_t victim = Echiquier[to];
    const uint8_t own = Trait ? NOIR : 0;
    if (victim == HORS || (victim != VIDE && (victim & NOIR) == own)) return 0;
    const uint32_t capture =
        victim == VIDE ? 0 : COUP_PRISE | (static_cast<uint32_t>(victim & 7) << COUP_VICTIME_SHIFT);
    const int king = ListePieces[Trait][0];
    int n = 0;
    if (kind == ROI) {
        if (!(TableRayons[king][to][0] & 32)) return 0;
        Echiquier[king] = VIDE;
        const bool attacked = SquareAttacked(to, Trait);
        Echiquier[king] = own | ROI;
        if (!attacked) out[n++] = record(king, to, capture);
        return n;
    }
    // Any other man must end a single check: take the checker or stand between.
    if (Echec1 && Echec2) return 0;
    if (Echec1) {
        for (int s = king + Echec1;; s += Echec1) {
            if (s == to) break;
            if (Echiquier[s] != VIDE) return 0;
        }
    }
    const uint8_t man = own | static_cast<uint8_t>(kind);
    if (kind == CAVALIER) {
        for (const int d : {-12, -21, -19, -8, 12, 21, 19, 8})
            if (Echiquier[to + d] == man && !pinStep(king, own, to + d)) out[n++] = record(to + d, to, capture);
        return n;
    }
    if (kind == FOU || kind == TOUR || kind == DAME) {
        // The men of the side on a line to the square with nothing between: a
        // few look-ups each where a walk out from the square would cross the board.
        static constexpr uint8_t kLineBits[8] = {0, 0, 0, 4, 8, 16, 0, 0};
        const uint8_t bit = kLineBits[kind];
        const uint8_t* men = ListePieces[Trait];
        for (int i = NombrePieces[Trait]; i >= 1; --i) {
            const int f = men[i];
            if (Echiquier[f] != man || !(TableRayons[f][to][0] & bit)) continue;
            const int d = static_cast<int8_t>(TableRayons[f][to][1]);
            int s = f + d;
            while (s != to && Echiquier[s] == VIDE) s += d;
            if (s != to) continue;
            const int pin = pinStep(king, own, f);
            if (!pin || pin == d || pin == -d) out[n++] = record(f, to, capture);
        }
        return n;
    }
    // Pawns, each promotion its own record.
    const int step = Trait ? -10 : 10;
    auto addPawn = [&](int from, uint32_t flags) {
        if (to < 30 || to > 90) {
            for (uint32_t piece = 4; piece-- > 0;)
                out[n++] = record(from, to, flags | COUP_PROMOTION | (piece << COUP_PIECE_SHIFT));
        } else {
            out[n++] = record(from, to, flags);
        }
    };
    if (victim == VIDE) {
        int f = to - step;
        if (Echiquier[f] == VIDE) {
            f -= step;
            if (!(f < 39 || f > 80)) f = 0;
        }
        if (f > 0 && Echiquier[f] == man) {
            const int pin = pinStep(king, own, f);
            if (!pin || pin == 10 || pin == -10) addPawn(f, 0);
        }
    } else {
        for (const int dx : {-1, 1}) {
            const int f = to - step - dx;
            if (Echiquier[f] != man) continue;
            const int dir = step + dx;
            const int pin = pinStep(king, own, f);
            if (!pin || pin == dir || pin == -dir) addPawn(f, capture);
        }
    }
    return n;
}

int LegalCastling(bool queenSide, Coup* out) {
    const int king = Trait ? 95 : 25;
    const uint8_t rights = (Trait ? RoquesNoirs : RoquesBlancs) & (queenSide ? 2 : 1);
    if (!rights || Echec1 || ListePieces[Trait][0] != king) return 0;
    const int d = queenSide ? -1 : 1;
    if (Echiquier[king + d] != VIDE || Echiquier[king + 2 * d] != VIDE || (queenSide && Echiquier[king - 3] != VIDE))
        return 0;
    // The king's square is out of check already; the two it crosses and lands on must be too.
    if (SquareAttacked(king + d, Trait) || SquareAttacked(king + 2 * d, Trait)) return 0;
    out[0] = record(king, king + 2 * d, COUP_ROQUE);
    return 1;
}

int PickPlainSanAmong(const PlainSan& san, const Coup* moves, int count) {
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const Coup& c = moves[i];
        if (san.fromFile >= 0 && c.from % 10 - 1 != san.fromFile) continue;
        const bool promotion = (c.flags & COUP_PROMOTION) != 0;
        if (promotion != (san.promotion != 0) || (promotion && PiecePromotion(c) != san.promotion)) continue;
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}
