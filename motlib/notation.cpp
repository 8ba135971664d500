#include "motlib/notation.h"

#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"

char TexteCoup[16];

namespace {
const char LettresPieces[] = "XPNBRQK";
const char LettresPromotion[] = "NBRQ";
inline char Colonne(int sq) {
    return static_cast<char>('a' + sq % 10 - 1);
}
inline char Rangee(int sq) {
    return static_cast<char>('1' + sq / 10 - 2);
}
} // namespace

const char* CoupEnTexte(const Coup* m) {
    char* p = TexteCoup;
    if (m->flags & COUP_ROQUE) {
        for (const char* s = m->to < m->from ? "o-o-o" : "o-o"; *s;)
            *p++ = *s++;
    } else {
        *p++ = Colonne(m->from);
        *p++ = Rangee(m->from);
        *p++ = (m->flags & COUP_PRISE) ? 'x' : '-';
        *p++ = Colonne(m->to);
        *p++ = Rangee(m->to);
        if (m->flags & COUP_PROMOTION) {
            *p++ = LettresPromotion[(m->flags >> COUP_PIECE_SHIFT) & 3];
        } else if (m->flags & COUP_EP) {
            *p++ = 'e';
            *p++ = 'p';
        }
    }
    if (m->flags & COUP_MAT)
        *p++ = '#';
    else if (m->flags & COUP_ECHEC)
        *p++ = '+';
    else if (m->flags & COUP_NULLE)
        *p++ = '=';
    *p = 0;
    return TexteCoup;
}

namespace {
// Whether a knight, bishop, rook or queen on from could step to to on the
// board as it stands, legal or not.
bool Atteint(int type, int from, int to) {
    static const int sauts[] = {-21, -19, -12, -8, 8, 12, 19, 21};
    static const int directions[] = {-11, -9, 9, 11, -10, -1, 1, 10};
    if (type == CAVALIER) {
        for (int d : sauts)
            if (from + d == to) return true;
        return false;
    }
    const int premiere = type == TOUR ? 4 : 0;
    const int derniere = type == FOU ? 4 : 8;
    for (int k = premiere; k < derniere; ++k) {
        for (int sq = from + directions[k]; sq >= 0 && sq < 120 && Echiquier[sq] != HORS; sq += directions[k]) {
            if (sq == to) return true;
            if (Echiquier[sq] != VIDE) break;
        }
    }
    return false;
}

// Whether no other legal move can share the move's text without its from
// square: castling, a pawn (one pawn per file reaches a square), the king,
// or a man no other of its kind can reach the target square beside.
bool SansAmbiguite(const Coup* m) {
    if (m->flags & COUP_ROQUE) return true;
    const uint8_t piece = Echiquier[m->from];
    const int type = TypePiece(piece);
    if (type == PION || type == ROI) return true;
    if (type < CAVALIER || type > DAME) return false;
    for (int sq = 21; sq <= 98; ++sq)
        if (sq != m->from && Echiquier[sq] == piece && Atteint(type, sq, m->to)) return false;
    return true;
}
} // namespace

void CoupEnAlgebrique(const Coup* m, char* out) {
    CalculeEchecs(Trait);
    if (SansAmbiguite(m)) {
        // The move alone is the whole list that names its target.
        CoupEnAlgebriqueParmi(m, m, 1, out);
        return;
    }
    GenereCoups(1);
    CoupEnAlgebriqueParmi(m, &ListeCoups[BornesCoups[1]], BornesCoups[2] - BornesCoups[1], out);
}

void CoupEnAlgebriqueParmi(const Coup* m, const Coup* legaux, int nombre, char* out) {
    char* p = out;
    if (!(m->flags & COUP_ROQUE)) {
        // The shortest form that names exactly one legal move.
        const int type = TypePiece(Echiquier[m->from]);
        const bool prise = (m->flags & (COUP_EP | COUP_PRISE)) != 0;
        for (int k = 0; k < 4; ++k) {
            const bool colonne = (k & 1) || (prise && type == PION);
            const bool rangee = (k & 2) != 0;
            int n = 0;
            for (int i = 0; i < nombre; ++i) {
                const Coup& c = legaux[i];
                if (c.to != m->to || TypePiece(Echiquier[c.from]) != type) continue;
                if ((m->flags & COUP_PROMOTION) &&
                    (c.flags & COUP_PIECE_MASK) != (m->flags & COUP_PIECE_MASK))
                    continue;
                if (colonne && c.from % 10 != m->from % 10) continue;
                if (rangee && c.from / 10 != m->from / 10) continue;
                ++n;
            }
            if (n != 1) continue;
            if (type != PION) *p++ = LettresPieces[type];
            if (colonne) *p++ = Colonne(m->from);
            if (rangee) *p++ = Rangee(m->from);
            if (prise) *p++ = 'x';
            *p++ = Colonne(m->to);
            *p++ = Rangee(m->to);
            break;
        }
        if (m->flags & COUP_PROMOTION) *p++ = LettresPromotion[(m->flags >> COUP_PIECE_SHIFT) & 3];
        if (m->flags & COUP_EP)
            for (const char* s = " ep."; *s;)
                *p++ = *s++;
    }
    // Check or mate after the move.
    const uint8_t ep = CaseEnPassant;
    Coup c = *m;
    if (JoueCoup(&c)) {
        if (Echec1 || Echec2) {
            GenereCoups(2);
            *p++ = BornesCoups[3] == BornesCoups[2] ? '#' : '+';
        }
        DejoueCoup(&c);
    }
    CaseEnPassant = ep;
    CalculeEchecs(Trait);
    *p = 0;
}
