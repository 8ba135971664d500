// Legal move generation: the exact order of the list and the legality rules.
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/notation.h"
#include "tests/motlib/aidetest.h"

#include <algorithm>

namespace {

using namespace motlibtest;

std::vector<std::string> Textes(const std::vector<Coup>& coups) {
    std::vector<std::string> out;
    for (const Coup& c : coups)
        out.push_back(CoupEnTexte(&c));
    return out;
}

bool Contient(const std::vector<Coup>& coups, const char* from, const char* to) {
    return std::any_of(coups.begin(), coups.end(),
                       [&](const Coup& c) { return c.from == Sq(from) && c.to == Sq(to); });
}

TEST(GenereCoups, StartPositionOrder) {
    Position(kStart);
    const std::vector<std::string> expected = {"b1-c3", "b1-a3", "g1-h3", "g1-f3", "a2-a3", "a2-a4", "b2-b3",
                                               "b2-b4", "c2-c3", "c2-c4", "d2-d3", "d2-d4", "e2-e3", "e2-e4",
                                               "f2-f3", "f2-f4", "g2-g3", "g2-g4", "h2-h3", "h2-h4"};
    EXPECT_EQ(Textes(CoupsLegaux()), expected);
}

TEST(GenereCoups, OrderCastlingEpKingThenMen) {
    // Castling king side first, then e.p., then the king, then the men in list order.
    Position("4k3/8/8/3pP3/8/8/8/R3K2R w KQ d6 0 1");
    auto t = Textes(CoupsLegaux());
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[0], "o-o");
    EXPECT_EQ(t[1], "o-o-o");
    EXPECT_EQ(t[2], "e5xd6ep");
    EXPECT_EQ(t[3], "e1-d1");
}

TEST(GenereCoups, PromotionsQueenFirst) {
    Position("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    std::vector<int> pieces;
    for (const Coup& c : CoupsLegaux())
        if (c.flags & COUP_PROMOTION) pieces.push_back((c.flags >> COUP_PIECE_SHIFT) & 3);
    EXPECT_EQ(pieces, (std::vector<int>{3, 2, 1, 0}));
}

TEST(GenereCoups, LegalityRules) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
        bool present;
    } cases[] = {
        {"4k3/8/b7/8/8/8/8/4K2R w K - 0 1", "e1", "g1", false},  // f1 attacked
        {"4k3/7b/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", true},   // only b1 attacked
        {"4k3/8/7b/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", false},  // c1 attacked
        {"4k3/8/8/8/8/8/8/Rr2K3 w Q - 0 1", "e1", "c1", false},  // b1 occupied
        {"4k3/8/8/KPp4r/8/8/8/8 w - c6 0 1", "b5", "c6", false}, // e.p. would expose the king
        {"4k3/8/8/1Pp5/8/8/8/4K3 w - c6 0 1", "b5", "c6", true},
        {"4k3/8/8/8/8/5b2/4P3/3K4 w - - 0 1", "e2", "e3", false}, // pinned on a diagonal
        {"4k3/4r3/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e4", true},  // pinned on its file
        {"4k3/8/8/8/8/2b5/3P4/4K3 w - - 0 1", "d2", "c3", true},  // captures the pinning bishop
        {"4k3/8/8/8/8/2b5/3P4/4K3 w - - 0 1", "d2", "d3", false}, // cannot push
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e7", true},  // pinned rook along its line
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "d2", false},
        {"4k3/8/8/8/8/8/4K3/8 w - - 0 1", "e2", "e3", true},
        {"8/8/8/8/8/4k3/8/4K3 w - - 0 1", "e1", "e2", false}, // next to the other king
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.from + c.to);
        Position(c.fen);
        EXPECT_EQ(Contient(CoupsLegaux(), c.from, c.to), c.present);
    }
}

TEST(GenereCoups, KnightCheckAllowsOnlyKingMovesAndCapture) {
    Position("4k3/8/8/8/8/3n4/2Q5/4K3 w - - 0 1");
    auto coups = CoupsLegaux();
    ASSERT_FALSE(coups.empty());
    for (const Coup& c : coups) {
        SCOPED_TRACE(CoupEnTexte(&c));
        EXPECT_TRUE(c.from == Sq("e1") || c.to == Sq("d3"));
    }
    EXPECT_TRUE(Contient(coups, "c2", "d3"));
}

TEST(GenereCoups, CheckVectors) {
    struct Case {
        const char* fen;
        int echec1, echec2;
    } cases[] = {
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", 9, 0},  // pawn: attacker minus king
        {"4k3/8/8/8/8/5n2/8/4K3 w - - 0 1", 21, 0}, // knight
        {"4k3/4r3/8/8/8/8/8/4K3 w - - 0 1", 10, 0}, // rook: unit step towards it
        {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", -1, 0},
        {"4k3/4r3/8/8/8/5n2/8/4K3 w - - 0 1", 10, 21}, // double check
        {"4k3/4r3/8/8/8/8/4P3/4K3 w - - 0 1", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Position(c.fen);
        int in = CalculeEchecs(Trait);
        EXPECT_EQ(in, c.echec1 != 0);
        // With two checkers the one found last in list order is Echec1.
        EXPECT_EQ(std::minmax<int>(Echec1, Echec2), std::minmax(c.echec1, c.echec2));
    }
}

TEST(GenereCoups, DiscoveredCheckAfterMove) {
    // The bishop uncovers the rook; the discovered check goes first.
    Position("4k3/8/8/8/8/4B3/8/4R1K1 w - - 0 1");
    Coup c = Trouve(Sq("e3"), Sq("c5"));
    ASSERT_TRUE(JoueCoup(&c));
    EXPECT_EQ(Echec1, -10);
    EXPECT_EQ(Echec2, 0);
    EXPECT_TRUE(c.flags & COUP_ECHEC);
    // Discovered and direct together: knight uncovers the rook and checks.
    Position("4k3/8/8/8/4N3/8/8/4R1K1 w - - 0 1");
    c = Trouve(Sq("e4"), Sq("d6"));
    ASSERT_TRUE(JoueCoup(&c));
    EXPECT_EQ(Echec1, -10);
    EXPECT_EQ(Echec2, Sq("d6") - Sq("e8"));
}

// Each position one and two plies on from the current one: visite(the move
// made) just after each move.
template <class Visite>
void SurDeuxPlis(Visite visite) {
    for (Coup c : CoupsLegaux()) {
        ASSERT_TRUE(JoueCoup(&c));
        visite(c);
        for (Coup r : CoupsLegaux()) {
            ASSERT_TRUE(JoueCoup(&r));
            visite(r);
            DejoueCoup(&r);
            CalculeEchecs(Trait);
        }
        DejoueCoup(&c);
        CalculeEchecs(Trait);
    }
}

// The checks of the enemy men in list order, the last found first: the
// order of the vectors of a double check.
std::pair<int, int> EchecsParListe(int side) {
    int e1 = 0, e2 = 0;
    const int k = ListePieces[side][0];
    for (int i = 1; i <= NombrePieces[1 - side]; ++i)
        if (int v = AttaqueSur(k, ListePieces[1 - side][i])) {
            e2 = e1;
            e1 = v;
        }
    return {e1, e2};
}

TEST(GenereCoups, CheckVectorsAfterEveryMoveAsTheEnemyListFindsThem) {
    // Discovered and double checks, castling, e.p. and promotions that check,
    // two plies deep: make's vectors (the uncovered line first) and the
    // recount's (list order) against the enemy list.
    const char* fens[] = {
        kKiwipete,
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "4k3/8/8/8/4N3/8/3B4/4R1K1 w - - 0 1",
        "5k2/8/8/8/8/8/8/R3K2R w KQ - 0 1",
        "3k4/1P6/8/8/8/8/8/4K3 w - - 0 1",
        "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1",
    };
    int echecs = 0, doubles = 0;
    auto verifie = [&](const Coup& c) {
        SCOPED_TRACE(CoupEnTexte(&c));
        const auto [e1, e2] = EchecsParListe(Trait);
        EXPECT_EQ((c.flags & COUP_ECHEC) != 0, e1 != 0);
        if (e2 == 0) {
            EXPECT_EQ(Echec1, e1);
            EXPECT_EQ(Echec2, 0);
        } else {
            EXPECT_EQ(std::minmax<int>(Echec1, Echec2), std::minmax(e1, e2));
        }
        EXPECT_EQ(CalculeEchecs(Trait), e1 != 0);
        EXPECT_EQ(Echec1, e1);
        EXPECT_EQ(Echec2, e2);
        echecs += e1 != 0;
        doubles += e2 != 0;
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Position(fen);
        SurDeuxPlis(verifie);
    }
    EXPECT_GT(echecs, 40);
    EXPECT_GE(doubles, 2);
}

TEST(GenereCoups, SomeLegalMoveExactlyWhenTheListHasOne) {
    // Checks that only a capture, a block, an e.p. capture or nothing answers,
    // and every position one and two plies on; the move found is a listed one.
    const char* fens[] = {
        kKiwipete,
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "6k1/5ppp/8/8/2B5/8/1q3PPP/3R2K1 w - - 0 1",
        "4R2k/5Npp/8/3q4/8/8/8/6K1 b - - 0 1",
        "2r3k1/5ppp/8/8/8/1B6/5PPP/2R1R1K1 b - - 0 1",
        "8/1K6/8/k7/1Pp5/P1N5/8/8 b - b3 0 1",
    };
    int bloques = 0, mats = 0;
    auto verifie = [&] {
        const std::vector<Coup> tous = CoupsLegaux();
        const bool trouve = AUnCoupLegal(1);
        ASSERT_EQ(trouve, !tous.empty());
        for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i)
            EXPECT_TRUE(std::any_of(tous.begin(), tous.end(), [&](const Coup& c) {
                return c.from == ListeCoups[i].from && c.to == ListeCoups[i].to && c.flags == ListeCoups[i].flags;
            })) << CoupEnTexte(&ListeCoups[i]);
        if (Echec1 && !Echec2) {
            const int roi = ListePieces[Trait][0];
            const bool roiSeul = std::all_of(tous.begin(), tous.end(), [&](const Coup& c) { return c.from == roi; });
            bloques += !tous.empty() && !roiSeul;
            mats += tous.empty();
        }
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Position(fen);
        verifie();
        SurDeuxPlis([&](const Coup&) { verifie(); });
    }
    EXPECT_GT(bloques, 20);
    EXPECT_GT(mats, 0);
}

// The moves to one square, by from square with promotions in generation order.
std::vector<Coup> VersParDepart(std::vector<Coup> coups) {
    std::stable_sort(coups.begin(), coups.end(), [](const Coup& a, const Coup& b) { return a.from < b.from; });
    return coups;
}

// Every square of the position, for all men and for each kind: the targeted
// list is the whole list's part that ends there.
void CompareVersTousLesCarres() {
    const std::vector<Coup> tous = CoupsLegaux();
    for (int t = 21; t <= 98; ++t) {
        if (Echiquier[t] == HORS) continue;
        for (int genre = 0; genre <= ROI; ++genre) {
            std::vector<Coup> attendu;
            for (const Coup& c : tous)
                if (c.to == t && (!genre || TypePiece(Echiquier[c.from]) == genre)) attendu.push_back(c);
            CalculeEchecs(Trait);
            GenereCoupsVers(1, t, genre);
            const std::vector<Coup> vers(ListeCoups + BornesCoups[1], ListeCoups + BornesCoups[2]);
            const auto a = VersParDepart(attendu), v = VersParDepart(vers);
            ASSERT_EQ(a.size(), v.size()) << "square " << t << " kind " << genre;
            for (size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].from, v[i].from) << "square " << t << " kind " << genre;
                EXPECT_EQ(a[i].flags, v[i].flags) << "square " << t << " kind " << genre;
            }
        }
    }
}

TEST(GenereCoups, MovesToOneSquareInTheOrderOfTheirLines) {
    // Knights by jump, then the first man of each line from the square in
    // the king's order of steps, then the pawn, whatever the order of the
    // list; the rook behind the rook is not one.
    Position("4R3/4R3/1k3N2/8/Q6R/2N1P3/8/1B5K w - - 0 1");
    struct Case {
        int genre;
        std::vector<const char*> de;
    } cases[] = {
        {0, {"c3", "f6", "a4", "h4", "e7", "b1", "e3"}},
        {CAVALIER, {"c3", "f6"}},
        {TOUR, {"h4", "e7"}},
        {FOU, {"b1"}},
        {DAME, {"a4"}},
        {PION, {"e3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.genre);
        CalculeEchecs(Trait);
        GenereCoupsVers(1, Sq("e4"), c.genre);
        std::vector<int> de, attendu;
        for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i)
            de.push_back(ListeCoups[i].from);
        for (const char* f : c.de)
            attendu.push_back(Sq(f));
        EXPECT_EQ(de, attendu);
    }
}

TEST(GenereCoups, MovesToOneSquareAreTheWholeListsPart) {
    // Pins on lines and diagonals, single and double checks, e.p. with a pin
    // along the rank, castling through attacked squares, promotions by push
    // and capture; each position and every position two plies on.
    const char* fens[] = {
        kStart,
        kKiwipete,
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "4k3/4r3/8/8/8/5n2/8/4K3 w - - 0 1",
        "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1",
        "r1b1k2r/1P4P1/8/3q4/8/8/1p4p1/R3K2R b KQkq - 0 1",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Position(fen);
        CompareVersTousLesCarres();
        SurDeuxPlis([](const Coup&) { CompareVersTousLesCarres(); });
    }
}

} // namespace
