// Moving a game in and out of the engine, and the gate for outside positions.
#include "motlib/etatpartie.h"
#include "motlib/listespieces.h"
#include "motlib/positionrecord.h"
#include "tests/motlib/aidetest.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

using namespace motlibtest;

// Position first sets the engine up by its own path, then InitMoteur must give the start position
// by itself. The globals are read back through SauvePosition, so the saving side is exercised too.
TEST(PositionRecord, InitMoteurGivesStartPosition) {
    Position(kStart);
    InitMoteur();
    auto r = std::make_unique<PositionRecord>();
    SauvePosition(r.get());
    static const uint8_t first[8] = {TOUR, CAVALIER, FOU, DAME, ROI, FOU, CAVALIER, TOUR};
    for (int f = 0; f < 8; ++f) {
        EXPECT_EQ(r->Echiquier[Case(f, 0)], first[f]);
        // A man's code is its type, with NOIR added for black, so the white back rank is the bare
        // table and the black one the same table with that bit set.
        EXPECT_EQ(r->Echiquier[Case(f, 7)], first[f] | NOIR);
        EXPECT_EQ(r->Echiquier[Case(f, 1)], PION);
    }
    EXPECT_EQ(r->Echiquier[0], HORS);
    EXPECT_EQ(r->Trait, 0);
    EXPECT_EQ(r->RoquesBlancs, 3);
    EXPECT_EQ(r->RoquesNoirs, 3);
    // DemiCoupCourant is the index of the last move played in Historique, so -1 means that no move
    // has been played.
    EXPECT_EQ(r->DemiCoupCourant, -1);
    EXPECT_EQ(r->ProfondeurMax, 29);
}

TEST(PositionRecord, LoadCopiesRealSquaresAndFullHistory) {
    Position(kStart);
    auto r = std::make_unique<PositionRecord>();
    SauvePosition(r.get());
    // The 120-cell board has a border around the 64 real squares. Filling it with 7 in the record
    // shows that loading doesn't take border cells from there: the engine's must still read HORS.
    for (int sq = 0; sq < 120; ++sq)
        if (!SurEchiquier(sq)) r->Echiquier[sq] = 7; // a damaged border
    // Each entry carries its own index in flags, so a dropped or shifted entry shows up at its
    // place.
    for (int i = 0; i < HISTORIQUE_MAX; ++i)
        r->Historique[i] = Coup{35, 55, static_cast<uint32_t>(i)};
    r->DemiCoupCourant = 498;
    // Without this, entries left in the engine could pass for loaded ones.
    std::memset(Historique, 0, sizeof Historique);
    ChargePosition(r.get());
    for (int sq = 0; sq < 120; ++sq)
        if (!SurEchiquier(sq)) {
            ASSERT_EQ(Echiquier[sq], HORS) << sq;
        }
    for (int i = 0; i < HISTORIQUE_MAX; ++i)
        ASSERT_EQ(Historique[i].flags, static_cast<uint32_t>(i));
    EXPECT_EQ(DemiCoupCourant, 498);
    // The record's board is enough to give the lists: the king stands in slot 0 and is not
    // counted, hence 15 men for a full side of 16.
    EXPECT_EQ(ListePieces[0][0], Sq("e1"));
    EXPECT_EQ(NombrePieces[0], 15);
}

TEST(PositionRecord, RemovingLastSlotKeepsOthers) {
    Position(kStart);
    uint8_t before[16];
    std::memcpy(before, ListePieces[0], 16);
    // Slot 0 is the king's, so the last man is at index NombrePieces, not one before it: slot 15
    // for a full side.
    const int last = ListePieces[0][NombrePieces[0]];
    RetirePieceListe(0, last);
    EXPECT_EQ(NombrePieces[0], 14);
    // Slots 0 to 14 must be unchanged. Slot 15, just vacated, is left out because its content no
    // longer matters.
    EXPECT_EQ(0, std::memcmp(before, ListePieces[0], 15));
}

TEST(VerifiePosition, RefusesWhatTheEngineCannotHold) {
    struct Case {
        const char* fen;
        bool ok;
    } cases[] = {
        {kStart, true},
        {kKiwipete, true},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", true},
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", false},               // no black king
        {"4k3/8/8/8/8/8/8/4K1K1 w - - 0 1", false},           // two kings
        {"4k3/8/8/8/8/8/PPPPPPPP/PPPPPPPP w - - 0 1", false}, // 16 pawns, king 17th
        {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", false},            // pawn on rank 1
        {"p3k3/8/8/8/8/8/8/4K3 w - - 0 1", false},            // pawn on rank 8
        {"4k3/8/8/8/8/8/8/4K3 w K - 0 1", false},             // right without rook
        {"4k3/8/8/8/8/8/8/3K3R w K - 0 1", false},            // right without king
        {"r3k3/8/8/8/8/8/8/4K3 w q - 0 1", true},
        {"4k3/8/8/8/3P4/8/8/4K3 w - d6 0 1", false}, // no pawn behind d6
        {"4k3/8/8/3p4/8/8/8/4K3 b - d6 0 1", false}, // wrong side
        {"4k3/8/8/3p4/8/8/8/4K3 w - d5 0 1", false}, // not a passed-over square
        {"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", false},  // side not to move in check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        std::string error;
        // Each case starts from the same engine state, whatever the previous FEN left behind.
        InitMoteur();
        EXPECT_EQ(pmbench::ChargeFen(c.fen, &error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}

// The gate's check test agrees with the engine's for a man of each kind, the
// king included, on every square, with and without a man in between.
TEST(VerifiePosition, SideNotToMoveInCheckAsTheEngineSeesIt) {
    Position(kStart);
    auto base = std::make_unique<PositionRecord>();
    SauvePosition(base.get());
    // Only real squares are emptied; the border keeps the HORS codes it was saved with.
    for (int sq = 21; sq <= 98; ++sq)
        if (SurEchiquier(sq)) base->Echiquier[sq] = VIDE;
    // Castling rights without king and rook at home are refused, so on this bare board they must
    // go, or each verdict would be a refusal for the wrong reason.
    base->RoquesBlancs = base->RoquesNoirs = 0;
    base->CaseEnPassant = 0;
    base->DemiCoupCourant = -1;
    auto r = std::make_unique<PositionRecord>();
    int checks = 0, clear = 0;
    for (int trait = 0; trait < 2; ++trait) {
        // The victim's king stands on 64, which is d5. The mover's king waits on a1 (21) or h8
        // (98), at least three files and three ranks away, so it never gives check from there.
        const int victim = 1 - trait, king = 64, corner = trait ? 98 : 21;
        const uint8_t mover = trait ? NOIR : 0, other = victim ? NOIR : 0;
        for (int kind : {PION, CAVALIER, FOU, TOUR, DAME, ROI})
            for (int at = 21; at <= 98; ++at)
                for (int between : {0, 54, 63, 65, 74, 53, 75}) {
                    // A pawn on the first or last rank is refused for its place, which would hide
                    // the answer about check. Cells 21 to 28 and 91 to 98 are those two ranks.
                    const bool pawnBack = kind == PION && (at < 30 || at > 90);
                    if (!SurEchiquier(at) || at == king || at == between || pawnBack) continue;
                    // The corner already holds the mover's king, except when the king is itself
                    // the man being tried and moves to this square instead.
                    if (kind != ROI && at == corner) continue;
                    *r = *base;
                    r->Trait = static_cast<uint8_t>(trait);
                    r->Echiquier[king] = ROI | other;
                    r->Echiquier[kind == ROI ? at : corner] = ROI | mover;
                    if (kind != ROI) r->Echiquier[at] = static_cast<uint8_t>(kind | mover);
                    // The blocker has the victim's colour, so it can close a line but never attack
                    // its own king. Cells 54, 63, 65 and 74 close the file and the rank next to
                    // d5, 53 and 75 one diagonal; 0 means no blocker.
                    if (between) r->Echiquier[between] = CAVALIER | other;
                    ChargePosition(r.get());
                    // The engine's own attack test on the loaded board supplies the expected
                    // answer, so no table of checks is kept here.
                    const bool attacked = CaseAttaquee(king, victim);
                    const auto verdict = VerifiePosition(*r);
                    SCOPED_TRACE(testing::Message() << trait << " " << kind << " " << at << " " << between);
                    if (attacked) {
                        ++checks;
                        ASSERT_FALSE(verdict.ok());
                        // The exact message matters: a refusal for another fault would otherwise
                        // count as agreement.
                        EXPECT_EQ(verdict.error(), "the side not to move is in check");
                    } else {
                        ++clear;
                        EXPECT_TRUE(verdict.ok()) << verdict.error();
                    }
                }
    }
    // These floors keep the loops from passing with one outcome hardly tried. Before the skips
    // there are 2 x 6 x 64 x 7 = 5376 boards.
    EXPECT_GT(checks, 500);
    EXPECT_GT(clear, 500);
}

TEST(VerifiePosition, RefusesBadCodesSideAndHistory) {
    Position(kStart);
    auto r = std::make_unique<PositionRecord>();
    SauvePosition(r.get());
    // The unchanged record must pass, so that each refusal below comes from its single change.
    EXPECT_TRUE(VerifiePosition(*r).ok());
    auto bad = [&](auto change) {
        auto copy = std::make_unique<PositionRecord>(*r);
        change(*copy);
        return !VerifiePosition(*copy).ok();
    };
    EXPECT_TRUE(bad([](PositionRecord& p) { p.Echiquier[45] = 9; }));
    // HORS is a valid code on the border only; cell 45 is e3, a real square.
    EXPECT_TRUE(bad([](PositionRecord& p) { p.Echiquier[45] = HORS; }));
    EXPECT_TRUE(bad([](PositionRecord& p) { p.Trait = 2; }));
    EXPECT_TRUE(bad([](PositionRecord& p) { p.RoquesBlancs = 7; }));
    // As an index into Historique, DemiCoupCourant has to stay below HISTORIQUE_MAX.
    EXPECT_TRUE(bad([](PositionRecord& p) { p.DemiCoupCourant = HISTORIQUE_MAX; }));
    EXPECT_TRUE(bad([](PositionRecord& p) {
        // Index 0 makes the first entry a played move, so its destination 200, beyond the 120
        // cells, has to be noticed.
        p.DemiCoupCourant = 0;
        p.Historique[0] = Coup{35, 200, 0};
    }));
    // The move e2 to e4 passes although the board still shows the start position: the history is
    // not replayed against the board.
    EXPECT_FALSE(bad([](PositionRecord& p) {
        p.DemiCoupCourant = 0;
        p.Historique[0] = Coup{35, 55, 0};
    }));
}

// A board with several faults is refused for the first of them in board
// order, found at either end of a rank.
TEST(VerifiePosition, NamesTheFirstBadSquare) {
    Position(kStart);
    auto r = std::make_unique<PositionRecord>();
    SauvePosition(r.get());
    // Some faults are listed out of board order, so the answer can't follow the order of writing.
    // The pawn on a8 is named before the bad code on h8, so neither kind of fault takes precedence
    // over the other. The pawn on h4 (58) is legal and only a1 is at fault.
    struct Case {
        std::initializer_list<std::pair<int, uint8_t>> squares;
        const char* why;
    } cases[] = {
        {{{28, 9}, {45, HORS}}, "invalid piece code 9 on h1"},
        {{{45, 9}, {21, 8}}, "invalid piece code 8 on a1"},
        {{{98, 7}}, "invalid piece code 7 on h8"},
        {{{71, 7}, {98, 9}}, "invalid piece code 7 on a6"},
        {{{91, PION | NOIR}, {98, 9}}, "pawn on the first or last rank: a8"},
        {{{58, PION}, {21, PION}}, "pawn on the first or last rank: a1"},
    };
    for (const Case& c : cases) {
        auto copy = std::make_unique<PositionRecord>(*r);
        for (auto [sq, code] : c.squares) copy->Echiquier[sq] = code;
        const auto verdict = VerifiePosition(*copy);
        ASSERT_FALSE(verdict.ok()) << c.why;
        EXPECT_EQ(c.why, verdict.error());
    }
}

// The engine's state put back whole: the lists as they stood after moves
// (their order is the moves', not a scan's), not built again.
TEST(PositionRecord, EngineStateComesBackWithItsLists) {
    Position(kKiwipete);
    for (const char* m : {"e2a6", "b4c3", "a6b7"}) {
        Coup c = Trouve(Sq(m), Sq(m + 2));
        ASSERT_TRUE(JoueCoup(&c));
    }
    auto kept = std::make_unique<EtatMoteur>();
    SauveEtatMoteur(kept.get());
    uint8_t board[120], lists[2][16], counts[2];
    std::memcpy(board, Echiquier, sizeof board);
    std::memcpy(lists, ListePieces, sizeof lists);
    std::memcpy(counts, NombrePieces, sizeof counts);
    const int16_t ply = DemiCoupCourant;
    // Another position overwrites the board and lists, so the comparisons below can't succeed on
    // leftovers.
    Position(kStart);
    ChargeEtatMoteur(kept.get());
    EXPECT_EQ(std::memcmp(board, Echiquier, sizeof board), 0);
    EXPECT_EQ(std::memcmp(lists, ListePieces, sizeof lists), 0);
    EXPECT_EQ(std::memcmp(counts, NombrePieces, sizeof counts), 0);
    // IndicePiece is the inverse of the lists and must match them slot by slot, the king's slot 0
    // included; removing a man by square relies on knowing its slot.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= NombrePieces[side]; ++i) EXPECT_EQ(IndicePiece[ListePieces[side][i]], i);
    EXPECT_EQ(DemiCoupCourant, ply);
    EXPECT_EQ(Historique[ply].to, Sq("b7"));
}

} // namespace
