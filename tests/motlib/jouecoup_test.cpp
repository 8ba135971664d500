// The game-level move, with and without the search's score terms, and the
// piece lists it keeps.
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/positionrecord.h"
#include "tests/motlib/aidetest.h"

#include <cstring>
#include <memory>
#include <random>

namespace {

using namespace motlibtest;

// Everything a move changes but the score terms.
struct Made {
    uint8_t board[120];
    uint8_t lists[2][16];
    uint8_t counts[2];
    uint8_t slots[120];
    uint8_t trait, ep, white, black;
    int16_t ply;
    Coup move, last;
    int echec1, echec2;

    static Made now(const Coup& m) {
        Made r{};
        std::memcpy(r.board, Echiquier, sizeof r.board);
        std::memcpy(r.lists, ListePieces, sizeof r.lists);
        std::memcpy(r.counts, NombrePieces, sizeof r.counts);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i <= NombrePieces[side]; ++i) r.slots[ListePieces[side][i]] = IndicePiece[ListePieces[side][i]];
        r.trait = Trait;
        r.ep = CaseEnPassant;
        r.white = RoquesBlancs;
        r.black = RoquesNoirs;
        r.ply = DemiCoupCourant;
        r.move = m;
        r.last = Historique[DemiCoupCourant];
        r.echec1 = Echec1;
        r.echec2 = Echec2;
        return r;
    }
    bool operator==(const Made& o) const {
        return std::memcmp(board, o.board, sizeof board) == 0 && std::memcmp(lists, o.lists, sizeof lists) == 0 &&
               std::memcmp(counts, o.counts, sizeof counts) == 0 && std::memcmp(slots, o.slots, sizeof slots) == 0 &&
               trait == o.trait && ep == o.ep && white == o.white && black == o.black && ply == o.ply &&
               move.from == o.move.from && move.to == o.move.to && move.flags == o.move.flags &&
               last.flags == o.last.flags && echec1 == o.echec1 && echec2 == o.echec2;
    }
};

// The lists as a plain scan of the board builds them: the king in slot 0,
// the other men by square.
bool listsAsScanned() {
    int n[2] = {0, 0};
    for (int sq = 21; sq <= 98; ++sq) {
        const uint8_t p = Echiquier[sq];
        if (!SurEchiquier(sq) || p == VIDE) continue;
        const int side = CouleurPiece(p);
        const int slot = TypePiece(p) == ROI ? 0 : ++n[side];
        if (ListePieces[side][slot] != sq || IndicePiece[sq] != slot) return false;
    }
    return n[0] == NombrePieces[0] && n[1] == NombrePieces[1];
}

TEST(JoueCoup, WithoutScoreMakesTheSameMoveAndLeavesTheScoreTerms) {
    const char* fens[] = {
        kStart,
        kKiwipete,
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R b KQkq - 0 1",
    };
    std::mt19937 rng(5);
    int castles = 0, promotions = 0, enPassant = 0, checks = 0, captures = 0;
    auto before = std::make_unique<PositionRecord>();
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Position(fen);
        for (int ply = 0; ply < 60; ++ply) {
            CalculeEchecs(Trait);
            GenereCoups(1);
            const int n = BornesCoups[2] - BornesCoups[1];
            if (n <= 0) break;
            const Coup* legal = ListeCoups + BornesCoups[1];
            Coup c = legal[std::uniform_int_distribution<int>(0, n - 1)(rng)];
            // An en-passant capture is rare in random play: taken whenever it is legal.
            for (int i = 0; i < n; ++i)
                if (legal[i].flags & COUP_EP) c = legal[i];
            SauvePosition(before.get());
            const int16_t s0 = S0;
            const int32_t material[2] = {Materiel[0], Materiel[1]};

            Coup scored = c;
            ASSERT_TRUE(JoueCoup(&scored));
            const Made withScore = Made::now(scored);
            const int16_t s0After = S0;

            ChargePosition(before.get());
            CalculeEchecs(Trait);
            S0 = s0;
            Materiel[0] = material[0];
            Materiel[1] = material[1];
            Coup plain = c;
            ASSERT_TRUE(JoueCoupSansScore(&plain));
            EXPECT_TRUE(Made::now(plain) == withScore) << int(c.from) << "-" << int(c.to);
            EXPECT_EQ(S0, s0);
            EXPECT_EQ(Materiel[0], material[0]);
            EXPECT_EQ(Materiel[1], material[1]);

            // Unmade, the move gives back the board and the lists.
            DejoueCoup(&plain);
            EXPECT_EQ(std::memcmp(Echiquier, before->Echiquier, sizeof Echiquier), 0);
            EXPECT_EQ(RoquesBlancs, before->RoquesBlancs);
            EXPECT_EQ(RoquesNoirs, before->RoquesNoirs);
            ASSERT_TRUE(JoueCoupSansScore(&plain));
            // Loading the position gives the lists of a plain scan.
            auto after = std::make_unique<PositionRecord>();
            SauvePosition(after.get());
            ChargePosition(after.get());
            EXPECT_TRUE(listsAsScanned()) << int(c.from) << "-" << int(c.to);
            S0 = s0After;

            castles += (c.flags & COUP_ROQUE) != 0;
            promotions += (c.flags & COUP_PROMOTION) != 0;
            enPassant += (c.flags & COUP_EP) != 0;
            captures += (c.flags & COUP_PRISE) != 0;
            checks += (plain.flags & COUP_ECHEC) != 0;
        }
    }
    // The random games met every kind of move.
    EXPECT_GT(castles, 0);
    EXPECT_GT(promotions, 0);
    EXPECT_GT(enPassant, 0);
    EXPECT_GT(captures, 0);
    EXPECT_GT(checks, 0);
}

// Rights are lost by the king or a rook leaving home or a rook taken there,
// made with or without the score terms.
TEST(JoueCoup, CastlingRightsLostOnHomeSquares) {
    const struct {
        const char* fen;
        const char* from;
        const char* to;
        int piece;
        uint8_t white, black; // the rights after the move
    } cases[] = {
        {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1", "g2", "h1", 0, 2, 3},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1", "a5", 0, 1, 3},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "d1", 0, 0, 3},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "h8", 0, 2, 2},
        {"r3k2r/8/8/8/8/8/1p6/R3K2R b KQkq - 0 1", "b2", "a1", 5, 1, 3},
        {"r3k2r/p7/8/8/8/8/8/R3K2R b KQkq - 0 1", "a7", "a6", 0, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.from + c.to);
        for (bool scored : {true, false}) {
            Position(c.fen);
            Coup m = Trouve(Sq(c.from), Sq(c.to), c.piece);
            ASSERT_TRUE(scored ? JoueCoup(&m) : JoueCoupSansScore(&m));
            EXPECT_EQ(RoquesBlancs, c.white) << scored;
            EXPECT_EQ(RoquesNoirs, c.black) << scored;
        }
    }
}

TEST(InitListesPieces, SkipsEmptySquaresAndCapsTheMenOfASide) {
    // Men on every file and rank, kings anywhere in the order.
    Position("k1r1r1r1/8/PPPPPPPP/8/1n1N1b1B/pppppppp/8/K1R1R1R1 w - - 0 1");
    InitListesPieces();
    EXPECT_TRUE(listsAsScanned());
    EXPECT_EQ(ListePieces[0][0], Sq("a1"));
    EXPECT_EQ(ListePieces[1][0], Sq("a8"));
    // A board of more men than the lists hold (refused as a position) keeps
    // fifteen besides the king.
    for (int f = 0; f < 8; ++f) {
        Echiquier[Case(f, 1)] = CAVALIER;
        Echiquier[Case(f, 6)] = CAVALIER;
    }
    InitListesPieces();
    EXPECT_EQ(NombrePieces[0], 15);
    EXPECT_EQ(NombrePieces[1], 13);
    EXPECT_EQ(ListePieces[0][0], Sq("a1"));
    EXPECT_EQ(ListePieces[0][4], Sq("a2"));
    EXPECT_EQ(ListePieces[0][12], Sq("d4"));
    EXPECT_EQ(ListePieces[0][15], Sq("b6"));
}

// The start position's lists, kept once listed, come back as a scan gives
// them, whatever the lists and square indices held before.
TEST(InitListesPieces, StartPositionAsScanned) {
    for (const char* fen : {kStart, kKiwipete, kStart}) {
        SCOPED_TRACE(fen);
        Position(fen);
        for (int i = 0; i < 2; ++i) {
            std::memset(ListePieces, 0x77, sizeof ListePieces);
            std::memset(IndicePiece, 0x77, sizeof IndicePiece);
            NombrePieces[0] = NombrePieces[1] = 3;
            InitListesPieces();
            EXPECT_TRUE(listsAsScanned());
        }
    }
}

} // namespace
