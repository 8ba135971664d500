// Coordinate and algebraic texts of moves.
#include "motlib/jouecoup.h"
#include "motlib/notation.h"
#include "tests/motlib/aidetest.h"

#include <cstring>

namespace {

using namespace motlibtest;

// Each row gives one legal move and the exact text expected for it. When another knight can reach
// the same square, the origin file is preferred: b1 against f3 gives Nbd2. A twin on the same file
// forces the rank (b1 against b3 gives N1d2), and twins on both the file and the rank force the
// full square (Nb1d2).
TEST(Notation, Algebraic) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
        // Promotion piece: 5 for a queen, 2 for a knight, 0 for a move that does not promote. It
        // tells apart promotions that share from and to, such as e7-e8 as queen or knight.
        int piece;
        // Castling yields no move letters here, just the suffix: "+" when the rook gives check
        // from f1, an empty string when there is none.
        const char* text;
    } cases[] = {
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1", "d2", 0, "Nbd2"},
        {"4k3/8/8/8/8/1N6/8/1N2K3 w - - 0 1", "b1", "d2", 0, "N1d2"},
        {"4k3/8/8/8/8/1N6/8/1N2KN2 w - - 0 1", "b1", "d2", 0, "Nb1d2"},
        {"4k3/8/8/8/8/5N2/8/4K3 w - - 0 1", "f3", "d2", 0, "Nd2"},
        {"4k3/8/8/4p3/3P4/8/8/4K3 w - - 0 1", "d4", "e5", 0, "dxe5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", 0, "exd6 ep."},
        {"8/8/8/2k5/3pP3/8/5K2/8 b - e3 0 1", "d4", "e3", 0, "dxe3 ep.+"},
        {"7k/Q7/6K1/8/8/8/8/8 w - - 0 1", "a7", "h7", 0, "Qh7#"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", 0, "+"},
        {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", 0, ""},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", 5, "e8Q+"},
        {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", 2, "e8N"},
        {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "d8", 5, "exd8Q+"},
        {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "a1", "d1", 0, "Rad1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.from + c.to);
        Position(c.fen);
        Coup m = Trouve(Sq(c.from), Sq(c.to), c.piece);
        char out[16];
        CoupEnAlgebrique(&m, out);
        EXPECT_STREQ(out, c.text);
    }
}

// A move named from its own generation reads as from a list the caller
// gives: twins pinned, blocked, or on one file or rank, promotions and every
// move one ply deeper.
TEST(Notation, AlgebraicAgreesWithAGivenList) {
    const char* fens[] = {
        kKiwipete,
        "4k3/8/8/8/1b6/8/3N4/1N2K3 w - - 0 1",     // the d2 knight is pinned
        "4k3/8/8/8/8/8/R2p3R/4K3 w - - 0 1",        // a pawn between two rooks
        "6k1/8/8/8/Q6Q/8/8/Q3K3 w - - 0 1",         // three queens
        "3rk3/8/8/3r4/8/8/8/4K3 b - - 0 1",         // rooks on one file
        "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1",         // promotions by push and capture
    };
    for (const char* fen : fens) {
        Position(fen);
        for (const Coup& m : CoupsLegaux()) {
            const std::vector<Coup> legal = CoupsLegaux();
            char quick[16], full[16];
            CoupEnAlgebrique(&m, quick);
            CoupEnAlgebriqueParmi(&m, legal.data(), static_cast<int>(legal.size()), full);
            EXPECT_STREQ(quick, full) << fen;
            // JoueCoup may write into the move it is given, such as the check bit, so it plays a
            // copy and leaves the const list entry alone.
            Coup c = m;
            ASSERT_TRUE(JoueCoup(&c));
            const std::vector<Coup> replies = CoupsLegaux();
            for (const Coup& r : replies) {
                CoupEnAlgebrique(&r, quick);
                CoupEnAlgebriqueParmi(&r, replies.data(), static_cast<int>(replies.size()), full);
                EXPECT_STREQ(quick, full) << fen;
            }
            // The position must be back before the next pass, which generates its legal list
            // afresh from the board.
            DejoueCoup(&c);
        }
    }
}

// A host naming a move while the engine searches (pondering, say) must not
// write into the search's root list, whatever an earlier list left behind.
TEST(Notation, AlgebraicLeavesTheRootListAlone) {
    const char* fens[] = {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "4k3/8/5P2/8/8/8/8/4K3 w - - 0 1",
                          "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", kKiwipete};
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Position(fen);
        CalculeEchecs(Trait);
        GenereCoups(0);
        // Snapshot of the ply-0 list, which lies between the first two bounds. The loop below
        // walks this copy, so it would still see the right moves if naming overwrote the original.
        const std::vector<Coup> root(ListeCoups + BornesCoups[0], ListeCoups + BornesCoups[1]);
        // More than three moves guarantee that the stale bound 2 set below points inside the root
        // list, so a list written from there would change root entries.
        ASSERT_GT(root.size(), 3u);
        for (const Coup& m : root) {
            BornesCoups[2] = 2; // a ply-1 list of a smaller position, long gone
            char out[16];
            CoupEnAlgebrique(&m, out);
        }
        ASSERT_EQ(BornesCoups[1], static_cast<int>(root.size()));
        // Bytes are compared from the start of ListeCoups, flags included, so even a check bit
        // added to a root move would fail.
        EXPECT_EQ(0, std::memcmp(root.data(), ListeCoups, root.size() * sizeof(Coup)));
    }
}

TEST(Notation, AlgebraicLeavesPositionAlone) {
    Position("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    Coup m = Trouve(Sq("e5"), Sq("d6"));
    char out[16];
    CoupEnAlgebrique(&m, out);
    EXPECT_EQ(CaseEnPassant, Sq("d6"));
    // The half-move index is still -1 as after setup, so any move played while naming was also
    // taken back.
    EXPECT_EQ(DemiCoupCourant, -1);
    EXPECT_EQ(Echiquier[Sq("d5")], PION | NOIR);
}

TEST(Notation, CoordinateText) {
    struct Case {
        // Squares are ten times the rank plus ten, plus the file: e2 is 3 * 10 + 5 = 35, and d5 is
        // 64.
        uint8_t from, to;
        // The flags alone decide the suffix. Mate outranks check and check outranks the draw mark,
        // so check with COUP_NULLE prints "+" and COUP_NULLE alone prints "=". The promotion code
        // in these bits is 3 for a queen, unlike the 5 passed to Trouve.
        uint32_t flags;
        const char* text;
    } cases[] = {
        {35, 55, 0, "e2-e4"},
        {55, 64, COUP_PRISE, "e4xd5"},
        {85, 95, COUP_PROMOTION | (3u << COUP_PIECE_SHIFT), "e7-e8Q"},
        {65, 74, COUP_EP | COUP_PRISE | COUP_ECHEC, "e5xd6ep+"},
        {25, 27, COUP_ROQUE, "o-o"},
        {25, 23, COUP_ROQUE | COUP_ECHEC, "o-o-o+"},
        {35, 55, COUP_ECHEC | COUP_NULLE, "e2-e4+"},
        {35, 55, COUP_MAT | COUP_ECHEC, "e2-e4#"},
        {35, 55, COUP_NULLE, "e2-e4="},
    };
    for (const auto& c : cases) {
        // Built by hand with no position set up, so the text has to come from the move's own
        // fields.
        Coup m{c.from, c.to, c.flags};
        EXPECT_STREQ(CoupEnTexte(&m), c.text);
    }
}

TEST(Notation, CastlingCheckBitFromMake) {
    // After castling, the rook on f1 faces the king on f8 down an empty file.
    Position("5k2/8/8/8/8/8/8/4K2R w K - 0 1");
    Coup m = Trouve(Sq("e1"), Sq("g1"));
    EXPECT_STREQ(CoupEnTexte(&m), "o-o");
    // Making the move sets the check bit in the caller's Coup, so the same object reads "o-o"
    // before this call and "o-o+" after it.
    ASSERT_TRUE(JoueCoup(&m));
    EXPECT_STREQ(CoupEnTexte(&m), "o-o+");
}

} // namespace
