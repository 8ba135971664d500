// The search board kept move by move against a build from scratch, make and
// unmake against each other, keys against the engine's full keys and the
// running score against a sum over the men.
#include "motlib/coefficients.h"
#include "motlib/mobility.h"
#include "tests/motlib/searchaide.h"

#include <array>
#include <bitset>
#include <cstring>

namespace {

using namespace motlibtest;

// The board as a set of facts that do not depend on slot numbers.
struct Canon {
    std::array<int32_t, kSearchSquares> board{};
    std::array<std::bitset<128>, 2 * 128> attackers{};
    std::array<std::bitset<128>, 2 * kSearchSquares> pushers{};
    std::array<std::bitset<128>, 2 * 6> kinds{};
    int16_t counts[4] = {};
    uint8_t pawnBytes[32] = {};
    uint32_t pawnKey = 0;
    uint16_t pawnCheck = 0;
    bool listsConsistent = true;
    bool operator==(const Canon&) const = default;
};

// Moved and unmoved codes differ only by history once no right is at stake.
int32_t normalised(int32_t code) {
    if (code > 0 && ((code & 15) == SK_MOVED_ROOK || (code & 15) == SK_MOVED_KING)) return code - 2;
    return code;
}

std::bitset<128> squaresOf(int side, uint32_t mask) {
    std::bitset<128> s;
    for (int k = 0; k < 16; ++k)
        if (mask & (1u << k)) s.set(PieceList[side][k]);
    return s;
}

// The pawn tables as 32 bytes, with the pawn key and check word.
void readPawns(uint8_t* bytes, uint32_t& key, uint16_t& check) {
    std::memcpy(bytes, WhitePawnRanks, 8);
    std::memcpy(bytes + 8, BlackPawnRanks, 8);
    std::memcpy(bytes + 16, WhiteFilePawns, 8);
    std::memcpy(bytes + 24, BlackFilePawns, 8);
    key = PawnHashKey;
    check = PawnCheckWord;
}

Canon canon() {
    Canon c;
    for (int s = 0; s < kSearchSquares; ++s) c.board[s] = normalised(SearchBoard[s]);
    for (int side = 0; side < 2; ++side) {
        for (int s = 1; s < 128; ++s) {
            uint32_t v = static_cast<uint32_t>(AttackMap[side][s]);
            // Off-board entries start from 0xFFFE and take the XOR of their attackers.
            if (s < 120 && SearchBoard[s] == -1) v ^= 0xFFFE;
            c.attackers[side * 128 + s] = squaresOf(side, v & 0xFFFF);
        }
        for (int s = 0; s < kSearchSquares; ++s) c.pushers[side * kSearchSquares + s] = squaresOf(side, PawnPushMap[s][side] << 8);
        const KindMaskRecord& r = KindMask[side];
        const uint32_t masks[6] = {r.Pawns, r.Knights, r.Bishops, r.Rooks, r.Queens, r.King};
        for (int k = 0; k < 6; ++k) c.kinds[side * 6 + k] = squaresOf(side, masks[k]);
        if (r.SliderMask != (r.Bishops | r.Rooks | r.Queens)) c.listsConsistent = false;
        c.counts[2 * side] = r.PawnCount;
        c.counts[2 * side + 1] = r.PieceUnits;
        for (int k = 0; k < 16; ++k) {
            const int s = PieceList[side][k];
            if (s != 0 && (SquareSlot[s] != k || SearchBoard[s] <= 0 || SearchSideIndex(SearchBoard[s]) != side))
                c.listsConsistent = false;
        }
    }
    for (int s = 21; s <= 98; ++s)
        if (SearchBoard[s] > 0 && PieceList[SearchSideIndex(SearchBoard[s])][SquareSlot[s]] != s) c.listsConsistent = false;
    readPawns(c.pawnBytes, c.pawnKey, c.pawnCheck);
    return c;
}

// Every raw structure that unmake must give back exactly.
struct Raw {
    int32_t board[kSearchSquares];
    int32_t slots[kSearchSquares];
    int32_t lists[2][16];
    uint16_t maps[2][128];
    uint8_t push[kSearchSquares][2];
    KindMaskRecord masks[2];
    uint8_t pawnBytes[32];
    uint32_t pawnKey;
    uint16_t pawnCheck;
    bool operator==(const Raw& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

Raw raw() {
    Raw r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    std::memcpy(r.board, SearchBoard, sizeof r.board);
    for (int s = 0; s < kSearchSquares; ++s) r.slots[s] = SearchBoard[s] > 0 ? SquareSlot[s] : 0;
    std::memcpy(r.lists, PieceList, sizeof r.lists);
    std::memcpy(r.maps, AttackMap, sizeof r.maps);
    std::memcpy(r.push, PawnPushMap, sizeof r.push);
    for (int s = 0; s < 2; ++s) {
        r.masks[s] = KindMask[s];
    }
    readPawns(r.pawnBytes, r.pawnKey, r.pawnCheck);
    return r;
}

void restore(const Raw& r) {
    std::memcpy(SearchBoard, r.board, sizeof r.board);
    for (int s = 0; s < kSearchSquares; ++s)
        if (SearchBoard[s] > 0) SquareSlot[s] = r.slots[s];
    std::memcpy(PieceList, r.lists, sizeof r.lists);
    std::memcpy(AttackMap, r.maps, sizeof r.maps);
    std::memcpy(PawnPushMap, r.push, sizeof r.push);
    KindMask[0] = r.masks[0];
    KindMask[1] = r.masks[1];
    std::memcpy(WhitePawnRanks, r.pawnBytes, 8);
    std::memcpy(BlackPawnRanks, r.pawnBytes + 8, 8);
    std::memcpy(WhiteFilePawns, r.pawnBytes + 16, 8);
    std::memcpy(BlackFilePawns, r.pawnBytes + 24, 8);
    PawnHashKey = r.pawnKey;
    PawnCheckWord = r.pawnCheck;
}

// From white's view: values and table entries of every man.
int32_t scoreFromScratch() {
    int32_t v = 0;
    for (int s = 21; s <= 98; ++s) {
        const int32_t code = SearchBoard[s];
        if (code <= 0) continue;
        const int side = SearchSideIndex(code);
        const int32_t e = CoefficientTable[side][SearchKindRow(code)][s];
        v += side == 0 ? SearchPieceValue[code] + e : e - SearchPieceValue[code];
    }
    return v;
}

void randomTables(std::mt19937& rng) {
    std::uniform_int_distribution<int> value(-60, 60);
    for (auto& side : CoefficientTable)
        for (auto& row : side)
            for (auto& v : row) v = value(rng);
}

TEST(SearchBoard, RandomGamesMatchScratchBuildAndUnmakeRestores) {
    const char* fens[] = {
        kStart,
        kKiwipete,
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R b KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    std::mt19937 rng(11);
    // Kinds of move met: promotions to each piece with and without capture,
    // both castlings, en passant.
    std::array<int, 8> promotions{};
    int castles[2] = {0, 0};
    int enPassant = 0;
    int foreseen = 0;
    int failures = 0;
    for (const char* fen : fens) {
        for (int game = 0; game < 12 && failures < 3; ++game) {
            SCOPED_TRACE(fen);
            SearchPosition(fen);
            randomTables(rng);
            BuildSearchBoard();
            const int32_t offset = (Trait == 0 ? -PlyScore[0] : PlyScore[0]) - scoreFromScratch();
            // Any pair of squares may come from a table entry of another position:
            // only a man of the side to move is foreseen to move.
            for (int from2 = 0; from2 < 256; ++from2)
                for (int to2 = 0; to2 < 256; ++to2) {
                    uint32_t key;
                    if (!ForeseeSearchKey(0, SideToMove(), from2, to2, key)) continue;
                    const int32_t man = SearchBoard[from2 >> 1];
                    EXPECT_TRUE(man > 0 && SearchColour(man) == SideToMove()) << from2 << " " << to2;
                }
            for (int ply = 0; ply < 30 && failures < 3; ++ply) {
                if (CoupsLegaux().empty()) break;
                const Coup c = PickMove(rng);
                const int32_t side = SideToMove();
                SearchMove m = ToSearchMove(c);
                const Raw before = raw();

                // Make, take back, make again: unmake gives back every structure.
                int32_t flags = m.flags;
                MakeSearchMove(ply, side, m.from, m.to, flags);
                EXPECT_FALSE(MoverKingAttacked(side));
                UnmakeSearchMove(ply, side, m.from, m.to);
                if (!(raw() == before)) ++failures;
                EXPECT_TRUE(raw() == before) << "unmake of " << int(c.from) << "-" << int(c.to);
                // The key foreseen before the move is the key it makes.
                uint32_t ahead = 0;
                const bool plain = ForeseeSearchKey(ply, side, m.from, m.to, ahead);
                flags = m.flags;
                const int32_t score = MakeSearchMove(ply, side, m.from, m.to, flags);
                if (plain) {
                    ++foreseen;
                    EXPECT_EQ(ahead, HashIndexKey ^ (side == kSearchWhite ? CleTrait : 0))
                        << "key foreseen for " << int(c.from) << "-" << int(c.to);
                }
                KeyStack[ply + 1] = KeyPair{HashIndexKey, HashCheckKey};
                PlyScore[ply + 1] = score;
                CurrentLineFrom[ply + 1] = m.from;
                CurrentLineTo[ply + 1] = m.to;
                if (c.flags & COUP_PROMOTION) ++promotions[((c.flags >> COUP_PIECE_SHIFT) & 3) + (c.flags & COUP_PRISE ? 4 : 0)];
                if (c.flags & COUP_ROQUE) ++castles[c.to > c.from ? 0 : 1];
                if (c.flags & COUP_EP) ++enPassant;

                // The running score is the sum over the men, seen from the mover.
                const int32_t white = side == kSearchWhite ? score : -score;
                EXPECT_EQ(white - scoreFromScratch(), offset) << "score after " << int(c.from) << "-" << int(c.to);

                // The same move on the engine; its full keys and a fresh build agree.
                Coup e = c;
                ASSERT_TRUE(JoueCoup(&e));
                const Canon kept = canon();
                const Raw keptRaw = raw();
                const uint32_t index = HashIndexKey, check = HashCheckKey;
                CalculeCles();
                EXPECT_EQ(index, HashIndexKey) << "index key after " << int(c.from) << "-" << int(c.to);
                EXPECT_EQ(check, HashCheckKey);
                const int32_t keepScore0 = PlyScore[0];
                const KeyPair keepKeys0 = KeyStack[0];
                BuildSearchBoard();
                const Canon fresh = canon();
                PlyScore[0] = keepScore0;
                KeyStack[0] = keepKeys0;
                EXPECT_TRUE(kept.listsConsistent);
                if (!(kept == fresh)) ++failures;
                EXPECT_TRUE(kept == fresh) << "structures after " << int(c.from) << "-" << int(c.to);
                restore(keptRaw);
                HashIndexKey = index;
                HashCheckKey = check;
                CalculeEchecs(Trait);
            }
        }
    }
    EXPECT_EQ(failures, 0);
    for (int k = 0; k < 8; ++k) EXPECT_GT(promotions[k], 0) << "promotion kind " << k;
    EXPECT_GT(castles[0], 0);
    EXPECT_GT(castles[1], 0);
    EXPECT_GT(enPassant, 0);
    EXPECT_GT(foreseen, 1000);
}

}  // namespace

namespace {

struct ScoreCase {
    const char* fen;
    const char* from;
    const char* to;
    int32_t flags;
    int32_t gain;  // change of the running score, mover's view
};

// Castling values in white's favour (black's negated), queen penalty 4 for
// both sides and one table entry of 7 for a queen on b1, both rows.
const ScoreCase kScoreCases[] = {
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", 0, 20},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "c1", 0, 10},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "f1", 0, -30},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "g1", 0, -15},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "h8", 0, 500 - 15},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "g8", 0, 20},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "d8", 0, -30},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8", "b8", 0, -15},
    // The last unmoved rook moving costs nothing more.
    {"4k2r/8/8/8/8/8/8/4K3 b k - 0 1", "h8", "g8", 0, 0},
    // Promotions gain the material from the mover's side and the new piece's entry once.
    {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", "b2", "b1", 0, 870 - 7},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", 0x41, 230},
    {"2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "c8", 0x01, 400 + 500},
    {"4k3/8/8/8/8/8/8/1Q2K3 w - - 0 1", "b1", "b2", 0, -4 - 7},
    {"4k3/8/8/8/8/4K3/8/1q6 b - - 0 1", "b1", "b2", 0, -4 + 7},
};

TEST(SearchBoard, CastlingPromotionAndQueenTerms) {
    for (const ScoreCase& c : kScoreCases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.from + "-" + c.to);
        SearchPosition(c.fen);
        CastlingRightsValue[0] = -30;
        CastlingRightsValue[1] = 30;
        CastleBonusKingSide[0] = 20;
        CastleBonusKingSide[1] = -20;
        CastleBonusQueenSide[0] = 10;
        CastleBonusQueenSide[1] = -10;
        SideQueenMovePenalty[0] = SideQueenMovePenalty[1] = 4;
        CoefficientTable[0][5][Sq("b1")] = CoefficientTable[1][5][Sq("b1")] = 7;
        CoefficientTable[0][5][Sq("b2")] = CoefficientTable[1][5][Sq("b2")] = 0;
        const int32_t before = -PlyScore[0];
        int32_t flags = c.flags;
        const int32_t after = MakeSearchMove(0, SideToMove(), Sq(c.from) * 2, Sq(c.to) * 2, flags);
        EXPECT_EQ(after - before, c.gain);
        UnmakeSearchMove(0, SideToMove(), Sq(c.from) * 2, Sq(c.to) * 2);
        SideQueenMovePenalty[0] = SideQueenMovePenalty[1] = 0;
        VideCoefficients();
    }
}

}  // namespace

namespace {

// The search's test before make finds a king's step illegal exactly when make
// leaves the king attacked: onto attacked or defended squares, and on along the
// line of a checking slider, where the map shows no attack yet.
TEST(SearchBoard, KingMoveIllegalAgreesWithMake) {
    const char* fens[] = {
        kKiwipete,
        "4k3/8/8/8/8/8/4K3/4r3 w - - 0 1",
        "4k3/8/8/8/1b6/8/3K4/8 w - - 0 1",
        "4k3/8/8/8/8/2n5/3q4/4K3 w - - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R b KQkq - 0 1",
    };
    std::mt19937 rng(5);
    int legal = 0, attacked = 0, alongLine = 0;
    for (const char* fen : fens) {
        SearchPosition(fen);
        for (int ply = 0; ply < 40; ++ply) {
            const int32_t side = SideToMove();
            const int si = SearchSideIndex(side);
            const int king = PieceList[si][0];
            for (int step : {-1, 1, -10, 10, -9, 9, -11, 11}) {
                const int to = king + step;
                const int32_t there = SearchBoard[to];
                if (there < 0 || (there > 0 && SearchColour(there) == side)) continue;
                const bool onAttacked = AttackMap[si ^ 1][to] != 0;
                const bool foreseen = KingMoveIllegal(side, king, to);
                int32_t flags = 0;
                MakeSearchMove(0, side, 2 * king, 2 * to, flags);
                const bool made = MoverKingAttacked(side);
                UnmakeSearchMove(0, side, 2 * king, 2 * to);
                EXPECT_EQ(foreseen, made) << fen << " ply " << ply << " " << king << "-" << to;
                if (!made) ++legal;
                else if (onAttacked) ++attacked;
                else ++alongLine;
            }
            if (!StepRandomGame(rng)) break;
        }
    }
    EXPECT_GT(legal, 0);
    EXPECT_GT(attacked, 0);
    EXPECT_GT(alongLine, 0);
}

TEST(SearchBoard, DoubleStepFollowsTheSquareInFront) {
    SearchPosition("4k3/8/8/8/8/R7/4P3/4K3 w - - 0 1");
    const int pawnBit = 1 << (SquareSlot[Sq("e2")] - 8);
    EXPECT_EQ(PawnPushMap[Sq("e3")][0], pawnBit);
    EXPECT_EQ(PawnPushMap[Sq("e4")][0], pawnBit);
    int32_t flags = 0;
    MakeSearchMove(0, kSearchWhite, Sq("a3") * 2, Sq("e3") * 2, flags);
    EXPECT_EQ(PawnPushMap[Sq("e3")][0], pawnBit);
    EXPECT_EQ(PawnPushMap[Sq("e4")][0], 0);
    UnmakeSearchMove(0, kSearchWhite, Sq("a3") * 2, Sq("e3") * 2);
    EXPECT_EQ(PawnPushMap[Sq("e4")][0], pawnBit);
}

}  // namespace

namespace {

TEST(SearchBoard, BuildSetsThePositionalTerm) {
    SearchPosition(kKiwipete);
    RootMoveBonus = 17;
    PositionalTerm = 12345;
    BuildSearchBoard();
    const int32_t built = PositionalTerm;
    EXPECT_NE(built, 12345);
    EXPECT_EQ(built, Mobility());
    RootMoveBonus = 0;
}

}  // namespace
