// The opening and middlegame fillers and their development steps.
#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/developpement.h"
#include "motlib/lpslade.h"
#include "motlib/pawnplans.h"
#include "motlib/phasefillers.h"
#include "motlib/rootanalysis.h"
#include "motlib/roottables.h"
#include "motlib/squareweights.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

bool Is(const char* sq, int code) { return Echiquier[At(sq)] == code; }
// Returns a reference, so callers may set or add. Black's entries carry the opposite sign: a
// negative value favours black.
int32_t& Row(int side, int kind, const char* sq) { return CoefficientTable[side][kind][At(sq)]; }
// Adds v to white's row on the square and -v to black's on its rank mirror.
void Both(int kind, const char* sq, int v) {
    CoefficientTable[0][kind][At(sq)] += v;
    CoefficientTable[1][kind][MirrorRank(At(sq))] -= v;
}
// Squares run from 21 (a1) to 98 (h8) in rows of ten, so 98 gives rank 7 and file 7.
constexpr int kRankOf(int sq) { return sq / 10 - 2; }
constexpr int kFileOf(int sq) { return sq % 10 - 1; }

} // namespace

// Adds rank and open-file terms for the rooks, then passes the rook rows on to the queens. It must
// follow DevDames and DevDamesMilieu, whose plain assignments would wipe out the queen's share.
void DevTours() {
    TraceEntree("DevTours");
    const int E = EndgameFlag;
    // Pawns still on their own second rank, the targets of an enemy rook that gets there.
    int bp7 = 0, wp2 = 0;
    for (int file = 0; file < 8; ++file) {
        bp7 += Echiquier[Case(file, 6)] == NOIR + PION;
        wp2 += Echiquier[Case(file, 1)] == PION;
    }
    const bool blackKingOn8 = kRankOf(PieceCensus.kingSquare[1]) == 7 && PieceCensus.kingSquare[1];
    const bool whiteKingOn1 = kRankOf(PieceCensus.kingSquare[0]) == 0 && PieceCensus.kingSquare[0];
    const bool blackHeavy = PieceCensus.queens[1] + PieceCensus.rooks[1] > 1;
    auto heavy = [](int sq, int colour) {
        return Echiquier[sq] == colour + TOUR || Echiquier[sq] == colour + DAME;
    };
    for (int file = 0; file < 8; ++file) {
        int32_t* w = CoefficientTable[0][TOUR];
        int32_t* b = CoefficientTable[1][TOUR];
        w[Case(file, 0)] += 5;
        w[Case(file, 1)] += 1;
        // With E = 0, four black pawns on the rank and the black king on the last rank, each
        // square gains 24 + 8 + 18 = 50.
        w[Case(file, 6)] += 24 + 2 * bp7 * (E + 1) + (blackKingOn8 ? 18 : 0);
        w[Case(file, 7)] += 23 - 6 * E;
        b[Case(file, 7)] -= 5;
        b[Case(file, 6)] -= 1;
        b[Case(file, 1)] -= 24 + 2 * wp2 * (E + 1) + (whiteKingOn1 ? 18 : 0);
        b[Case(file, 0)] += 6 * E - 23;
        // The a and h files get no open-file term.
        if (file < 1 || file > 6) continue;
        // Just the second and third ranks are looked at, so a file whose pawn has reached the
        // fourth counts as open here. A rook or queen already on the second rank raises the bonus
        // from 3 to 7.
        if (Echiquier[Case(file, 1)] != PION && Echiquier[Case(file, 2)] != PION)
            w[Case(file, 0)] += heavy(Case(file, 1), 0) ? 7 : 3;
        if (Echiquier[Case(file, 6)] != NOIR + PION && Echiquier[Case(file, 5)] != NOIR + PION)
            b[Case(file, 7)] -= heavy(Case(file, 6), NOIR) && blackHeavy ? 7 : 3;
    }
    // The queen inherits the rook's ranks.
    for (int sq = 21; sq <= 98; ++sq) {
        // The range 21 to 98 also crosses border cells, which have no square to fill.
        if (!SurEchiquier(sq)) continue;
        const int rank = kRankOf(sq);
        const int32_t w = CoefficientTable[0][TOUR][sq], b = CoefficientTable[1][TOUR][sq];
        // Full value on the two far ranks, half elsewhere: a rook entry of 5 on the first rank
        // gives the queen 2. Whatever earlier steps put in the rook row is inherited too, so the
        // rook terms must be complete by now.
        CoefficientTable[0][DAME][sq] += rank >= 6 ? w : w / 2;
        CoefficientTable[1][DAME][sq] += rank <= 1 ? b : b / 2;
    }
    TraceSortie("DevTours");
}

// Everything here is added, so it builds on the values DevFiguresLegeres or developpement has set.
void DevCavaliers() {
    TraceEntree("DevCavaliers");
    static const struct {
        const char* sq;
        int v;
    } kCentral[] = {{"d5", 6},  {"e4", 4},  {"e5", 11}, {"d4", 4}, {"c7", 6}, {"c5", 10}, {"f5", 10},
                    {"d6", 18}, {"e6", 18}, {"f7", 6},  {"b5", 5}, {"g5", 5}, {"c6", 9},  {"f6", 9},
                    {"d7", 9},  {"e7", 9},  {"a3", -1}, {"h3", -1}};
    // The squares are named from white's side: e5 gives white 11 there and black -11 on e4.
    for (const auto& e : kCentral) Both(CAVALIER, e.sq, e.v);
    const PieceCensusRecord& c = PieceCensus;
    // Applies to the engine's own side alone, and not once its king is on the queen's wing.
    if (!c.kingOnQueenSide[0] && CouleurMoteur == 0) Row(0, CAVALIER, "f3") += 6;
    if (!c.kingOnQueenSide[1] && CouleurMoteur == 1) Row(1, CAVALIER, "f6") -= 6;
    // Rim files, except the half facing the enemy king's wing.
    for (int rank = 0; rank < 8; ++rank) {
        const bool upper = rank >= 4;
        // With the black king on the queen's wing, a1 to a4 lose 36 and a5 to a8 are spared.
        if (!(upper && c.kingOnQueenSide[1])) CoefficientTable[0][CAVALIER][Case(0, rank)] -= 36;
        if (!(upper && c.kingOnKingSide[1])) CoefficientTable[0][CAVALIER][Case(7, rank)] -= 36;
        if (!(!upper && c.kingOnQueenSide[0])) CoefficientTable[1][CAVALIER][Case(0, rank)] += 36;
        if (!(!upper && c.kingOnKingSide[0])) CoefficientTable[1][CAVALIER][Case(7, rank)] += 36;
    }
    // On top of the rim term, a4 comes to -54 in this function while a5 ends at +9, which draws
    // the knight one rank further towards the king.
    if (c.kingOnQueenSide[1]) Row(0, CAVALIER, "a4") -= 18, Row(0, CAVALIER, "a5") += 9;
    if (c.kingOnKingSide[1]) Row(0, CAVALIER, "h4") -= 18, Row(0, CAVALIER, "h5") += 9;
    if (c.kingOnQueenSide[0]) Row(1, CAVALIER, "a5") += 18, Row(1, CAVALIER, "a4") -= 9;
    if (c.kingOnKingSide[0]) Row(1, CAVALIER, "h5") += 18, Row(1, CAVALIER, "h4") -= 9;
    TraceSortie("DevCavaliers");
}

namespace {

// The queen raids on a7 and b7 (a2 and b2 for black), worse while the pawn still stands there.
void QueenRaids() {
    // Assigned, not added: whatever the row held on these squares is lost, so steps that add to
    // them must come later.
    Row(0, DAME, "a7") = Is("a7", NOIR + PION) ? -33 : -17;
    Row(0, DAME, "b7") = Is("b7", NOIR + PION) ? -33 : -17;
    Row(1, DAME, "a2") = Is("a2", PION) ? 33 : 17;
    Row(1, DAME, "b2") = Is("b2", PION) ? 33 : 17;
}

} // namespace

// Sets fixed values in place of earlier ones. A queen on d2 or e2 is marked down while it stands
// in its own bishop's way, and one on d3 or e3 while the pawn behind it is unmoved.
void DevDames() {
    TraceEntree("DevDames");
    Row(0, DAME, "c2") = 2;
    Row(0, DAME, "d2") = Is("c1", FOU) ? -6 : 2;
    Row(0, DAME, "e2") = Is("f1", FOU) ? -6 : 2;
    Row(0, DAME, "d3") = Is("d2", PION) ? -9 : 2;
    Row(0, DAME, "e3") = Is("e2", PION) ? -9 : 2;
    Row(1, DAME, "c7") = -2;
    Row(1, DAME, "d7") = Is("c8", NOIR + FOU) ? 6 : -2;
    Row(1, DAME, "e7") = Is("f8", NOIR + FOU) ? 6 : -2;
    Row(1, DAME, "d6") = Is("d7", NOIR + PION) ? 9 : -2;
    Row(1, DAME, "e6") = Is("e7", NOIR + PION) ? 9 : -2;
    QueenRaids();
    TraceSortie("DevDames");
}

// The raid squares are overwritten, but a3 and a6 keep their earlier value and are adjusted.
void DevDamesMilieu() {
    TraceEntree("DevDamesMilieu");
    QueenRaids();
    Row(0, DAME, "a3") -= 12;
    Row(1, DAME, "a6") += 12;
    TraceSortie("DevDamesMilieu");
}

// Adds to what is already there, unlike DevFiguresLegeres. The home-rank loop and the calls after
// it stack: a knight on b1 gets -11 - 10 = -21, a bishop on f1 -7 - 10 = -17.
void developpement() {
    TraceEntree("developpement");
    for (int file = 0; file < 8; ++file) {
        CoefficientTable[0][CAVALIER][Case(file, 0)] -= 11;
        CoefficientTable[0][FOU][Case(file, 0)] -= 7;
        CoefficientTable[1][CAVALIER][Case(file, 7)] += 11;
        CoefficientTable[1][FOU][Case(file, 7)] += 7;
    }
    Both(FOU, "c1", -6);
    Both(FOU, "f1", -10);
    for (const char* sq : {"b1", "g1"}) Both(CAVALIER, sq, -10);
    for (const char* sq : {"a7", "h7"}) Both(CAVALIER, sq, -8);
    for (const char* sq : {"d3", "e3"}) Both(CAVALIER, sq, 10);
    // c2 is a knight's jump from a3, so a knight on the rim gets a way back. The c4 and e4 pawn
    // pair earns the same bonus.
    if (Is("a3", CAVALIER) || (Is("c4", PION) && Is("e4", PION))) Row(0, CAVALIER, "c2") += 6;
    if (Is("a6", NOIR + CAVALIER) || (Is("c5", NOIR + PION) && Is("e5", NOIR + PION))) Row(1, CAVALIER, "c7") -= 6;
    TraceSortie("developpement");
}

namespace {

// A centre pawn still on its home square blocks the square in front of it, worse
// while the bishop behind it has not come out.
void BlockedCentrePawn(int side, const char* pawnSq, const char* frontSq, const char* bishopSq) {
    // s turns white's signs round for black. With the pawn on e2 and the bishop on f1, e3 loses 42
    // for four kinds of piece; with the bishop gone it loses 12. Once the pawn has left, e3 gains
    // 4, though not for the rook.
    const int s = side == 0 ? 1 : -1, colour = side == 0 ? 0 : NOIR;
    if (Is(pawnSq, colour + PION)) {
        const int v = Is(bishopSq, colour + FOU) ? 42 : 12;
        for (int kind : {FOU, DAME, TOUR, CAVALIER}) Row(side, kind, frontSq) -= s * v;
    } else {
        for (int kind : {FOU, CAVALIER, DAME}) Row(side, kind, frontSq) += s * 4;
    }
}

// Every minor piece out, the queen off its square and the rooks off the corners count for their side.
void DevelopmentSweep() {
    // F is the size of one development step, and it goes onto the square where the man stands now.
    // A piece at home makes its square worse, a piece that is out makes its square better.
    const int F = ClosedLevel < 2 ? 18 : 12;
    const bool whiteWing = PieceCensus.kingOnKingSide[0] || PieceCensus.kingOnQueenSide[0];
    const bool blackWing = PieceCensus.kingOnKingSide[1] || PieceCensus.kingOnQueenSide[1];
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        const int man = Echiquier[sq], rank = kRankOf(sq), file = kFileOf(sq);
        const bool home = rank == 0 || rank == 7;
        // Both back ranks pass here; the cases below add the test for the man's own rank.
        const bool bishopHome = home && (file == 2 || file == 5), rookCorner = home && (file == 0 || file == 7);
        switch (man) {
        case CAVALIER: CoefficientTable[0][CAVALIER][sq] += rank == 0 ? -F : F; break;
        // Only c1 and f1 count as home, so a bishop on another first-rank square is treated as
        // developed.
        case FOU: CoefficientTable[0][FOU][sq] += rank == 0 && bishopHome ? -F : F; break;
        case TOUR:
            // Rooks are judged only once their king stands on a wing.
            if (whiteWing) CoefficientTable[0][TOUR][sq] += rank == 0 && rookCorner ? -F : F;
            break;
        case DAME:
            // The queen gains F away from d1 but is not marked down for staying there.
            if (sq != At("d1")) CoefficientTable[0][DAME][sq] += F;
            break;
        case NOIR + CAVALIER: CoefficientTable[1][CAVALIER][sq] += rank == 7 ? F : -F; break;
        case NOIR + FOU: CoefficientTable[1][FOU][sq] += rank == 7 && bishopHome ? F : -F; break;
        case NOIR + TOUR:
            if (blackWing) CoefficientTable[1][TOUR][sq] += rank == 7 && rookCorner ? F : -F;
            break;
        case NOIR + DAME:
            if (sq != At("d8")) CoefficientTable[1][DAME][sq] -= F;
            break;
        default: break;
        }
    }
}

} // namespace

// Steps 1 to 4 assign and so replace what Calcul_Coeffs left; steps 5 and 6 add on top and have to
// stay last. A knight still on g1 thus gets -24, then a further -18 from the sweep when
// ClosedLevel is below 2.
void DevFiguresLegeres() {
    TraceEntree("DevFiguresLegeres");
    // 1. Men still at home.
    for (const char* sq : {"g1", "h3", "a3"}) Row(0, CAVALIER, sq) = -24;
    Row(0, FOU, "c1") = -12;
    Row(0, FOU, "f1") = -18;
    Row(0, CAVALIER, "b1") = -16;
    // The knight's natural square is worth more to the side the engine plays.
    Row(0, CAVALIER, "f3") = CouleurMoteur == 0 ? 13 : 7;
    Row(1, FOU, "c8") = 12;
    Row(1, FOU, "f8") = 18;
    Row(1, CAVALIER, "b8") = 16;
    for (const char* sq : {"g8", "h6", "a6"}) Row(1, CAVALIER, sq) = 24;
    Row(1, CAVALIER, "f6") = CouleurMoteur == 1 ? -13 : -7;
    // 2. Advanced knights once development is under way.
    if (MenOnHomeSquares < 22) {
        static const struct {
            const char* sq;
            int v;
        } kWhite[] = {{"e5", 6}, {"d5", 6}, {"e4", 5}, {"d4", 5}, {"b5", 5}, {"g5", 5}},
          kBlack[] = {{"e4", -6}, {"d4", -6}, {"e5", -5}, {"d5", -5}, {"b4", -5}, {"g4", -5}};
        // DevCavaliers adds to these later in Debut, for instance 11 more on e5.
        for (const auto& e : kWhite) Row(0, CAVALIER, e.sq) = e.v;
        for (const auto& e : kBlack) Row(1, CAVALIER, e.sq) = e.v;
    }
    // 3. Knights in front of the bishops.
    Row(0, CAVALIER, "d2") = !Is("c1", FOU) ? 6 : Is("e3", PION) ? 0 : -6;
    // A knight on e2 shuts in the bishop on f1; with the bishop gone the square is good.
    Row(0, CAVALIER, "e2") = Is("f1", FOU) ? -2 : 6;
    Row(1, CAVALIER, "d7") = !Is("c8", NOIR + FOU) ? -6 : Is("e6", NOIR + PION) ? 0 : 6;
    Row(1, CAVALIER, "e7") = Is("f8", NOIR + FOU) ? 4 : -6;
    // 4. Bishop posts.
    for (const char* sq : {"c4", "b3", "e2"}) Row(0, FOU, sq) = 5;
    // Without a knight on c6 to pin or take, b5 keeps the value it had.
    if (Is("c6", NOIR + CAVALIER)) Row(0, FOU, "b5") = 5;
    Row(0, FOU, "f4") = 3;
    Row(0, FOU, "d2") = 2;
    if (Is("f6", NOIR + CAVALIER)) Row(0, FOU, "g5") = 5;
    for (const char* sq : {"c5", "b6", "e7"}) Row(1, FOU, sq) = -5;
    if (Is("c3", CAVALIER)) Row(1, FOU, "b4") = -5;
    Row(1, FOU, "f5") = -3;
    Row(1, FOU, "d7") = -2;
    if (Is("f3", CAVALIER)) Row(1, FOU, "g4") = -5;
    // 5. Blocked centre pawns.
    BlockedCentrePawn(0, "d2", "d3", "c1");
    BlockedCentrePawn(0, "e2", "e3", "f1");
    BlockedCentrePawn(1, "d7", "d6", "c8");
    BlockedCentrePawn(1, "e7", "e6", "f8");
    // 6. Development sweep.
    DevelopmentSweep();
    TraceSortie("DevFiguresLegeres");
}

// Every square's value for every kind of man from the square weights, plus the men's base values.
void EvalGenerale() {
    TraceEntree("EvalGenerale");
    const int E = EndgameFlag;
    // Indexed by kind. Entries 4 and 5 rise with the endgame flag: with E = 1 they are 190 and
    // 255.
    const int base[7] = {0, 2, 68, 68, 170 + 20 * E, 235 + 20 * E, 0};
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        for (int kind = PION; kind <= ROI; ++kind) {
            // Only the base is negated for black; the square weight is added as ControlWeight
            // returns it.
            CoefficientTable[0][kind][sq] += ControlWeight(kind, sq) + base[kind];
            CoefficientTable[1][kind][sq] += ControlWeight(NOIR + kind, sq) - base[kind];
        }
        const int man = Echiquier[sq];
        if (man != VIDE) RayBonus(man, sq);
    }
    TraceSortie("EvalGenerale");
}

// Tables are reset first, then steps that assign run before steps that add. The number of men at
// home, K, picks the branch: from 22 up the queens are tied to their squares, below that the
// knight, queen and rook steps come in.
void Debut() {
    TraceEntree("Debut");
    const int K = MenOnHomeSquares;
    TraceMessage(1, "ouverture : %d\n", K);
    Init_Cases();
    Init_coeff();
    strategie();
    Calcul_Coeffs();
    DevFiguresLegeres();
    DevPions();
    lpslade();
    Regles_Pions();
    Roques();
    if (K >= 22) {
        const bool whiteHome = Is("d1", DAME), blackHome = Is("d8", NOIR + DAME);
        Row(0, DAME, "d1") += whiteHome ? 10 : 1;
        Row(1, DAME, "d8") -= blackHome ? 10 : 1;
        // With K = 30 the penalty is 20 while both queens are at home and 14 once either has
        // moved.
        QueenMovePenalty = whiteHome && blackHome ? K / 2 + 5 : K / 3 + 4;
    } else {
        DevCavaliers();
        DevDames();
        DevTours();
        QueenMovePenalty = 8;
    }
    InitBonus();
    cases_fortes(0);
    cases_fortes(1);
    // At K = 22 or 23 the early queen terms and EvalGenerale both apply.
    if (K < 24) EvalGenerale();
    TraceSortie("Debut");
}

// Follows the same frame as Debut but has no branch on the men at home: developpement replaces
// DevFiguresLegeres, and the rook, knight and general steps always run. DevDamesMilieu stays ahead
// of DevTours because it assigns queen values that DevTours then adds to.
void Milieu() {
    TraceEntree("Milieu");
    Init_Cases();
    Init_coeff();
    strategie();
    Calcul_Coeffs();
    DevPions();
    lpslade();
    DevDamesMilieu();
    developpement();
    Regles_Pions();
    QueenMovePenalty = 4;
    Roques();
    DevTours();
    DevCavaliers();
    InitBonus();
    cases_fortes(0);
    cases_fortes(1);
    EvalGenerale();
    TraceSortie("Milieu");
}
