#include "motlib/jouecoup.h"

#include "motlib/coefficients.h"
#include "motlib/generecoups.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"

#include <initializer_list>

namespace {

// Moves a man whose list slot and (kScore) S0 term follow it; the board is updated too.
template <bool kScore = true>
void DeplaceHomme(int side, int f, int t) {
    if constexpr (kScore) RetireValeurCase(f);
    Echiquier[t] = Echiquier[f];
    Echiquier[f] = VIDE;
    if constexpr (kScore) AjouteValeurCase(t);
    int slot = IndicePiece[f];
    ListePieces[side][slot] = static_cast<uint8_t>(t);
    IndicePiece[t] = static_cast<uint8_t>(slot);
}

// Drops rights whose king or rook has left home, adding the loss to S0 when scored.
void RetireRoquesPerdus(uint8_t& droits, int home, uint8_t col, int side, bool scored) {
    const int32_t valeur = CastlingRightsValue[side];
    if (Echiquier[home + 4] != (col | ROI)) {
        droits = 0;
        if (scored) S0 = static_cast<int16_t>(S0 + valeur);
        return;
    }
    if ((droits & 2) && Echiquier[home] != (col | TOUR)) {
        if (scored) S0 = static_cast<int16_t>(S0 + (droits == 3 ? valeur / 2 : valeur));
        droits &= ~2;
    }
    if ((droits & 1) && Echiquier[home + 7] != (col | TOUR)) {
        if (scored) S0 = static_cast<int16_t>(S0 + (droits == 3 ? valeur / 2 : valeur));
        droits &= ~1;
    }
}

// Most moves of a game are made once both sides' rights are gone.
inline void VerifieRoques(uint8_t& droits, int home, uint8_t col, int side, bool scored) {
    if (droits != 0) RetireRoquesPerdus(droits, home, col, side, scored);
}

// The home squares of the kings and rooks, the only ones whose men hold castling rights.
struct CasesDeRoque {
    bool home[120] = {};
    constexpr CasesDeRoque() {
        for (const int sq : {21, 25, 28, 91, 95, 98}) home[sq] = true;
    }
};
constexpr CasesDeRoque kCasesDeRoque;

// Takes back the S0 of rights regained by an unmake.
void RestaureRoques(uint8_t& droits, uint8_t avant, int side, bool roque) {
    if (droits != avant && !roque) {
        const int32_t valeur = CastlingRightsValue[side];
        S0 = static_cast<int16_t>(S0 - (droits == 0 ? valeur : valeur / 2));
    }
    droits = avant;
}

// kScore: S0 and Materiel follow the move.
template <bool kScore>
bool Joue(Coup* m) {
    if (DemiCoupCourant + 1 >= HISTORIQUE_MAX || DemiCoupCourant < -1) return false;
    const int f = m->from, t = m->to;
    const int mover = Trait, opp = 1 - mover;
    const uint8_t col = mover ? NOIR : 0;
    const bool roque = (m->flags & COUP_ROQUE) != 0;

    // 1. Rights before the move go into the flags.
    CaseEnPassant = 0;
    m->flags = (m->flags & ~0xF0u) | (static_cast<uint32_t>(RoquesNoirs & 3) << COUP_ROQUES_NOIRS_SHIFT) |
               (static_cast<uint32_t>(RoquesBlancs & 3) << COUP_ROQUES_BLANCS_SHIFT);

    // 2. The victim leaves.
    if (m->flags & COUP_PRISE) {
        int v = t;
        if (m->flags & COUP_EP) v = mover ? t + 10 : t - 10;
        const int type = TypePiece(Echiquier[v]);
        if constexpr (kScore) RetireValeurCase(v);
        m->flags = (m->flags & ~COUP_VICTIME_MASK) | (static_cast<uint32_t>(type) << COUP_VICTIME_SHIFT);
        RetirePieceListe(opp, v);
        if constexpr (kScore) Materiel[opp] -= ValeurPieces[type];
        Echiquier[v] = VIDE;
    }

    // 3-4. The mover goes to t; castling brings its rook.
    const bool pion = TypePiece(Echiquier[f]) == PION;
    DeplaceHomme<kScore>(mover, f, t);
    if (roque) {
        if (t < f) {
            DeplaceHomme<kScore>(mover, t - 2, t + 1);
            if constexpr (kScore) S0 = static_cast<int16_t>(S0 + CastleBonusQueenSide[mover]);
        } else {
            DeplaceHomme<kScore>(mover, t + 1, t - 1);
            if constexpr (kScore) S0 = static_cast<int16_t>(S0 + CastleBonusKingSide[mover]);
        }
        (mover ? RoquesNoirs : RoquesBlancs) = 0;
    } else if (pion && (t - f == 20 || f - t == 20)) {
        CaseEnPassant = static_cast<uint8_t>((f + t) / 2);
    }

    // 5. Promotion.
    if (m->flags & COUP_PROMOTION) {
        const int type = PiecePromotion(*m);
        if constexpr (kScore) RetireValeurCase(t);
        Echiquier[t] = static_cast<uint8_t>(col | type);
        if constexpr (kScore) {
            AjouteValeurCase(t);
            Materiel[mover] += ValeurPieces[type] - ValeurPieces[PION];
        }
    }

    // 7. Rights lost by men leaving home, for both sides. Unscored, the rights
    // agree with the board before the move, as in every position a game
    // accepts: only a move from or onto a home square can lose one.
    if (kScore || ((RoquesBlancs | RoquesNoirs) && (kCasesDeRoque.home[f] || kCasesDeRoque.home[t]))) {
        VerifieRoques(RoquesBlancs, 21, 0, 0, kScore && !roque);
        VerifieRoques(RoquesNoirs, 91, NOIR, 1, kScore && !roque);
    }

    // 8-9. Check against the new side to move, then record the move.
    EchecApresCoupEnLigne(m, mover);
    if (Echec1 || Echec2)
        m->flags |= COUP_ECHEC;
    else
        m->flags &= ~COUP_ECHEC;
    Trait = static_cast<uint8_t>(opp);
    ++DemiCoupCourant;
    Historique[DemiCoupCourant] = *m;
    return true;
}

} // namespace

bool JoueCoup(Coup* m) { return Joue<true>(m); }

bool JoueCoupSansScore(Coup* m) { return Joue<false>(m); }

void DejoueCoup(Coup* m) {
    const int f = m->from, t = m->to;
    CaseEnPassant = 0;
    Trait ^= 1;
    --DemiCoupCourant;
    const int mover = Trait, opp = 1 - mover;
    const uint8_t col = mover ? NOIR : 0;
    const bool roque = (m->flags & COUP_ROQUE) != 0;

    RestaureRoques(RoquesNoirs, (m->flags >> COUP_ROQUES_NOIRS_SHIFT) & 3, 1, roque);
    RestaureRoques(RoquesBlancs, (m->flags >> COUP_ROQUES_BLANCS_SHIFT) & 3, 0, roque);

    if (m->flags & COUP_PROMOTION) {
        const int type = PiecePromotion(*m);
        RetireValeurCase(t);
        Echiquier[t] = col | PION;
        AjouteValeurCase(t);
        Materiel[mover] -= ValeurPieces[type] - ValeurPieces[PION];
    }
    DeplaceHomme(mover, t, f);

    if (m->flags & COUP_PRISE) {
        const uint8_t oppCol = opp ? NOIR : 0;
        int v = t;
        int type = VictimeCoup(*m);
        if (m->flags & COUP_EP) {
            v = mover ? t + 10 : t - 10;
            type = PION;
        }
        Echiquier[v] = static_cast<uint8_t>(oppCol | type);
        AjouteValeurCase(v);
        AjoutePieceListe(opp, v);
        Materiel[opp] += ValeurPieces[type];
    } else if (roque) {
        if (t < f) {
            DeplaceHomme(mover, t + 1, t - 2);
            S0 = static_cast<int16_t>(S0 - CastleBonusQueenSide[mover]);
        } else {
            DeplaceHomme(mover, t - 1, t + 1);
            S0 = static_cast<int16_t>(S0 - CastleBonusKingSide[mover]);
        }
    }

    if (DemiCoupCourant >= 0) {
        const Coup& last = Historique[DemiCoupCourant];
        const int d = last.to - last.from;
        if (TypePiece(Echiquier[last.to]) == PION && (d == 20 || d == -20))
            CaseEnPassant = static_cast<uint8_t>((last.from + last.to) / 2);
    }
}
