#include "motlib/generecoups.h"

#include "motlib/etatpartie.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>

Coup ListeCoups[LISTE_COUPS_MAX];
int32_t BornesCoups[PLIS_LISTE + 1];
int8_t Echec1, Echec2;
uint8_t TableRayons[128][128][2];

namespace {

constexpr int8_t DirRoi[] = {-1, -10, 1, 10, -9, -11, 9, 11, 0};
constexpr int8_t DirTour[] = {-1, -10, 1, 10, 0};
constexpr int8_t DirFou[] = {-9, -11, 9, 11, 0};
constexpr int8_t DirCavalier[] = {-12, -21, -19, -8, 12, 21, 19, 8, 0};

// The rank of a knight's jump (by its offset + 21) in DirCavalier and of a
// line's step (+ 11) in DirRoi.
struct OrdreDirections {
    int8_t saut[43] = {}, ligne[23] = {};
    constexpr OrdreDirections() {
        for (int i = 0; i < 8; ++i) {
            saut[DirCavalier[i] + 21] = static_cast<int8_t>(i);
            ligne[DirRoi[i] + 11] = static_cast<int8_t>(i);
        }
    }
};
constexpr OrdreDirections kOrdreDirections;

// Generation context for the side to move.
int roi;         // own king square
uint8_t couleur; // own colour bit, 0 or 16
int pas;         // pawn step
bool enEchec;
int ecrit; // write position in ListeCoups

inline int8_t Pas(int a, int b) {
    return static_cast<int8_t>(TableRayons[a][b][1]);
}
inline bool Ennemi(uint8_t p) {
    return p != VIDE && p != HORS && (p & NOIR) != couleur;
}
// The same where the caller knows the colour to move.
template <bool Noir>
inline bool EnnemiDe(uint8_t p) {
    return p != VIDE && p != HORS && (p & NOIR) != (Noir ? NOIR : 0);
}

// One store of the whole record, its padding zero as in CoupVide, at e. The
// men's moves keep e in a register where the global would be reloaded and
// stored for every move.
[[gnu::always_inline]] inline void Ajoute(int& e, int f, int t, uint32_t flags) {
    static_assert(offsetof(Coup, from) == 0 && offsetof(Coup, to) == 1 && offsetof(Coup, flags) == 4);
    const uint64_t v = static_cast<uint64_t>(f & 0xFF) | static_cast<uint64_t>(t & 0xFF) << 8 |
                       static_cast<uint64_t>(flags) << 32;
    std::memcpy(&ListeCoups[e++], &v, sizeof v);
}
inline void Ajoute(int f, int t, uint32_t flags) {
    Ajoute(ecrit, f, t, flags);
}

inline uint32_t FlagsPrise(uint8_t victime) {
    return COUP_PRISE | (static_cast<uint32_t>(victime & 7) << COUP_VICTIME_SHIFT);
}

// During CoupsPieces, the step from the king of each pinned man's line, 0 elsewhere.
int8_t ClouePar[120];

// A move of a man other than the king must end the single check.
inline bool Evasion(int t) {
    return !enEchec || SurLigne(t, Echec1);
}
// The same where the caller knows whether the king is in check.
template <bool Echec>
inline bool EvasionSi(int t) {
    return !Echec || SurLigne(t, Echec1);
}

[[gnu::always_inline]] inline void AjoutePion(int& e, int f, int t, uint32_t flags) {
    if (t < 30 || t > 90) {
        for (uint32_t piece = 4; piece-- > 0;)
            Ajoute(e, f, t, flags | COUP_PROMOTION | (piece << COUP_PIECE_SHIFT));
    } else {
        Ajoute(e, f, t, flags);
    }
}
inline void AjoutePion(int f, int t, uint32_t flags) {
    AjoutePion(ecrit, f, t, flags);
}

void AjouteSauts(int sq, const int8_t* dirs, uint8_t bit) {
    for (; *dirs; ++dirs) {
        int t = sq + *dirs;
        if (t < 0 || t >= 120 || Echiquier[t] == HORS) continue;
        TableRayons[sq][t][0] |= bit;
        TableRayons[sq][t][1] = static_cast<uint8_t>(*dirs);
    }
}

void AjouteRayons(int sq, const int8_t* dirs, uint8_t bit) {
    for (; *dirs; ++dirs)
        for (int t = sq + *dirs; t >= 0 && t < 120 && Echiquier[t] != HORS; t += *dirs) {
            TableRayons[sq][t][0] |= bit;
            TableRayons[sq][t][1] = static_cast<uint8_t>(*dirs);
        }
}

// Per direction of DirRoi, whether the king may step there: the square is
// empty or enemy and, with the king off its square, not attacked.
uint8_t PasRoi[8];

// Whether the king, lifted off its square, may step onto t.
inline bool PasRoiPermis(int t) {
    const uint8_t p = Echiquier[t];
    return !(p == HORS || (p != VIDE && (p & NOIR) == couleur)) && !CaseAttaquee(t, Trait);
}

void TestePasRoi() {
    if (Echiquier[roi] != (couleur | ROI)) std::printf("Ya une bogue !!!!! NodeCnt = %d\n", NodeCnt);
    Echiquier[roi] = VIDE;
    for (int i = 0; i < 8; ++i)
        PasRoi[i] = PasRoiPermis(roi + DirRoi[i]);
    Echiquier[roi] = couleur | ROI;
}

void AjoutePasRoi() {
    for (int i = 0; i < 8; ++i) {
        if (!PasRoi[i]) continue;
        const int t = roi + DirRoi[i];
        const uint8_t p = Echiquier[t];
        Ajoute(roi, t, p == VIDE ? 0 : FlagsPrise(p));
    }
}

void CoupsRoi() {
    TestePasRoi();
    AjoutePasRoi();
}

template <bool Echec, bool Noir>
[[gnu::always_inline]] inline void SautCavalier(int& e, int f, int t) {
    const uint8_t p = Echiquier[t];
    if (p == VIDE) {
        if (EvasionSi<Echec>(t)) Ajoute(e, f, t, 0);
    } else if (EnnemiDe<Noir>(p) && EvasionSi<Echec>(t)) {
        Ajoute(e, f, t, FlagsPrise(p));
    }
}

// The jumps in the order of DirCavalier.
template <bool Echec, bool Noir>
[[gnu::always_inline]] inline void CoupsCavalier(int& e, int f) {
    if (ClouePar[f]) return;
    for (const int d : {-12, -21, -19, -8, 12, 21, 19, 8})
        SautCavalier<Echec, Noir>(e, f, f + d);
}

// One line of a slider, its step a constant.
template <bool Echec, bool Noir, int D>
[[gnu::always_inline]] inline void Rayon(int& e, int f, int pin) {
    if (pin && D != pin && D != -pin) return;
    int t = f + D;
    for (; Echiquier[t] == VIDE; t += D)
        if (EvasionSi<Echec>(t)) Ajoute(e, f, t, 0);
    if (EnnemiDe<Noir>(Echiquier[t]) && EvasionSi<Echec>(t)) Ajoute(e, f, t, FlagsPrise(Echiquier[t]));
}

// A slider's lines in the order of DirFou, DirTour or DirRoi.
template <bool Echec, bool Noir, int... Ds>
[[gnu::always_inline]] inline void CoupsGlisseur(int& e, int f) {
    const int pin = ClouePar[f];
    (Rayon<Echec, Noir, Ds>(e, f, pin), ...);
}

template <bool Echec, bool Noir>
[[gnu::always_inline]] inline void CoupsPion(int& e, int f) {
    constexpr int avance = Noir ? -10 : 10;
    int pin = ClouePar[f];
    int t = f + avance;
    for (int dx : {-1, 1}) {
        int c = t + dx;
        int dir = avance + dx;
        if (pin && pin != dir && pin != -dir) continue;
        uint8_t p = Echiquier[c];
        if (EnnemiDe<Noir>(p) && EvasionSi<Echec>(c)) AjoutePion(e, f, c, FlagsPrise(p));
    }
    if (pin && pin != 10 && pin != -10) return;
    if (Echiquier[t] != VIDE) return;
    if (EvasionSi<Echec>(t)) AjoutePion(e, f, t, 0);
    if ((f < 39 || f > 80) && Echiquier[t + avance] == VIDE && EvasionSi<Echec>(t + avance))
        Ajoute(e, f, t + avance, 0);
}

void CoupsEnPassant() {
    const int e = CaseEnPassant;
    const int prise = e - pas;
    if (enEchec && AttaqueSur(roi, prise) == 0) return;
    for (int dx : {-1, 1}) {
        int f = prise + dx;
        if (Echiquier[f] != (couleur | PION)) continue;
        int dir = e - f;
        int pin = Clouage(f);
        if (pin && pin != dir && pin != -dir) continue;
        Echiquier[f] = VIDE;
        Echiquier[e] = couleur | PION;
        bool expose = Clouage(prise) != 0;
        Echiquier[e] = VIDE;
        Echiquier[f] = couleur | PION;
        if (!expose) Ajoute(f, e, COUP_EP | COUP_PRISE | (1u << COUP_VICTIME_SHIFT));
    }
}

// Castling when not in check. With pasRoi, the king's step tests already
// made: the square beside the king is attacked with the king on its square
// exactly when it is with the king off it, since no line runs through an
// unattacked king. cotes: the rights to try (1 king side, 2 queen side).
// With the check vectors clear only the enemy king can attack the king on
// its square.
void CoupsRoque(bool pasRoi = false, uint8_t cotes = 3) {
    const int k = Trait ? 95 : 25;
    const uint8_t droits = (Trait ? RoquesNoirs : RoquesBlancs) & cotes;
    if (!droits) return;
    pasRoi = pasRoi && roi == k;
    const auto maisonSure = [k] {
        return roi == k ? !RoisVoisins(k, ListePieces[1 - Trait][0]) : !CaseAttaquee(k, Trait);
    };
    if ((droits & 1) && Echiquier[k + 1] == VIDE && Echiquier[k + 2] == VIDE &&
        (pasRoi ? PasRoi[2] != 0 : maisonSure() && !CaseAttaquee(k + 1, Trait)) && !CaseAttaquee(k + 2, Trait))
        Ajoute(k, k + 2, COUP_ROQUE);
    if ((droits & 2) && Echiquier[k - 3] == VIDE && Echiquier[k - 2] == VIDE && Echiquier[k - 1] == VIDE &&
        !CaseAttaquee(k - 2, Trait) && (pasRoi ? PasRoi[0] != 0 : !CaseAttaquee(k - 1, Trait) && maisonSure()))
        Ajoute(k, k - 2, COUP_ROQUE);
}

// The side to move's king, colour and pawn step, and where ply's list starts.
void Contexte(int ply) {
    roi = ListePieces[Trait][0];
    couleur = Trait ? NOIR : 0;
    pas = Trait ? -10 : 10;
    enEchec = Echec1 != 0;
    ecrit = BornesCoups[ply];
}

template <bool Echec, bool Noir, bool Premier>
void CoupsHommes();

// The moves of the men other than the king, in list order, with the pins
// found once from the king's eight lines; with Premier, those of the first
// man that has any.
template <bool Echec, bool Premier = false>
void CoupsPieces() {
    int cloues[8], n = 0;
    for (const int8_t* d = DirRoi; *d; ++d) {
        int s = roi + *d;
        while (Echiquier[s] == VIDE)
            s += *d;
        const uint8_t propre = Echiquier[s];
        if (propre == HORS || (propre & NOIR) != couleur) continue;
        int x = s + *d;
        while (Echiquier[x] == VIDE)
            x += *d;
        const uint8_t p = Echiquier[x];
        if (p == HORS || (p & NOIR) == couleur) continue;
        const int t = TypePiece(p);
        if ((t == FOU || t == TOUR || t == DAME) && (kBitGenre[t] & TableRayons[roi][s][0])) {
            ClouePar[s] = *d;
            cloues[n++] = s;
        }
    }
    if (Trait)
        CoupsHommes<Echec, true, Premier>();
    else
        CoupsHommes<Echec, false, Premier>();
    for (int i = 0; i < n; ++i)
        ClouePar[cloues[i]] = 0;
}

template <bool Echec, bool Noir, bool Premier>
void CoupsHommes() {
    const uint8_t* liste = ListePieces[Trait];
    const int debut = ecrit;
    int e = ecrit;
    for (int i = 1, n = NombrePieces[Trait]; i <= n; ++i) {
        if (Premier && e > debut) break;
        int f = liste[i];
        switch (TypePiece(Echiquier[f])) {
        case PION:
            CoupsPion<Echec, Noir>(e, f);
            break;
        case CAVALIER:
            CoupsCavalier<Echec, Noir>(e, f);
            break;
        case FOU:
            CoupsGlisseur<Echec, Noir, -9, -11, 9, 11>(e, f);
            break;
        case TOUR:
            CoupsGlisseur<Echec, Noir, -1, -10, 1, 10>(e, f);
            break;
        case DAME:
            CoupsGlisseur<Echec, Noir, -1, -10, 1, 10, -9, -11, 9, 11>(e, f);
            break;
        default:
            break;
        }
    }
    ecrit = e;
}

} // namespace

void InitRayons() {
    std::memset(TableRayons, 0, sizeof TableRayons);
    for (int sq = 21; sq <= 98; ++sq) {
        if (Echiquier[sq] == HORS) continue;
        AjouteSauts(sq, DirRoi, 32);
        AjouteSauts(sq, DirCavalier, 2);
        AjouteRayons(sq, DirRoi, 16);
        AjouteRayons(sq, DirTour, 8);
        AjouteRayons(sq, DirFou, 4);
    }
}

int AttaqueSur(int k, int a) {
    return AttaqueSurEnLigne(k, a);
}

int CalculeEchecs(int side) {
    Echec1 = Echec2 = 0;
    const int k = ListePieces[side][0];
    // Most positions hold no check, which the squares around the king tell
    // sooner than the enemy list; a check is found in list order, as the
    // vectors of a double check are ordered.
    if (!CaseAttaquee(k, side)) return 0;
    const int other = 1 - side;
    for (int i = 1; i <= NombrePieces[other]; ++i) {
        int v = AttaqueSurEnLigne(k, ListePieces[other][i]);
        if (v) {
            Echec2 = Echec1;
            Echec1 = static_cast<int8_t>(v);
        }
    }
    return Echec1 != 0;
}

void EchecApresCoup(const Coup* m, int mover) {
    EchecApresCoupEnLigne(m, mover);
}

int Clouage(int sq) {
    const uint8_t genres = TableRayons[roi][sq][0];
    if (!(genres & 16)) return 0;
    const int step = Pas(roi, sq);
    int s = roi + step;
    while (Echiquier[s] == VIDE)
        s += step;
    if (s != sq) return 0;
    s += step;
    while (Echiquier[s] == VIDE)
        s += step;
    uint8_t p = Echiquier[s];
    if (p == HORS || (p & NOIR) == couleur) return 0;
    int t = TypePiece(p);
    if (t != FOU && t != TOUR && t != DAME) return 0;
    return (kBitGenre[t] & genres) ? step : 0;
}

bool SurLigne(int target, int step) {
    for (int s = roi + step;; s += step) {
        if (s == target) return true;
        if (Echiquier[s] != VIDE) return false;
    }
}

void GenereCoups(int ply) {
    Contexte(ply);
    if (Echec1 && Echec2) {
        CoupsRoi();
        BornesCoups[ply + 1] = ecrit;
        return;
    }
    TestePasRoi();
    if (!enEchec) CoupsRoque(true);
    if (CaseEnPassant) CoupsEnPassant();
    AjoutePasRoi();
    if (enEchec)
        CoupsPieces<true>();
    else
        CoupsPieces<false>();
    BornesCoups[ply + 1] = ecrit;
}

namespace {

// The first safe step of the king, if any, into the list.
void PremierPasRoi() {
    Echiquier[roi] = VIDE;
    for (const int8_t* d = DirRoi; *d; ++d) {
        const int t = roi + *d;
        if (!PasRoiPermis(t)) continue;
        Ajoute(roi, t, Echiquier[t] == VIDE ? 0 : FlagsPrise(Echiquier[t]));
        break;
    }
    Echiquier[roi] = couleur | ROI;
}

// The moves of the men other than the king onto cible (of the kind genre
// when not 0), in the order GenereCoups lists them, e.p. aside; cible must
// be empty or enemy and end any single check.
void HommesVers(int cible, int genre) {
    const uint8_t victime = Echiquier[cible];
    const uint32_t prise = victime == VIDE ? 0 : FlagsPrise(victime);
    const bool tous = genre == 0;
    // 2. Knights, and the first man along each line from the square: the
    // side's list with the ray table, a look-up or two per man where walks
    // out from the square would cross the board; kept by jump and by line
    // and written in the order of DirCavalier, then DirRoi.
    const uint8_t genres = tous ? 2 | 4 | 8 | 16 : genre >= CAVALIER && genre <= DAME ? kBitGenre[genre] : 0;
    if (genres) {
        const uint8_t(*rayons)[2] = TableRayons[cible];
        const uint8_t* liste = ListePieces[Trait];
        uint8_t de[16];
        unsigned trouves = 0;
        for (int i = 1, n = NombrePieces[Trait]; i <= n; ++i) {
            const int f = liste[i];
            const uint8_t bit = kBitGenre[TypePiece(Echiquier[f])] & rayons[f][0] & genres;
            if (!bit) continue;
            int k;
            if (bit == 2) {
                k = kOrdreDirections.saut[f - cible + 21];
            } else {
                const int d = static_cast<int8_t>(rayons[f][1]);
                int sq = cible + d;
                while (sq != f && Echiquier[sq] == VIDE)
                    sq += d;
                if (sq != f) continue;
                k = 8 + kOrdreDirections.ligne[d + 11];
            }
            de[k] = static_cast<uint8_t>(f);
            trouves |= 1u << k;
        }
        while (trouves) {
            const int k = std::countr_zero(trouves);
            trouves &= trouves - 1;
            const int f = de[k];
            const int pin = Clouage(f);
            const int d = k < 8 ? 0 : DirRoi[k - 8];
            if (!pin || (d && (pin == d || pin == -d))) Ajoute(f, cible, prise);
        }
    }
    // 3. Pawns: a push or a double push onto an empty square, a capture onto an enemy man.
    if (genre && genre != PION) return;
    if (victime == VIDE) {
        int f = cible - pas;
        if (Echiquier[f] == VIDE) {
            f -= pas;
            if (!(f < 39 || f > 80)) f = 0;
        }
        if (f > 0 && Echiquier[f] == (couleur | PION)) {
            const int pin = Clouage(f);
            if (!pin || pin == 10 || pin == -10) AjoutePion(f, cible, 0);
        }
    } else {
        for (int dx : {-1, 1}) {
            const int f = cible - pas - dx;
            if (Echiquier[f] != (couleur | PION)) continue;
            const int dir = pas + dx;
            const int pin = Clouage(f);
            if (!pin || pin == dir || pin == -dir) AjoutePion(f, cible, prise);
        }
    }
}

} // namespace

bool AUnCoupLegal(int ply) {
    Contexte(ply);
    const int debut = ecrit;
    // Out of check a man's move needs only the pins, where each king step
    // tests a square against every enemy man; in check the king's steps
    // settle most positions. A legal castling implies the king's step beside
    // it, so castling is never needed here.
    if (enEchec) PremierPasRoi();
    if (ecrit == debut && !(Echec1 && Echec2)) {
        if (enEchec) {
            // Out of a single check a man takes the checker or steps between:
            // the few squares of the line, not every man's moves.
            for (int s = roi + Echec1;; s += Echec1) {
                HommesVers(s, 0);
                if (ecrit > debut || Echiquier[s] != VIDE) break;
            }
        } else {
            CoupsPieces<false, true>();
        }
        if (ecrit == debut && CaseEnPassant) CoupsEnPassant();
    }
    if (ecrit == debut && !enEchec) PremierPasRoi();
    BornesCoups[ply + 1] = ecrit;
    return ecrit > debut;
}

void GenereCoupsVers(int ply, int cible, int genre) {
    // En passant is rare: the whole list, kept where it ends on the square.
    if (CaseEnPassant && cible == CaseEnPassant) {
        GenereCoups(ply);
        int n = BornesCoups[ply];
        for (int i = BornesCoups[ply]; i < BornesCoups[ply + 1]; ++i)
            if (ListeCoups[i].to == cible && (!genre || TypePiece(Echiquier[ListeCoups[i].from]) == genre))
                ListeCoups[n++] = ListeCoups[i];
        BornesCoups[ply + 1] = n;
        return;
    }
    Contexte(ply);
    const uint8_t victime = Echiquier[cible];
    if (victime == HORS || (victime != VIDE && (victime & NOIR) == couleur)) {
        BornesCoups[ply + 1] = ecrit;
        return;
    }
    const bool tous = genre == 0;
    // 0. Castling onto the square, without the other castling.
    const int maison = Trait ? 95 : 25;
    if ((tous || genre == ROI) && !enEchec && roi == maison && (cible == maison + 2 || cible == maison - 2)) {
        CoupsRoque(false, cible > maison ? 1 : 2);
    }
    // 1. The king, onto a square no enemy man attacks once the king has left its own.
    if ((tous || genre == ROI) && (TableRayons[roi][cible][0] & 32)) {
        Echiquier[roi] = VIDE;
        const bool attaquee = CaseAttaquee(cible, Trait);
        Echiquier[roi] = couleur | ROI;
        if (!attaquee) Ajoute(roi, cible, victime == VIDE ? 0 : FlagsPrise(victime));
    }
    if ((Echec1 && Echec2) || genre == ROI || !Evasion(cible)) {
        BornesCoups[ply + 1] = ecrit;
        return;
    }
    HommesVers(cible, genre);
    BornesCoups[ply + 1] = ecrit;
}
