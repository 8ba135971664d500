#include "motlib/etatpartie.h"

#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"

#include <cstring>
#include <initializer_list>

namespace {

// Number of moves up to and including the last irreversible one (0 when none):
// later positions are the only ones that can repeat.
int DebutFenetre() {
    for (int i = DemiCoupCourant; i >= 0; --i) {
        const Coup& c = Historique[i];
        if (TypePiece(Echiquier[c.to]) == PION || (c.flags & (COUP_PRISE | COUP_PROMOTION | COUP_ROQUE)))
            return i + 1;
    }
    return 0;
}

// Whether the side to move could take the pawn that made the double step
// last, were the current board the position after it.
bool PriseEnPassantPossible(const Coup& doublePas) {
    if (TypePiece(Echiquier[doublePas.to]) != PION) return false;
    const int d = doublePas.to - doublePas.from;
    if (d != 20 && d != -20) return false;
    const uint8_t ep = CaseEnPassant;
    CaseEnPassant = static_cast<uint8_t>((doublePas.from + doublePas.to) / 2);
    CalculeEchecs(Trait);
    GenereCoups(1);
    bool possible = false;
    for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i)
        if (ListeCoups[i].flags & COUP_EP) possible = true;
    CaseEnPassant = ep;
    GenereCoups(1);
    return possible;
}
} // namespace

bool RoisVoisins(int a, int b) {
    int d = a > b ? a - b : b - a;
    return d == 1 || d == 9 || d == 10 || d == 11;
}

namespace {

// Whether the first man from sq along one of the steps Ds is a or b; the
// steps as constants unroll the walks.
template <int... Ds>
[[gnu::always_inline]] inline bool PremierSurLignes(int sq, uint8_t a, uint8_t b) {
    const auto ligne = [sq, a, b](int d) {
        int s = sq + d;
        while (Echiquier[s] == VIDE)
            s += d;
        return Echiquier[s] == a || Echiquier[s] == b;
    };
    return (ligne(Ds) || ...);
}

} // namespace

bool CaseAttaquee(int sq, int side) {
    const int opp = 1 - side;
    if (side) {
        if (Echiquier[sq - 11] == PION || Echiquier[sq - 9] == PION) return true;
    } else {
        if (Echiquier[sq + 9] == (PION | NOIR) || Echiquier[sq + 11] == (PION | NOIR)) return true;
    }
    if (RoisVoisins(sq, ListePieces[opp][0])) return true;
    // Outward from the square: a few board reads, where a walk over the
    // enemy list costs a table lookup per man.
    const uint8_t col = opp ? NOIR : 0;
    const uint8_t cavalier = col | CAVALIER, fou = col | FOU, tour = col | TOUR, dame = col | DAME;
    for (const int d : {-21, -19, -12, -8, 8, 12, 19, 21})
        if (Echiquier[sq + d] == cavalier) return true;
    return PremierSurLignes<-10, -1, 1, 10>(sq, tour, dame) || PremierSurLignes<-11, -9, 9, 11>(sq, fou, dame);
}

bool EnEchec(int side) {
    return CaseAttaquee(ListePieces[side][0], side);
}

namespace {

// The status once it is known whether the side to move has a legal move,
// with the check vectors current.
int EtatSelonCoup(bool coupLegal) {
    if (!coupLegal) return Echec1 ? ETAT_MAT : ETAT_PAT;
    // 3. Neither side can mate any more.
    if (PositionMorte()) return ETAT_POSITION_MORTE;
    // 4. Fifty-move rule.
    if (DemiCoupCourant >= DebutFenetre() - 1 + 100) return ETAT_CINQUANTE;
    // 5. Repetition, as the rules of the game count it.
    if (CompteRepetitionsStrictes() >= 3) return ETAT_REPETITION;
    return Echec1 ? ETAT_ECHEC : ETAT_NORMAL;
}

} // namespace

int EtatPartie() {
    // 1. Legal moves at ply 1, leaving the root list of ply 0 alone.
    InitListesPieces();
    CalculeEchecs(Trait);
    GenereCoups(1);
    return EtatPartieListee();
}

int EtatPartieListee() {
    const uint8_t ep = CaseEnPassant;
    // 2. Mate or stalemate when no move leaves the mover's king safe.
    bool coupSur = false;
    for (int i = BornesCoups[1]; i < BornesCoups[2] && !coupSur; ++i) {
        Coup c = ListeCoups[i];
        const int mover = Trait;
        if (!JoueCoup(&c)) {
            coupSur = true; // history full: the generator's moves are legal by construction
            break;
        }
        coupSur = !EnEchec(mover);
        DejoueCoup(&c);
        CaseEnPassant = ep;
    }
    CaseEnPassant = ep;
    CalculeEchecs(Trait);
    return EtatSelonCoup(coupSur);
}

int EtatPartiePosition() {
    CalculeEchecs(Trait);
    return EtatPartiePositionEchecsConnus();
}

int EtatPartiePositionEchecsConnus() {
    return EtatSelonCoup(AUnCoupLegal(1));
}

namespace {

// The occurrences of the current position in the window: boards with the same
// men and side to move, of those `aussi` accepts (given the index k of the
// position after k moves). Every move of the window is a quiet move of a
// piece, so the earlier boards come back by moving men from their to square
// to their from square.
template <class Aussi>
int16_t CompteOccurrences(Aussi aussi) {
    const int n = DemiCoupCourant + 1;
    const int l = DebutFenetre();
    if (n - 4 < l) return 0;
    uint8_t board[120];
    std::memcpy(board, Echiquier, sizeof board);
    int count = 1;
    for (int k = n - 1; k >= l; --k) {
        const Coup& c = Historique[k];
        board[c.from] = board[c.to];
        board[c.to] = VIDE;
        if (((n - k) & 1) == 0 && std::memcmp(board, Echiquier, sizeof board) == 0 && aussi(k, l)) ++count;
    }
    return static_cast<int16_t>(count >= 2 ? count : 0);
}

} // namespace

int16_t CompteRepetitions() {
    return CompteOccurrences([](int, int) { return true; });
}

int16_t CompteRepetitionsStrictes() {
    return CompteOccurrences([](int k, int l) {
        // The rights held before move k are those of the position after k moves.
        const Coup& c = Historique[k];
        if (((c.flags >> COUP_ROQUES_BLANCS_SHIFT) & 3) != RoquesBlancs ||
            ((c.flags >> COUP_ROQUES_NOIRS_SHIFT) & 3) != RoquesNoirs)
            return false;
        // Only the first position of the window can follow a double step.
        return !(k == l && k > 0 && PriseEnPassantPossible(Historique[k - 1]));
    });
}

bool PositionMorte() {
    int cavaliers = 0, fous[2] = {0, 0};
    for (int sq = 21; sq <= 98; ++sq) {
        const uint8_t p = Echiquier[sq];
        if (p == VIDE || p == HORS) continue;
        switch (TypePiece(p)) {
        case ROI: break;
        case CAVALIER: ++cavaliers; break;
        case FOU: ++fous[(sq / 10 + sq % 10) & 1]; break;
        default: return false;
        }
    }
    const int mineures = cavaliers + fous[0] + fous[1];
    if (mineures <= 1) return true;
    // Bishops alone, all on squares of one colour, can never give mate.
    return cavaliers == 0 && (fous[0] == 0 || fous[1] == 0);
}

bool PartieTerminee(int etat) {
    return etat == ETAT_MAT || etat == ETAT_PAT || etat == ETAT_CINQUANTE || etat == ETAT_REPETITION ||
           etat == ETAT_POSITION_MORTE;
}
