/*
 * Judges the root position and leaves scores and tables for the search. remplirquarn drives it:
 * Initmfpos clears old state, takes the census, classes the files, sums material and picks
 * GamePhase; InitQuarn then lets the filler of that phase write CoefficientTable, derives S0 and
 * RootPawnScore from it, and scales it down. The two stages pass everything through globals, so
 * Initmfpos has to come first. Squares are indices of a ten-wide board, 21 for a1 to 98 for h8,
 * and a man's code holds its side in bit 4 and its kind, 1 to 6, in the low three bits.
 */
#include "motlib/rootanalysis.h"

#include <cstdio>
#include <cstring>

#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/trace.h"
#include "motlib/strategie.h"
#include "motlib/pawnhash.h"
#include "motlib/pawnstructure.h"
#include "motlib/phasefillers.h"
#include "motlib/planroutines.h"
#include "motlib/positionlivre.h"
#include "motlib/roottables.h"
#include "motlib/sideview.h"

namespace {

constexpr const char* kSeparator = "  |-----|-----|-----|-----|-----|-----|-----|-----|\n";
constexpr const char* kBetweenRanks = "  +-----+-----+-----+-----+-----+-----+-----+-----+\n";
constexpr const char* kFileLetters = "     a     b     c     d     e     f     g     h\n";
constexpr const char* kKindNames[7] = {"", "pion", "cavalier", "fou", "tour", "dame", "roi"};

bool IsWhiteMan(int code) { return code >= 1 && code <= 6; }
// Black codes are the white ones plus 16, so code >> 4 is the side and code & 7 the kind: 20 is
// side 1, kind 4, a black rook.
bool IsBlackMan(int code) { return code >= 17 && code <= 22; }
bool IsMan(int code) { return IsWhiteMan(code) || IsBlackMan(code); }

// The cell type is a parameter because coefficient rows are 32-bit and square weights 16-bit; each
// cell is converted to int to suit the %3d format.
template <typename Cell>
void PrintGrid(int level, const char* title, const Cell* row) {
    TraceMessage(level, "\n");
    TraceMessage(level, "     %s \n", title);
    TraceMessage(level, "\n");
    TraceMessage(level, kSeparator);
    for (int rank = 7; rank >= 0; --rank) {
        TraceMessage(level, "%d | ", rank + 1);
        // Rank 8 is printed first so that white sits at the bottom. e4 is file 4, rank 3, hence
        // cell 21 + 4 + 30 = 55.
        for (int file = 0; file < 8; ++file) TraceMessage(level, "%3d | ", static_cast<int>(row[21 + file + 10 * rank]));
        TraceMessage(level, "\n");
        if (rank > 0) TraceMessage(level, kBetweenRanks);
    }
    TraceMessage(level, kSeparator);
    TraceMessage(level, kFileLetters);
    TraceMessage(level, "\n");
}

void PrintStrongSquares(int side) {
    TraceMessage(10, kSeparator);
    for (int rank = 7; rank >= 0; --rank) {
        TraceMessage(10, "%d | ", rank + 1);
        // StrongSquares counts its files from h, so FileBitOf turns the column round: the a column
        // reads index 7.
        for (int file = 0; file < 8; ++file) TraceMessage(10, "%3d | ", StrongSquares[side][FileBitOf(file)][rank]);
        TraceMessage(10, "\n");
        if (rank > 0) TraceMessage(10, kBetweenRanks);
    }
    TraceMessage(10, kSeparator);
    TraceMessage(10, kFileLetters);
    TraceMessage(10, "\n");
    TraceMessage(10, "\n");
}

// Sum of the table entries of every man on the board, each passed through `part`.
template <typename Part>
int SumOverMen(Part part) {
    int sum = 0;
    for (int sq = 21; sq <= 98; ++sq) {
        int code = Echiquier[sq];
        // Turns away empty squares and the off-board cells (29, 30, 39 and so on) that the range
        // 21 to 98 passes over.
        if (!IsMan(code)) continue;
        // The function is applied to each entry before adding, which matters when it rounds:
        // halving 7 and 7 gives 3 + 3 = 6, not 7.
        sum += part(CoefficientTable[code >> 4][code & 7][sq]);
    }
    return sum;
}

// Tables that only some phase fillers reset: cleared so that the same position
// always evaluates the same, whatever was analysed before.
void ClearCarriedTables() {
    // Init_Cases clears some of these again, but clearing here holds whether or not the chosen
    // phase filler calls it.
    std::memset(StrongSquares, 0, sizeof StrongSquares);
    std::memset(FilePlanValue, 0, sizeof FilePlanValue);
    std::memset(FilePlanOffset, 0, sizeof FilePlanOffset);
    std::memset(PassedFileBonus, 0, sizeof PassedFileBonus);
    std::memset(NoPawnFileValue, 0, sizeof NoPawnFileValue);
    std::memset(RookFactor, 0, sizeof RookFactor);
    std::memset(passblanc, 0, sizeof passblanc);
    std::memset(passnoir, 0, sizeof passnoir);
    std::memset(CentrePawnTable, 0, sizeof CentrePawnTable);
    std::memset(SquareWeights, 0, sizeof SquareWeights);
}

// Adds one man to the census. It only increments or overwrites, so it needs a zeroed PieceCensus
// and squares that arrive in ascending order.
void CountMan(int sq, int code) {
    PieceCensusRecord& c = PieceCensus;
    int side = code >> 4, type = code & 7;
    int file = sq % 10 - 1, rank = sq / 10 - 2;
    switch (type) {
    case 1: ++c.pawns[side]; break;
    case 2:
        // The knight arrays have room for two per side; a third knight, possible after a
        // promotion, is counted but its place is not kept.
        if (c.knights[side] < 2) {
            c.knightFile[side][c.knights[side]] = file;
            c.knightRank[side][c.knights[side]] = rank;
        }
        ++c.knights[side];
        break;
    case 3:
        // a1 gives 0 + 0, even, a dark square; f1 gives 5 + 0, odd, a light one.
        if ((file + rank) % 2 == 1)
            ++c.lightBishops[side];
        else
            ++c.darkBishops[side];
        break;
    case 4: ++c.rooks[side]; break;
    case 5: ++c.queens[side]; break;
    case 6:
        c.kingSquare[side] = sq;
        // Files f to h are the king side and a to d the queen side. A king on the e-file sets
        // neither flag, so both may be 0 but not both 1.
        c.kingOnKingSide[side] = file >= 5 ? 1 : 0;
        c.kingOnQueenSide[side] = file <= 3 ? 1 : 0;
        break;
    }
    // Each later piece overwrites it, so after the ascending scan it is the highest-numbered
    // square of the side's knights, bishops, rooks and queens, or 0 if there are none.
    if (type >= 2 && type <= 5) c.lastPieceSquare[side] = sq;
}

bool OnlyKing(int side) {
    const PieceCensusRecord& c = PieceCensus;
    return c.pawns[side] + c.knights[side] + c.lightBishops[side] + c.darkBishops[side] + c.rooks[side] +
               c.queens[side] ==
           0;
}

// Depends on the GamePhase that Initmfpos chose. Phases 4 and 5 share Matsimple, whose argument is
// the side playing against a lone king: 0 for white, 1 for black.
void RunPhaseFiller() {
    switch (GamePhase) {
    case 0: Debut(); break;
    case 1: Milieu(); break;
    case 2: finale(); break;
    case 3: RoiEtPions(1); break;
    case 4: Matsimple(0); break;
    case 5: Matsimple(1); break;
    }
}

} // namespace

void ImprimeTable(int level, const char* title, const int32_t* row) { PrintGrid(level, title, row); }

void ImprimeTableCourte(int level, const char* title, const int16_t* row) { PrintGrid(level, title, row); }

void remplirquarn() {
    // The trace stays open across both stages because each of them writes to it.
    OuvreTrace();
    TraceEntree("remplirquarn");
    BuildPawnMasks();
    Initmfpos();
    InitQuarn();
    TraceSortie("remplirquarn");
    FermeTrace();
}

void Initmfpos() {
    TraceEntree("Initmfpos");
    // 1. Clear what this analysis builds from nothing.
    BishopPairBonus = 0;
    BlockedCPawnPenalty[0] = BlockedCPawnPenalty[1] = 0;
    ClearPlanCounters();
    ExchangeBias[0] = ExchangeBias[1] = 0;
    // CountMan increments these counters, so starting from an old census would add the two
    // together.
    PieceCensus = PieceCensusRecord{};
    RootPawnScore = 0;
    MinorPieceTerm = 0;
    ClearCarriedTables();
    // 2. Census, a1..h8 rank by rank.
    for (int sq = 21; sq <= 98; ++sq)
        if (IsMan(Echiquier[sq])) CountMan(sq, Echiquier[sq]);
    // 3. Files.
    Init_Colonnes();
    // 4. Material.
    const PieceCensusRecord& c = PieceCensus;
    auto minors = [&](int s) { return c.knights[s] + c.lightBishops[s] + c.darkBishops[s]; };
    // White minus black: a rook against a bishop and two pawns is 500 - 350 - 200 = -50.
    MaterialBalance = 100 * (c.pawns[0] - c.pawns[1]) + 350 * (minors(0) - minors(1)) +
                      500 * (c.rooks[0] - c.rooks[1]) + 950 * (c.queens[0] - c.queens[1]);
    // Both sides added up; the starting set gives 1600 + 2800 + 2000 + 1900 = 8300. The phase test
    // compares this sum with 4050.
    TotalMaterial = 100 * (c.pawns[0] + c.pawns[1]) + 350 * (minors(0) + minors(1)) +
                    500 * (c.rooks[0] + c.rooks[1]) + 950 * (c.queens[0] + c.queens[1]);
    // 5. Phase.
    MenOnHomeSquares = PiecesEnPlace();
    EndgameFlag = 0;
    // This test comes before the material one, so a count of 16 or more means the opening however
    // little material is left.
    if (MenOnHomeSquares >= 16) {
        TraceMessage(0, "ouverture\n");
        GamePhase = 0;
        NotOpeningFlag = 0;
    } else if (TotalMaterial > 4050) {
        // Queen, rook and five pawns on each side make 3900, an endgame; one more bishop gives
        // 4250 and lands here.
        TraceMessage(0, "milieu de partie\n");
        GamePhase = 1;
        NotOpeningFlag = 1;
    } else {
        TraceMessage(0, "finale\n");
        EndgameFlag = 1;
        NotOpeningFlag = 1;
        // True with a queen, a rook, or no pawns at all. Bishop and pawn against a lone king fails
        // it and falls through to phase 2; two bare kings pass it and become phase 4.
        auto mates = [&](int strong) { return c.queens[strong] > 0 || c.rooks[strong] > 0 || c.pawns[strong] == 0; };
        bool pieces = minors(0) + minors(1) + c.rooks[0] + c.rooks[1] + c.queens[0] + c.queens[1] > 0;
        if (OnlyKing(1) && mates(0)) {
            TraceMessage(0, "finale mat simple\n");
            GamePhase = 4;
        } else if (OnlyKing(0) && mates(1)) {
            TraceMessage(0, "finale mat simple\n");
            GamePhase = 5;
        } else if (pieces) {
            GamePhase = 2;
        } else {
            TraceMessage(0, "finale roi et pions\n");
            GamePhase = 3;
        }
    }
    TraceSortie("Initmfpos");
}

void Init_Colonnes() {
    // FileAdvance ends up as the ranks the foremost pawn still has to go, with white's value
    // winning when both colours share the file. The upward scan does this: each white pawn
    // overwrites the last, so the most advanced one stays, while for black the first one met is
    // the foremost. A white pawn on e4 (rank 3) gives 4.
    TraceEntree("Init_Colonnes");
    for (int file = 0; file < 8; ++file) {
        int k = FileBitOf(file);
        bool white = false, black = false;
        FileAdvance[k] = 0;
        for (int rank = 0; rank < 8; ++rank) {
            int code = Echiquier[21 + file + 10 * rank];
            if (code == 1) {
                white = true;
                FileAdvance[k] = 7 - rank;
            } else if (code == 17) {
                black = true;
                // The zero test keeps a white value or an earlier black one: with black pawns on
                // c4 and c6, 3 is stored and 5 ignored.
                if (FileAdvance[k] == 0) FileAdvance[k] = rank;
            }
        }
        FileStatus[k] = white && black ? kFileBothColours : white ? kFileWhiteOnly : black ? kFileBlackOnly : kFileNoPawn;
    }
    TraceSortie("Init_Colonnes");
}

void Init_Cases() {
    // Resets the per-file tables and castling bonuses as well as the strong squares, so it has to
    // run before Roques, which adds its own amounts to several of them; run afterwards it would
    // wipe them out.
    TraceEntree("Init_Cases");
    // Used as 0 or 1: each centre and wing value shrinks by one in an endgame, while the rank and
    // edge terms stay as they are.
    const int E = EndgameFlag;
    // 1. Clear.
    std::memset(StrongSquares, 0, sizeof StrongSquares);
    std::memset(FilePlanValue, 0, sizeof FilePlanValue);
    std::memset(FilePlanOffset, 0, sizeof FilePlanOffset);
    std::memset(PassedFileBonus, 0, sizeof PassedFileBonus);
    std::memset(NoPawnFileValue, 0, sizeof NoPawnFileValue);
    // 2. Centre files on the far half and the advanced ranks; the edge files less.
    auto centreValue = [&](int file) { return file == 2 || file == 5 ? 2 - E : file == 3 || file == 4 ? 3 - E : 0; };
    for (int file = 0; file < 8; ++file) {
        int k = FileBitOf(file);
        for (int rank = 0; rank < 8; ++rank) {
            int w = 0, b = 0;
            if (rank >= 3) w += centreValue(file);
            if (rank <= 4) b += centreValue(file);
            // Black mirrors white, rank r against 7 - r. Outside the endgame white's e5 gets 3 for
            // the file and 2 for the rank, 5 in all, and a5 gets 2 - 1 = 1.
            w += rank == 4 ? 2 : rank == 5 ? 4 : rank == 6 ? 5 : 0;
            b += rank == 3 ? 2 : rank == 2 ? 4 : rank == 1 ? 5 : 0;
            if (file == 0 || file == 7) w -= 1, b -= 1;
            StrongSquares[kSideWhite][k][rank] = w;
            StrongSquares[kSideBlack][k][rank] = b;
        }
    }
    // 3. The wing of the enemy king matters more.
    auto addWing = [&](int side, bool kingSide, int firstRank, int lastRank) {
        // Three files are raised, f to h or a to c; a king on d1 counts as queen side but still
        // selects a to c.
        for (int file = kingSide ? 5 : 0; file <= (kingSide ? 7 : 2); ++file)
            for (int rank = firstRank; rank <= lastRank; ++rank) StrongSquares[side][FileBitOf(file)][rank] += 2 - E;
    };
    // White's king raises black's squares, on ranks 1 to 5, and black's king raises white's on
    // ranks 4 to 8. A king on the e-file raises nothing.
    if (PieceCensus.kingOnKingSide[kSideWhite])
        addWing(kSideBlack, true, 0, 4);
    else if (PieceCensus.kingOnQueenSide[kSideWhite])
        addWing(kSideBlack, false, 0, 4);
    if (PieceCensus.kingOnKingSide[kSideBlack])
        addWing(kSideWhite, true, 3, 7);
    else if (PieceCensus.kingOnQueenSide[kSideBlack])
        addWing(kSideWhite, false, 3, 7);
    // 4. Castling bonuses and rook factors.
    CastleBonusKingSide[0] = CastleBonusKingSide[1] = 0;
    CastleBonusQueenSide[0] = CastleBonusQueenSide[1] = 0;
    RookFactor[kSideWhite] = 2 * PieceCensus.rooks[kSideWhite];
    RookFactor[kSideBlack] = 2 * PieceCensus.rooks[kSideBlack];
    TraceSortie("Init_Cases");
}

void VideQuarn() {
    TraceEntree("VideQuarn");
    // Covers the kind 0 rows too, which hold no man's values and serve as scratch.
    std::memset(CoefficientTable, 0, sizeof CoefficientTable);
    for (int side = 0; side < 2; ++side) {
        CastleBonusKingSide[side] = 0;
        CastleBonusQueenSide[side] = 0;
        CastlingRightsValue[side] = 0;
    }
    TraceSortie("VideQuarn");
}

void InitQuarn() {
    // The order is binding: the filler needs cleared tables, both sums need full-size entries, and
    // only then are the entries cut to two thirds. An entry of 30 for a man on the board counts 30
    // in the first sum and 15 in the root score, and, if Simplifications leaves it alone, the
    // search reads 20.
    TraceEntree("InitQuarn");
    // 1. Fresh tables.
    BuildPawnMasks();
    VideQuarn();
    QueenMovePenalty = 0;
    // 2. Phase filler.
    RunPhaseFiller();
    // 3. Unscaled score.
    S0 = static_cast<int16_t>(SumOverMen([](int e) { return e; }));
    // This full-size sum is what S0 holds while ValeurFiguresMineurs runs; it is replaced right
    // afterwards.
    TraceMessage(0, "S0 avant val figures mineures : = %d  \n ", S0);
    // 4. Minor pieces.
    ValeurFiguresMineurs();
    // 5. Root score from half the entries.
    S0 = static_cast<int16_t>(SumOverMen([](int e) { return e / 2; }) + MinorPieceTerm / 2);
    // The pawn term p goes into this copy and not into S0: with S0 = 40 and p = 12, RootPawnScore
    // becomes 52.
    RootPawnScore = S0;
    // 6. Pawn structure, computed without the pawn hash.
    uint8_t savedUse = PionsHashUtilise;
    // The pawn scorer reads tables that this analysis has just rewritten, so a result stored under
    // older tables could be wrong for them. The caller's setting is put back afterwards.
    PionsHashUtilise = 0;
    int p = static_cast<int16_t>(ScorePawnStructure());
    PionsHashUtilise = savedUse;
    RootPawnScore += p;
    // 7. Exchanges.
    Simplifications();
    // 8. The search works with two thirds of every entry.
    for (int side = 0; side < 2; ++side)
        for (int kind = 1; kind <= 6; ++kind)
            for (int sq = 21; sq <= 98; ++sq) {
                int32_t& e = CoefficientTable[side][kind][sq];
                // Division truncates toward zero: 10 becomes 6 and -10 becomes -6. It must happen
                // once per analysis, since a second pass would shrink the entries again.
                e = (2 * e) / 3;
            }
    // 9. Tables to the trace.
    ImprimeTable(5, "Coefficients mixtes", CoefficientTable[kSideWhite][0]);
    ImprimeTableCourte(5, "Coefficients blancs", SquareWeights[kSideWhite]);
    ImprimeTableCourte(5, "Coefficients noirs", SquareWeights[kSideBlack]);
    static const char* kKindTitles[7] = {"", "   pion ", "   cavalier ", "   fou ", "   tour ", "   dame ", "   roi "};
    for (int side = 0; side < 2; ++side)
        for (int kind = 1; kind <= 6; ++kind) {
            // The king's table is always printed, the others only when such a man is on the board.
            bool present = kind == 6;
            for (int sq = 21; sq <= 98 && !present; ++sq) present = Echiquier[sq] == 16 * side + kind;
            if (!present) continue;
            TraceMessage(10, kKindTitles[kind]);
            TraceMessage(10, side == 0 ? "blanc \n" : "noir \n");
            ImprimeTable(10, "Quarn", CoefficientTable[side][kind]);
        }
    TraceMessage(10, "\n");
    TraceMessage(10, "   cases fortes blanches \n");
    TraceMessage(10, "\n");
    PrintStrongSquares(kSideWhite);
    TraceMessage(10, "   cases fortes noires \n");
    TraceMessage(10, "\n");
    PrintStrongSquares(kSideBlack);
    TraceMessage(10, "\n");
    // 10. The mixed rows are scratch only.
    for (int sq = 21; sq <= 98; ++sq) CoefficientTable[0][0][sq] = CoefficientTable[1][0][sq] = 0;
    // 11. Summary.
    TraceMessage(1, "S0 = %d   %d  %d  \n ", S0, MinorPieceTerm, p);
    TraceMessage(1, "pression = %d espace =  %d  \n ", PressureLevel, PawnSpaceLevel);
    // 12. Every man's value.
    for (int sq = 21; sq <= 98; ++sq) {
        int code = Echiquier[sq];
        if (!IsMan(code)) continue;
        // 54 is d4: 54 % 10 - 1 = 3 gives d and 54 / 10 - 2 = 3 gives 4. The value printed with it
        // is the one after the two-thirds scaling.
        char name[3] = {static_cast<char>('a' + sq % 10 - 1), static_cast<char>('1' + sq / 10 - 2), 0};
        TraceMessage(10, "%s :%s %s  valeur : %d \n ", name, kKindNames[code & 7], IsWhiteMan(code) ? "blanc" : "noir",
                     CoefficientTable[code >> 4][code & 7][sq]);
    }
    TraceSortie("InitQuarn");
}

void VideAnalyseRacine() {
    VideCoefficients();
    ClearRootTables();
    ClearStrategie();
    ClearPlanCounters();
    ClearPawnMasks();
    VideVue();
    MarqueS0Racine = 0;
}
