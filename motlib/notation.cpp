/*
 * Turns moves into text, either as plain coordinates or in short algebraic form. For the algebraic
 * form, CoupEnAlgebrique generates the legal moves and hands them to CoupEnAlgebriqueParmi, which
 * has CoupEnAlgebriqueSansEchec write the body and then adds the check or mate mark. The move must
 * not have been played yet, because the moving piece is read from its starting square. CoupEnTexte
 * works without the board and takes its marks from the move's flags.
 */
#include "motlib/notation.h"

#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"

// Shared by all calls of CoupEnTexte, so a returned pointer shows the latest text only. A long
// case such as e5xd6ep+ takes 8 characters and the terminator.
char TexteCoup[16];

namespace {
const char LettresPieces[] = "XPNBRQK";
const char LettresPromotion[] = "NBRQ";
// Square 55 gives 55 % 10 - 1 = 4, file e, and in Rangee 55 / 10 - 2 = 3, rank 4.
inline char Colonne(int sq) {
    return static_cast<char>('a' + sq % 10 - 1);
}
inline char Rangee(int sq) {
    return static_cast<char>('1' + sq / 10 - 2);
}
} // namespace

// Reads the check state left by a move already made: 0 without check, otherwise mate when the side
// to move has no legal reply.
char MarqueEchecJoue() {
    if (!Echec1 && !Echec2) return 0;
    return AUnCoupLegal(2) ? '+' : '#';
}

const char* CoupEnTexte(const Coup* m) {
    char* p = TexteCoup;
    if (m->flags & COUP_ROQUE) {
        // Castling towards a lower square number is queen side, as from e1 = 25 to c1 = 23.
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
    // One mark at most is written: mate goes before check, and check before a draw.
    if (m->flags & COUP_MAT)
        *p++ = '#';
    else if (m->flags & COUP_ECHEC)
        *p++ = '+';
    else if (m->flags & COUP_NULLE)
        *p++ = '=';
    *p = 0;
    return TexteCoup;
}

void CoupEnAlgebrique(const Coup* m, char* out) {
    // The list of ply 1 starts where the root list ends, and fixes where the
    // check test's list of ply 2 goes.
    CalculeEchecs(Trait);
    GenereCoups(1);
    CoupEnAlgebriqueParmi(m, &ListeCoups[BornesCoups[1]], BornesCoups[2] - BornesCoups[1], out);
}

int CoupEnAlgebriqueSansEchec(const Coup* m, const Coup* legaux, int nombre, char* out) {
    char* p = out;
    if (!(m->flags & COUP_ROQUE)) {
        // The shortest form that names exactly one legal move.
        const int type = TypePiece(Echiquier[m->from]);
        const bool prise = (m->flags & (COUP_EP | COUP_PRISE)) != 0;
        // Tries no origin, then file, then rank, then both. With knights on b1 and f3 that can
        // reach d2, k = 0 counts two moves and k = 1 counts one, giving Nbd2. Pawn captures carry
        // the file from the start.
        for (int k = 0; k < 4; ++k) {
            const bool colonne = (k & 1) || (prise && type == PION);
            const bool rangee = (k & 2) != 0;
            int n = 0;
            for (int i = 0; i < nombre; ++i) {
                const Coup& c = legaux[i];
                if (c.to != m->to || TypePiece(Echiquier[c.from]) != type) continue;
                // Promotions to different pieces share both squares; without this test they would
                // count as rivals and no form would be unique.
                if ((m->flags & COUP_PROMOTION) &&
                    (c.flags & COUP_PIECE_MASK) != (m->flags & COUP_PIECE_MASK))
                    continue;
                if (colonne && c.from % 10 != m->from % 10) continue;
                if (rangee && c.from / 10 != m->from / 10) continue;
                ++n;
            }
            // The move itself has to be in legaux, since it is the one match that ends the search.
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
    *p = 0;
    return static_cast<int>(p - out);
}

int CoupEnAlgebriqueParmi(const Coup* m, const Coup* legaux, int nombre, char* out) {
    char* p = out + CoupEnAlgebriqueSansEchec(m, legaux, nombre, out);
    // Check or mate after the move. Most moves give no check, which the
    // board alone tells: the move is made for checks, e.p. and castling only.
    if (!(m->flags & (COUP_EP | COUP_ROQUE))) {
        // The trial below overwrites the check state, so it is saved here and put back with the
        // two squares before either way out.
        const int8_t e1 = Echec1, e2 = Echec2;
        const uint8_t depart = Echiquier[m->from], arrivee = Echiquier[m->to];
        // A promoted man must stand here as its new piece in the mover's colour, because it may be
        // the one giving check.
        Echiquier[m->to] = (m->flags & COUP_PROMOTION)
                               ? static_cast<uint8_t>((depart & NOIR) | PiecePromotion(*m))
                               : depart;
        Echiquier[m->from] = VIDE;
        EchecApresCoup(m, Trait);
        const bool echec = Echec1 || Echec2;
        Echiquier[m->from] = depart;
        Echiquier[m->to] = arrivee;
        Echec1 = e1;
        Echec2 = e2;
        if (!echec) {
            *p = 0;
            return static_cast<int>(p - out);
        }
    }
    const uint8_t ep = CaseEnPassant;
    // JoueCoup gets a copy, as the caller's move is const. If it refuses the move, no mark is
    // added and nothing is taken back.
    Coup c = *m;
    if (JoueCoup(&c)) {
        if (char mark = MarqueEchecJoue()) *p++ = mark;
        DejoueCoup(&c);
    }
    CaseEnPassant = ep;
    CalculeEchecs(Trait);
    *p = 0;
    return static_cast<int>(p - out);
}
