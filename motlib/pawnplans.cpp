/*
 * Fills the root tables with pawn-based values read off the current board. CoefficientTable
 * entries are in white's view, so a bonus for black is negative. DevPions assigns central and
 * king-shelter squares for both sides, then runs StructuredePion, which adds file and chain terms
 * and, outside the endgame, calls pionspasses. That one rebuilds the pawn rank masks and fronts,
 * then scores the pawns on files whose front gets through. Regles_Pions and cases_fortes add to
 * whatever the rows already hold. Echiquier, EndgameFlag, PieceCensus and FileStatus have to match
 * the position beforehand, as they are read here without being refreshed.
 */
#include "motlib/pawnplans.h"

#include <cstdlib>
#include <initializer_list>

#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/pawnstructure.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

namespace {

constexpr int WP = PION, BP = NOIR + PION;

// Reads two characters, lower-case file then digit: e4 gives file 4 and rank 3, mailbox square 55.
// The text has to name a real square, as no check is made.
int Sq(const char* name) { return Case(name[0] - 'a', name[1] - '1'); }
bool At(int sq, int code) { return sq >= 0 && sq < 120 && Echiquier[sq] == code; }
bool AtAny(std::initializer_list<const char*> squares, int code) {
    for (const char* s : squares)
        if (At(Sq(s), code)) return true;
    return false;
}
// Gives a direct reference with no range check, so it suits squares known to be on the board;
// computed squares that may fall outside go through Add.
int32_t& Row(int side, int kind, int sq) { return CoefficientTable[side][kind][sq]; }
// Adds to a row, ignoring squares outside the table.
void Add(int side, int kind, int sq, int v) {
    if (sq >= 0 && sq < 120) CoefficientTable[side][kind][sq] += v;
}
// Mixed values go into the row of side 0, kind 0, whichever colour the pawn has, so callers pass
// them without a sign.
void AddMixed(int sq, int v) { Add(0, 0, sq, v); }
void AddWeight(int side, int sq, int v) {
    if (sq >= 0 && sq < 120) SquareWeights[side][sq] = static_cast<int16_t>(SquareWeights[side][sq] + v);
}
const char* Name(int sq) {
    // One static buffer serves all calls, so the text must be used before the next call and two
    // names cannot appear in the same trace message.
    static char text[3];
    text[0] = static_cast<char>('a' + sq % 10 - 1);
    text[1] = static_cast<char>('1' + sq / 10 - 2);
    return text;
}

// Centre pawns and the pawns in front of each king, from white's side; `m` turns a
// white square into black's and `sign` the value into black's favour.
struct Mirror {
    int side;
    // Keeps the file and turns rank r into 7 - r, so for black e4 (55) becomes e5 (65).
    int M(int sq) const { return side == 0 ? sq : Case(sq % 10 - 1, 7 - (sq / 10 - 2)); }
    int Own(int) const { return side == 0 ? WP : BP; }
    int v(int x) const { return side == 0 ? x : -x; }
    int32_t& P(const char* s) const { return Row(side, PION, M(Sq(s))); }
    bool OwnPawn(const char* s) const { return At(M(Sq(s)), side == 0 ? WP : BP); }
};

// Order matters, because some steps assign with = and others adjust with +=. Step 4 replaces the
// d3 and d4 values of step 1, step 6 adds to the g- and h-pawn values of step 5, and the h3 and a3
// entries are computed from h2 and a2 after those have settled. The plain assignments also discard
// anything the same pawn entries held before the call.
void DevPionsSide(int side) {
    const Mirror m{side};
    const PieceCensusRecord& c = PieceCensus;
    const int other = 1 - side, E = EndgameFlag;
    // 1. Centre pawns.
    m.P("e4") = m.v(18), m.P("d4") = m.v(18), m.P("d5") = m.v(17), m.P("e6") = m.v(23), m.P("d6") = m.v(23);
    m.P("c3") = m.v(2), m.P("e3") = m.v(6), m.P("d3") = m.v(6);
    // 2. The e-pawn against a king on its wing.
    m.P("e5") = m.v(c.kingOnKingSide[other] && !E ? 24 : 16);
    // 3. The c-pawn's lever.
    const bool support = m.OwnPawn("e3") || (m.OwnPawn("d3") && m.OwnPawn("e2")) || m.OwnPawn("d4") || m.OwnPawn("d5");
    m.P("c4") = m.v(!m.OwnPawn("e4") && support ? 9 : -2);
    // 4. Without c- and e-pawns at home the d-pawn goes.
    if (!m.OwnPawn("c2") && !m.OwnPawn("e2")) m.P("d3") = m.v(11), m.P("d4") = m.v(21), m.P("d2") = m.v(-6);
    const int king = c.kingSquare[side];
    const int enemyBishop = other == 0 ? FOU : NOIR + FOU;
    // 5. King at home.
    if (king == m.M(Sq("e1"))) {
        const bool eOpen = FileStatus[FileBitOf(4)] == kFileNoPawn;
        // The pawn in front of the king is worth more as attackers of its square remain. White's
        // f2 is dark, so black's dark bishops count and the diagonal is d4-a7; black's f7 is
        // light, hence white's light bishops and d5-a2. For white, an open e-file, one dark bishop
        // and one queen give 5 + 3 * (1 + 2) = 14, or 20 with the bishop already on the diagonal.
        int f2;
        if (side == 0)
            f2 = (eOpen ? 5 : 0) + 3 * (c.darkBishops[1] + 2 * c.queens[1]) +
                 (AtAny({"d4", "c5", "b6", "a7"}, enemyBishop) ? 6 : 0);
        else
            f2 = (eOpen ? 6 : 0) + 6 * c.queens[0] + 5 * c.lightBishops[0] +
                 (AtAny({"d5", "c4", "b3", "a2"}, enemyBishop) ? 6 : 0);
        m.P("f2") += m.v(f2);
        m.P("g2") += m.v(30);
        for (const char* s : {"g4", "h4", "g5", "h5"}) m.P(s) = m.v(-24);
        m.P("h2") = m.v(6);
        m.P("a2") = m.v(5), m.P("b2") = m.v(5);
        for (const char* s : {"a4", "b4", "a5", "b5"}) m.P(s) = m.v(-5);
        if (m.OwnPawn("g3")) m.P("g3") += m.v(6);
    }
    // 6. King on the king's wing.
    if (c.kingOnKingSide[side]) {
        const int bishops = side == 0 ? c.darkBishops[1] : c.lightBishops[0];
        const bool onDiagonal = side == 0 ? AtAny({"d4", "c5", "b6", "a7"}, enemyBishop) : AtAny({"d5", "c4", "b3", "a2"}, enemyBishop);
        m.P("f2") += m.v(3 * (c.queens[other] + bishops) + 2 + (onDiagonal ? 3 : 0));
        m.P("g2") += m.v(30);
        // m.v() has already turned the sign for black, so this subtraction makes the g-pawn's
        // advance worse for either colour.
        m.P("g4") -= m.v(24);
        if (m.OwnPawn("g3")) m.P("g3") += m.v(6);
        m.P("h2") += m.v(6);
        // Derived from h2, so it has to follow the adjustment above. With f2 and g2 still at home
        // the small step h3 rates 5 more than staying.
        if (m.OwnPawn("f2") && m.OwnPawn("g2")) m.P("h3") = m.P("h2") + m.v(5);
    }
    // 7 and 8. King on the queen's wing; the a-pawn against b4.
    if (c.kingOnQueenSide[side]) m.P("a2") = m.v(10), m.P("b2") = m.v(10);
    // Any man on the mirrored b4, of either colour, makes the a-pawn's single step worth 4 more
    // than its home square; a2 must be final by now.
    if (Echiquier[m.M(Sq("b4"))] != VIDE) m.P("a3") = m.P("a2") + m.v(4);
}

// Files of a pawn's own side only: rook values and the pawns around each pawn.
void HalfOpenFile(int file, int side) {
    const int E = EndgameFlag, owner = side, other = 1 - side;
    // The d- and e-files count 3 more. On a white-only d-file in the middlegame black's rook gets
    // -(13 + 3) = -16 and white's 7 + 3 = 10; in the endgame these shrink to -8 and 5.
    const int l = file == 3 || file == 4 ? 3 : 0;
    const int sign = side == 0 ? 1 : -1;  // in the pawn owner's favour
    const int fwd = side == 0 ? 10 : -10; // the owner's direction of travel
    for (int rank = 0; rank < 8; ++rank) {
        const int sq = Case(file, rank);
        // The other side's rook gets the half-open file, the owner's a little.
        Add(other, TOUR, sq, -sign * (13 + l - 8 * E));
        Add(owner, TOUR, sq, sign * (7 + l - 5 * E));
    }
    const int pawn = side == 0 ? WP : BP;
    for (int rank = 1; rank <= 6; ++rank) {
        const int s = Case(file, rank);
        if (Echiquier[s] != pawn) continue;
        // Left means toward the a-file; squares named for white, mirrored in rank for black.
        const int backLeft = s - fwd - 1, backRight = s - fwd + 1;
        // Own pawns gain on the squares from which they guard this one (9) or stand beside it (5),
        // and lose 5 diagonally ahead, where this pawn would have to guard them. The file tests
        // keep an edge pawn from writing into the board's margin.
        if (file != 0) Add(owner, PION, backLeft, sign * 9), Add(owner, PION, s - 1, sign * 5), Add(owner, PION, s + fwd - 1, -sign * 5);
        if (file != 7) Add(owner, PION, backRight, sign * 9), Add(owner, PION, s + 1, sign * 5), Add(owner, PION, s + fwd + 1, -sign * 5);
        Add(other, CAVALIER, s + fwd, -sign * 6);
        const bool protectedPawn = (file != 0 && At(backLeft, pawn)) || (file != 7 && At(backRight, pawn));
        // An unprotected pawn on a half-open file is a target: the pawn and its stop square get
        // more mixed weight, the pawn itself loses 5, and an enemy pawn in front, which would
        // close the file, is marked down by 5.
        if (!protectedPawn) {
            AddMixed(s + fwd, 6), AddMixed(s, 6);
            Add(other, PION, s + fwd, sign * 5);
            Add(owner, PION, s, -sign * 5);
        } else {
            AddMixed(s + fwd, 2), AddMixed(s, 2);
        }
    }
}

// A chain slot: lowest and highest white pawn of a chain and the black pawns in front.
struct ChainSlot {
    int whiteBase = 0, blackTop = 0, whiteTop = 0, blackBase = 0;
};

// Looks at white pawns directly blocked by a black one, file by file from the a-file, and links
// each to the previous pair when both file and rank differ by at most one. Whites on c4, d5, e4
// facing c5, d6, e5 give a first slot with base c4 and top d5; the turn downward at e4 opens a
// second slot holding just the base e4 and the black top e5.
void PawnChains() {
    ChainSlot slots[8];
    int used = 0, direction = 0; // +1 rising, -1 falling, 0 none yet
    int prevFile = -10, prevRank = -10;
    for (int file = 0; file < 8; ++file)
        for (int rank = 1; rank <= 6; ++rank) {
            const int s = Case(file, rank);
            if (Echiquier[s] != WP || Echiquier[s + 10] != BP) continue;
            const int df = file - prevFile, dr = rank - prevRank;
            // At most one slot is opened per blocked pair, so eight white pawns fit the array;
            // past that the last slot would be reused.
            auto open = [&]() -> ChainSlot& { return slots[used < 8 ? used++ : 7]; };
            if (used == 0 || std::abs(df) > 1 || std::abs(dr) > 1) {
                ChainSlot& c = open();
                c = {s, s + 10, s, s + 10};
                direction = 0;
            } else if (dr == 0) {
                // A level neighbour gets a slot of its own. Only the ends that fit the current
                // direction are filled, or all four when there is none yet; a field left at 0
                // means no such end.
                ChainSlot& c = open();
                if (direction >= 0) c.whiteTop = s, c.blackBase = s + 10;
                if (direction <= 0) c.whiteBase = s, c.blackTop = s + 10;
            } else {
                const int step = dr > 0 ? 1 : -1;
                ChainSlot* c = &slots[used - 1];
                // The chain changes direction, so the previous slot keeps its ends and a blank one
                // receives the end found here. Without this the turning pawn would overwrite the
                // other end of the finished chain.
                if (direction != 0 && direction != step) {
                    c = &open();
                    *c = ChainSlot{};
                }
                if (step > 0)
                    c->whiteTop = s, c->blackBase = s + 10;
                else
                    c->whiteBase = s, c->blackTop = s + 10;
                direction = step;
            }
            prevFile = file, prevRank = rank;
        }
    TraceMessage(2, "Chaine de pions : \n");
    for (int i = 0; i < used; ++i) {
        const ChainSlot& c = slots[i];
        // Zero can mark a missing end because board squares start at 21. The squares b + 9 and b +
        // 11 are those from which a black pawn attacks b, so black is rewarded for a lever at the
        // base (5) slightly more than for one at the top (4).
        if (int b = c.whiteBase) {
            Add(1, PION, b + 9, -5), Add(1, PION, b + 11, -5), AddWeight(1, b, 2), AddMixed(b, 3);
            TraceMessage(2, " base blanche en : %s\n", Name(b));
        }
        if (int v = c.blackBase) {
            Add(0, PION, v - 9, 5), Add(0, PION, v - 11, 5), AddWeight(0, v, 2), AddMixed(v, 3);
            TraceMessage(2, " base noire en : %s\n", Name(v));
        }
        if (int t = c.whiteTop) {
            Add(1, PION, t + 9, -4), Add(1, PION, t + 11, -4), AddWeight(0, t, 2), AddMixed(t, 2);
            TraceMessage(2, " sommet blanc en : %s\n", Name(t));
        }
        if (int u = c.blackTop) {
            Add(0, PION, u - 9, 4), Add(0, PION, u - 11, 4), AddWeight(1, u, 2), AddMixed(u, 2);
            TraceMessage(2, " sommet noir en : %s\n", Name(u));
        }
    }
}

// Passed-pawn terms of one pawn of `side` on s.
void PassedPawn(int side, int s, int D, int X, uint8_t enemyAbove) {
    // Two cases: with an enemy pawn ahead on a neighbouring file the pawn is a candidate and gets
    // the shorter set of terms, then the method returns; otherwise the full passed-pawn terms
    // apply. D divides term by term in integers, so for D = 2 a value of 11 becomes 5.
    const int E = EndgameFlag, other = 1 - side;
    const int fwd = side == 0 ? 10 : -10, sign = side == 0 ? 1 : -1;
    const int pawn = side == 0 ? WP : BP;
    const int file = s % 10 - 1;
    const int k = FileBitOf(file);
    const int enemyKing = PieceCensus.kingSquare[other];
    const int promotion = Case(file, side == 0 ? 7 : 0);
    // Both helpers return 2 on the border of the square, and that counts as inside here.
    auto inSquare = [&](int q) { return side == 0 ? PawnSquareWhite(s, q) != 0 : PawnSquareBlack(s, q) != 0; };
    // Relies on the HORS margin around the board to end the walks along the file.
    auto onBoard = [](int x) { return Echiquier[x] != HORS; };
    const bool contested = (enemyAbove & static_cast<uint8_t>(((1 << k) << 1 | (1 << k) >> 1) & 0xFF)) != 0;
    if (contested) {
        // The extra 17 needs a known enemy king outside the pawn's square. With D = 2 the first
        // step ahead is then worth (17 + 10) / 2 = 13, the second (17 + 20) / 2 = 18, so the
        // values pull the pawn forward.
        const int g = enemyKing != 0 && !inSquare(enemyKing) ? 17 : 0;
        Add(side, PION, s, sign * (g / D));
        int step = 1;
        for (int x = s + fwd; onBoard(x) && Echiquier[x] != pawn; x += fwd, ++step) Add(side, PION, x, sign * ((g + 10 * step) / D));
        Add(side, PION, s - 1, sign * (11 / D)), Add(side, PION, s + 1, sign * (11 / D));
        Add(side, PION, s - fwd - 1, sign * (6 / D)), Add(side, PION, s - fwd + 1, sign * (6 / D));
        if (E)
            for (int q = 21; q <= 98; ++q)
                if (SurEchiquier(q)) Add(other, ROI, q, inSquare(q) ? -sign * (11 / D) : sign * (9 / D));
        return;
    }
    // A free passed pawn: blockaders, rooks ahead and behind, the kings' race.
    AddMixed(s + fwd, 2), AddMixed(s, 1);
    // Negative values in the enemy rows are in that side's favour: the stop square is the best
    // blockading post, the knight profits most, and the square beyond it counts about half.
    Add(other, CAVALIER, s + fwd, -sign * 23), Add(other, CAVALIER, s + 2 * fwd, -sign * 11);
    Add(other, FOU, s + fwd, -sign * 12);
    Add(other, DAME, s + fwd, -sign * 9), Add(other, DAME, s + 2 * fwd, -sign * 5);
    Add(other, ROI, s + fwd, -sign * (12 + 6 * E)), Add(other, ROI, s + 2 * fwd, -sign * (6 + 6 * E));
    const int enemyRookAhead = side == 0 ? 6 + 7 * E : 5 + 7 * E, ownRookAhead = side == 0 ? 3 + 6 * E : 2 + 6 * E;
    for (int x = s + fwd; onBoard(x); x += fwd) Add(other, TOUR, x, -sign * enemyRookAhead), Add(side, TOUR, x, sign * ownRookAhead);
    // Rooks behind the pawn outweigh rooks ahead of it, for both owners. For a white pawn in the
    // middlegame white's rook gets 11 behind against 3 ahead; in the endgame 25 against 9.
    for (int x = s - fwd; onBoard(x); x -= fwd) Add(other, TOUR, x, -sign * (9 + 11 * E)), Add(side, TOUR, x, sign * (11 + 14 * E));
    int step = 1;
    for (int x = s + fwd; onBoard(x); x += fwd, ++step) {
        if (side == 1 && Echiquier[x] == pawn) break;
        // Rewards the enemy king close in front of the pawn and penalises it further up the file.
        // In the endgame with D = 1, step 1 gives 2 * (3 - 11) = -16, in its favour, and step 4
        // gives 2 * (13 - 11) = 4 against it.
        const int qk = (10 * step) / 3;
        Add(other, ROI, x, sign * (2 * (qk - 2 - 9 * E) / D));
        Add(side, ROI, x, sign * ((18 * E + 4) / D));
    }
    // The kings' race to the promotion square covers the whole board. Before the boost X, white's
    // king weighs 7 per step of distance for a pawn of either colour, black's king 5 for a white
    // pawn and 6 for its own. For a white pawn with X = 0 and D = 1, a black king three steps away
    // and outside the square costs black 3 * 5 + 42 = 57.
    if (E) {
        AddMixed(promotion, 2);
        Add(other, ROI, promotion, -sign * 9);
        const int ownWeight = side == 0 ? X + 7 : X + 6;
        for (int q = 21; q <= 98; ++q) {
            if (!SurEchiquier(q)) continue;
            const int dist = SquareDistance(q, promotion);
            Add(other, ROI, q, sign * dist * (X + (side == 0 ? 5 : 7)));
            Add(side, ROI, q, -sign * dist * ownWeight);
            Add(other, ROI, q, inSquare(q) ? -sign * ((5 * X + 6) / D) : sign * (6 * (X + 7) / D));
        }
    }
}

} // namespace

// DevPionsSide assigns pawn entries outright, so StructuredePion, which adds to the same rows, has
// to come after it. Other pawn adjustments made earlier on those squares would be lost as well.
void DevPions() {
    TraceEntree("DevPions");
    DevPionsSide(0);
    DevPionsSide(1);
    StructuredePion();
    TraceSortie("DevPions");
}

// Takes the pawn distribution of each file from FileStatus; files with pawns of both colours get
// no file term. With EndgameFlag set no passed pawn is scored here, so that needs a direct call to
// pionspasses.
void StructuredePion() {
    TraceEntree("StructuredePion");
    const int E = EndgameFlag;
    for (int file = 0; file < 8; ++file) {
        switch (FileStatus[FileBitOf(file)]) {
        case kFileNoPawn:
            for (int rank = 0; rank < 8; ++rank) {
                Add(0, TOUR, Case(file, rank), 14 - 5 * E);
                Add(1, TOUR, Case(file, rank), -(14 - 5 * E));
            }
            break;
        case kFileBlackOnly: HalfOpenFile(file, 1); break;
        case kFileWhiteOnly: HalfOpenFile(file, 0); break;
        default: break;
        }
    }
    PawnChains();
    if (E == 0) pionspasses(2, 0);
    TraceSortie("StructuredePion");
}

void pionspasses(int D, int X) {
    TraceEntree("pionspasses");
    // D is a divisor throughout PassedPawn, so zero and negative values are raised to 1.
    if (D < 1) D = 1;
    // The front routines read the global rank bytes, which therefore have to be rebuilt from the
    // board before either is called.
    BuildPawnMasks();
    uint8_t wf[8], bf[8];
    if (EndgameFlag)
        PawnFronts(wf, bf);
    else
        PawnFrontsMiddlegame(wf, bf);
    for (int rank = 1; rank <= 6; ++rank)
        for (int file = 0; file < 8; ++file) {
            const int s = Case(file, rank);
            const uint8_t bit = static_cast<uint8_t>(1 << FileBitOf(file));
            // A front bit on rank index 6 means some white pawn of this file can get through to
            // the seventh rank; for black it is index 1. Every pawn of that colour on the file is
            // then scored, not just the foremost. The pawns gathered ahead tell PassedPawn whether
            // neighbouring files still contest the way.
            if (Echiquier[s] == WP && (wf[6] & bit)) {
                uint8_t blackAbove = 0;
                for (int r = rank + 1; r <= 6; ++r) blackAbove |= BlackPawnRanks[r];
                PassedPawn(0, s, D, X, blackAbove);
            }
            if (Echiquier[s] == BP && (bf[1] & bit)) {
                uint8_t whiteBelow = 0;
                for (int r = 1; r < rank; ++r) whiteBelow |= WhitePawnRanks[r];
                PassedPawn(1, s, D, X, whiteBelow);
            }
        }
    TraceSortie("pionspasses");
}

// Apart from CentrePawnTable, which is cleared and refilled, everything is added to existing
// entries, so a second call on the same tables would double the rules.
void Regles_Pions() {
    TraceEntree("Regles_Pions");
    const int E = EndgameFlag;
    // 1. Centre pawns: [white d/e pawns on the fourth/fifth ranks][black's].
    const int one = E ? 5 : 12, two = E ? 10 : 24, twoOne = E ? 3 : 6;
    for (auto& row : CentrePawnTable)
        for (int& v : row) v = 0;
    // Equal counts stay at zero. RawPawnStructureScore reads the table with a count of occupied
    // centre files for each side, so the indices run from 0 to 2.
    CentrePawnTable[1][0] = one, CentrePawnTable[2][0] = two, CentrePawnTable[2][1] = twoOne;
    CentrePawnTable[0][1] = -one, CentrePawnTable[0][2] = -two, CentrePawnTable[1][2] = -twoOne;
    // 2. Bishops trapped behind a pawn chain on the seventh or second rank.
    auto trapped = [](bool pawns, bool king, int& entry, int sign) { entry += sign * (pawns ? (king ? 12 : 200) : 4); };
    // Sign -1 works against white's bishop, +1 against black's. A bishop going to a7 loses 200
    // when c7 and b6 or b7 hold black pawns, but 12 if the black king is on b8, and 4 when the
    // pawns are not so placed.
    trapped(At(Sq("c7"), BP) && (At(Sq("b6"), BP) || At(Sq("b7"), BP)), At(Sq("b8"), NOIR + ROI), Row(0, FOU, Sq("a7")), -1);
    trapped(At(Sq("f7"), BP) && (At(Sq("g6"), BP) || At(Sq("g7"), BP)), At(Sq("g8"), NOIR + ROI), Row(0, FOU, Sq("h7")), -1);
    trapped(At(Sq("c2"), WP) && (At(Sq("b3"), WP) || At(Sq("b2"), WP)), At(Sq("b1"), ROI), Row(1, FOU, Sq("a2")), 1);
    trapped(At(Sq("f2"), WP) && (At(Sq("g3"), WP) || At(Sq("g2"), WP)), At(Sq("g1"), ROI), Row(1, FOU, Sq("h2")), 1);
    // 3. Knights in the far corners.
    Row(0, CAVALIER, Sq("a8")) -= 200, Row(0, CAVALIER, Sq("h8")) -= 200;
    Row(1, CAVALIER, Sq("a1")) += 200, Row(1, CAVALIER, Sq("h1")) += 200;
    // 4. Rook-pawn levers.
    for (const char file : {'h', 'a'}) {
        const char w5[3] = {file, '5', 0}, w6[3] = {file, '6', 0}, b4[3] = {file, '4', 0}, b3[3] = {file, '3', 0};
        // With a white pawn on h5, black's ...h6 becomes 12 better for black and white's own step
        // to h6 gains 6. The next line is the same rule for a black pawn on h4 or a4.
        if (At(Sq(w5), WP)) Row(1, PION, Sq(w6)) -= 12, Row(0, PION, Sq(w6)) += 6;
        if (At(Sq(b4), BP)) Row(0, PION, Sq(b3)) += 12, Row(1, PION, Sq(b3)) -= 6;
    }
    TraceSortie("Regles_Pions");
}

// Each candidate square passes two filters: it must be sheltered by an enemy pawn in front or
// guarded by an own pawn, and enemy pawns on the neighbouring files must be unable to drive a man
// away. Survivors get values per piece kind. BuildPawnMasks is not needed, since pawns are read
// from Echiquier, but StrongSquares, BishopQuality and FileStatus must be ready.
void cases_fortes(int side) {
    TraceEntree("cases_fortes");
    const int other = 1 - side, E = EndgameFlag;
    const int fwd = side == 0 ? 10 : -10, sign = side == 0 ? 1 : -1;
    const int own = side == 0 ? WP : BP, enemy = side == 0 ? BP : WP;
    const PieceCensusRecord& c = PieceCensus;
    // 1. A bad lone enemy bishop makes strong squares stronger.
    int q = 0;
    if (c.lightBishops[other] + c.darkBishops[other] == 1) {
        // BishopQuality is laid out as white light, white dark, black dark, black light. With a
        // single enemy bishop exactly one of its two counts is set, so the test picks the right
        // entry.
        const int quality = other == 0 ? (c.lightBishops[0] ? BishopQuality[0] : BishopQuality[1])
                                       : (c.lightBishops[1] ? BishopQuality[3] : BishopQuality[2]);
        q = quality >= 2 ? quality - 1 : 0;
    }
    auto relRank = [side](int sq) { return side == 0 ? sq / 10 - 2 : 9 - sq / 10; }; // 0 = own first rank
    auto protectedByPawn = [&](int b) { return At(b - fwd - 1, own) || At(b - fwd + 1, own); };
    auto isOwnMan = [side](int sq) { return Echiquier[sq] != VIDE && Echiquier[sq] != HORS && ((Echiquier[sq] & NOIR) != 0) == (side == 1); };
    for (int i = 0; i < 32; ++i) {
        // White walks a3..h6, black h6..a3.
        const int b = side == 0 ? Case(i % 8, 2 + i / 8) : Case(7 - i % 8, 5 - i / 8);
        const int rr = relRank(b);
        // 2. In front of an enemy pawn, or protected by an own pawn.
        const int u = At(b + fwd, enemy) ? 1 : 0;
        if (!u) {
            // Without an enemy pawn in front, the side's third rank is skipped. Further up, an
            // unguarded square directly behind an own pawn still earns a small minor-piece bonus,
            // but is not a strong square.
            if (rr == 2) continue;
            if (!protectedByPawn(b)) {
                if (At(b + fwd, own)) Add(side, CAVALIER, b, sign * 6), Add(side, FOU, b, sign * 5);
                continue;
            }
        }
        // 3. Can an enemy pawn come to challenge it?
        int F = 0, L = 0, R = 0;
        bool strong = true;
        for (int x = b + fwd; Echiquier[x] != HORS && strong; x += fwd) {
            const int p = x - fwd;
            F += At(p, own);
            L += At(p - 2, own) + At(x - 1, own);
            R += At(p + 2, own) + At(x + 1, own);
            const bool far = std::abs(x - b) >= 20;
            for (int dir : {-1, 1}) {
                if (!strong || !At(x + dir, enemy)) continue;
                // An own man directly in front of the enemy pawn stops it from advancing. That is
                // no help against a pawn one rank ahead, which attacks the square already, hence
                // the distance test.
                if (far && isOwnMan(p + dir)) continue;
                int& near = dir < 0 ? L : R;
                if (near > 0)
                    --near;
                else if (F > 0)
                    --F;
                else
                    strong = false;
            }
        }
        if (!strong) continue;
        // 4. Values for the men that would stand there.
        TraceMessage(1, "case forte %s en %s\n", side == 0 ? "blanche" : "noire", Name(b));
        // Pawn protection counts 1 on the fourth rank as the side sees it and 2 beyond. With t =
        // 2, s = 5, u = 0 and q = 0 the knight gets 6 + 2 * (5 + 8) = 32, the bishop 17 and the
        // queen 8.
        int t = rr >= 3 && protectedByPawn(b) ? (rr >= 4 ? 2 : 1) : 0;
        const int s = StrongSquares[side][FileBitOf(b % 10 - 1)][b / 10 - 2];
        AddMixed(b, t + u - E + 3);
        if (MenOnHomeSquares <= 22) {
            Add(side, CAVALIER, b, sign * (3 * (q + 2 * u + 2) + 2 * (s + 4 * t)));
            Add(side, FOU, b, sign * (3 * t + 2 * s + 4 * u + 1));
            Add(side, DAME, b, sign * (s + t + u + 1));
        }
        if (E) Add(side, ROI, b, sign * (3 * s + 5 * u));
    }
    // 5. Outposts on open files for the heavy pieces.
    for (int file = 0; file < 8; ++file) {
        // On a file without pawns the test is stricter than above: one enemy pawn ahead on a
        // neighbouring file rules the square out, with no allowance for own pawns. On relative
        // rank 4 in the middlegame the rook gets 20 and the queen 12.
        if (FileStatus[FileBitOf(file)] != kFileNoPawn) continue;
        for (int rr = 1; rr <= 6; ++rr) {
            const int b = Case(file, side == 0 ? rr : 7 - rr);
            if (!protectedByPawn(b)) continue;
            bool challenged = false;
            for (int x = b + fwd; Echiquier[x] != HORS; x += fwd)
                challenged = challenged || At(x - 1, enemy) || At(x + 1, enemy);
            if (challenged) continue;
            Add(side, TOUR, b, sign * (5 * rr + 6 * E));
            Add(side, DAME, b, sign * (3 * rr + 5 * E));
        }
    }
    TraceSortie("cases_fortes");
}
