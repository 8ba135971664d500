// Game status, the fifty-move rule and repetitions, against replays.
#include "motlib/etatpartie.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/notation.h"
#include "tests/motlib/aidetest.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using namespace motlibtest;

void Joue(std::initializer_list<const char*> coups) {
    for (const char* c : coups) {
        Coup m = Trouve(Sq(c), Sq(c + 2));
        ASSERT_TRUE(JoueCoup(&m)) << c;
    }
}

// The status, and the same from one legal move found without listing the
// rest, where the only moves are rare ones and where no man may answer.
TEST(EtatPartie, Status) {
    struct Case {
        const char* fen;
        int etat;
    } cases[] = {
        {kStart, ETAT_NORMAL},
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", ETAT_MAT},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", ETAT_PAT},
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", ETAT_ECHEC},
        {"k7/1nK5/1B6/3B4/8/8/8/8 b - - 0 1", ETAT_PAT},        // the one man is pinned
        {"k7/1b1N4/1KB5/8/8/8/8/8 b - - 0 1", ETAT_NORMAL},     // the pinned bishop takes its pinner
        {"7k/5K2/8/6N1/3Pp3/4P3/8/8 b - d3 0 1", ETAT_NORMAL},  // e.p. alone
        {"8/1K6/8/k7/1Pp5/P1N5/8/8 b - b3 0 1", ETAT_ECHEC},    // e.p. takes the checking pawn
        {"7k/5K2/8/6N1/8/8/p7/8 b - - 0 1", ETAT_NORMAL},       // promotions alone
        {"4R2k/5Npp/8/3q4/8/8/8/6K1 b - - 0 1", ETAT_MAT},      // double check the queen cannot answer
        {"4R2k/5N1p/8/3q4/8/8/8/6K1 b - - 0 1", ETAT_ECHEC},    // double check, the king steps out
        {"4R1k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", ETAT_MAT},
        {"r3R1k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", ETAT_ECHEC},    // the rook takes the checker
        {"6k1/5ppp/8/8/8/8/8/4R1K1 w - - 0 1", ETAT_NORMAL},
    };
    auto same = [](const Coup& a, const Coup& b) { return a.from == b.from && a.to == b.to && a.flags == b.flags; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Position(c.fen);
        const std::vector<Coup> all = CoupsLegaux();
        const int full = EtatPartie();
        EXPECT_EQ(full, c.etat);
        Position(c.fen);
        EXPECT_EQ(EtatPartiePosition(), full);
        const std::vector<Coup> found(ListeCoups + BornesCoups[1], ListeCoups + BornesCoups[2]);
        EXPECT_EQ(found.empty(), all.empty());
        for (const Coup& m : found)
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Coup& l) { return same(l, m); }))
                << CoupEnTexte(&m);
        // No pin is left behind for the next generation.
        const std::vector<Coup> again = CoupsLegaux();
        EXPECT_TRUE(std::equal(all.begin(), all.end(), again.begin(), again.end(), same));
    }
}

TEST(EtatPartie, FiftyMovesAndThreefold) {
    Position(kStart);
    Joue({"e2e4", "e7e5"});
    const std::initializer_list<const char*> boucle = {"g1f3", "g8f6", "f3g1", "f6g8"};
    Joue(boucle);
    EXPECT_EQ(CompteRepetitions(), 2);
    EXPECT_NE(EtatPartie(), ETAT_REPETITION);
    Joue(boucle);
    EXPECT_EQ(CompteRepetitions(), 3);
    EXPECT_EQ(EtatPartie(), ETAT_REPETITION);
    // 100 plies after the last pawn move the fifty-move rule is reported first.
    while (DemiCoupCourant < 1 + 99)
        Joue({"g1f3", "g8f6", "f3g1", "f6g8"});
    ASSERT_EQ(DemiCoupCourant, 101);
    EXPECT_EQ(EtatPartie(), ETAT_CINQUANTE);
    Coup m = Historique[DemiCoupCourant];
    DejoueCoup(&m);
    EXPECT_EQ(EtatPartie(), ETAT_REPETITION);
}

// The men come back, but the rights of the first occurrence are gone: the
// searches see a repeat, the game does not.
TEST(EtatPartie, LostCastlingRightsMakeANewPosition) {
    Position(kStart);
    Joue({"e2e4", "e7e5", "e1e2", "b8c6", "e2e1", "c6b8"});
    EXPECT_EQ(RoquesBlancs, 0);
    EXPECT_EQ(CompteRepetitions(), 2);
    EXPECT_EQ(CompteRepetitionsStrictes(), 0);
    Joue({"e1e2", "b8c6", "e2e1", "c6b8"});
    EXPECT_EQ(CompteRepetitions(), 3);
    EXPECT_EQ(CompteRepetitionsStrictes(), 2);
    EXPECT_NE(EtatPartie(), ETAT_REPETITION);
    Joue({"e1e2", "b8c6", "e2e1", "c6b8"});
    EXPECT_EQ(CompteRepetitionsStrictes(), 3);
    EXPECT_EQ(EtatPartie(), ETAT_REPETITION);
}

// After 1.e4 ... d5 2.e5 f5 (ep possible on f6) the knights' dance brings the men back
// with no capture possible: the first position is another one. After c5 instead it can't be
// taken, and the position is the same.
TEST(EtatPartie, AnEnPassantCaptureMakesANewPosition) {
    struct Case {
        const char* doublePas;
        int16_t strict;
    } cases[] = {{"f7f5", 2}, {"c7c5", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doublePas);
        Position("rnbqkbnr/ppp1pppp/8/4P3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2");
        Joue({c.doublePas});
        for (int k = 0; k < 2; ++k) Joue({"g1f3", "g8f6", "f3g1", "f6g8"});
        EXPECT_EQ(CompteRepetitions(), 3);
        EXPECT_EQ(CompteRepetitionsStrictes(), c.strict);
        EXPECT_EQ(EtatPartie() == ETAT_REPETITION, c.strict >= 3);
    }
}

TEST(EtatPartie, DeadPositions) {
    struct Case {
        const char* fen;
        bool dead;
    } cases[] = {
        {"8/8/4k3/8/8/3K4/8/8 w - - 0 1", true},
        {"8/8/4k3/8/8/3K4/8/5B2 b - - 0 1", true},
        {"8/8/4k3/8/8/3K4/8/5n2 w - - 0 1", true},
        {"8/8/4k3/3b4/8/3K4/8/5B2 w - - 0 1", true},   // bishops on light squares only
        {"7b/8/4k3/8/8/3K4/8/B1B5 w - - 0 1", true},   // three bishops, all on dark squares
        {"8/8/4k3/2b5/8/3K4/8/5B2 w - - 0 1", false},  // bishops on both colours
        {"8/8/4k3/8/8/3K4/8/4NB2 w - - 0 1", false},
        {"8/8/4k3/8/8/3K4/8/4NN2 w - - 0 1", false},
        {"8/8/4k3/8/8/3K4/8/5n1N w - - 0 1", false},
        {"8/8/4k3/8/8/3K4/7P/8 w - - 0 1", false},
        {"8/8/4k3/8/8/3K4/8/7r w - - 0 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        Position(c.fen);
        EXPECT_EQ(PositionMorte(), c.dead);
        EXPECT_EQ(EtatPartie() == ETAT_POSITION_MORTE, c.dead);
    }
    // Taking the last queen ends the game at once.
    Position("8/8/8/8/3q4/3K4/8/5k2 w - - 0 1");
    EXPECT_EQ(EtatPartie(), ETAT_ECHEC);
    Joue({"d3d4"});
    EXPECT_EQ(EtatPartie(), ETAT_POSITION_MORTE);
    EXPECT_TRUE(PartieTerminee(ETAT_POSITION_MORTE));
    EXPECT_FALSE(PartieTerminee(ETAT_ECHEC));
}

TEST(EtatPartie, KeepsRootListAndEpSquare) {
    Position("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    GenereCoups(0);
    std::vector<Coup> root(ListeCoups + BornesCoups[0], ListeCoups + BornesCoups[1]);
    EtatPartie();
    ASSERT_EQ(BornesCoups[1] - BornesCoups[0], static_cast<int>(root.size()));
    EXPECT_EQ(0, std::memcmp(root.data(), ListeCoups, root.size() * sizeof(Coup)));
    EXPECT_EQ(CaseEnPassant, Sq("d6"));
}

// A position as the replay oracle keeps it: the men, and the rights and the
// en-passant captures the side to move holds.
struct Instant {
    std::vector<uint8_t> board;
    uint8_t rights[2];
    std::vector<int> epCaptures;
    bool operator==(const Instant&) const = default;
};

Instant Releve() {
    Instant x{{Echiquier, Echiquier + 120}, {RoquesBlancs, RoquesNoirs}, {}};
    for (const Coup& c : CoupsLegaux())
        if (c.flags & COUP_EP) x.epCaptures.push_back(c.from);
    return x;
}

// Occurrences of the current position since the last irreversible move,
// found by comparing the positions of a replay from the start: by the men
// alone, or by everything the rules compare.
int16_t RepetitionsParRejeu(const std::vector<Instant>& positions, const std::vector<int>& irreversible,
                            bool strict) {
    const int n = static_cast<int>(positions.size()) - 1;
    const int l = irreversible.empty() ? 0 : irreversible.back() + 1;
    int count = 0;
    for (int k = n; k >= l; k -= 2)
        count += strict ? positions[k] == positions[n] : positions[k].board == positions[n].board;
    return static_cast<int16_t>(count >= 2 ? count : 0);
}

TEST(EtatPartie, RepetitionsMatchReplayOverRandomGames) {
    std::mt19937 rng(11);
    int repeats = 0, rightsApart = 0;
    for (int game = 0; game < 80; ++game) {
        Position(kStart);
        std::vector<Instant> positions{Releve()};
        std::vector<int> irreversible;
        for (int ply = 0; ply < 160 && EtatPartie() != ETAT_MAT && EtatPartie() != ETAT_PAT; ++ply) {
            auto coups = CoupsLegaux();
            // Mostly quiet moves of pieces so that positions come back.
            std::vector<Coup> calmes;
            for (const Coup& c : coups)
                if (TypePiece(Echiquier[c.from]) != PION && !(c.flags & (COUP_PRISE | COUP_ROQUE)))
                    calmes.push_back(c);
            const auto& pool = (!calmes.empty() && rng() % 8 != 0) ? calmes : coups;
            Coup m = pool[rng() % pool.size()];
            const bool irr = TypePiece(Echiquier[m.from]) == PION || (m.flags & (COUP_PRISE | COUP_ROQUE));
            ASSERT_TRUE(JoueCoup(&m));
            if (irr) irreversible.push_back(ply);
            positions.push_back(Releve());
            const int16_t men = RepetitionsParRejeu(positions, irreversible, false);
            const int16_t strict = RepetitionsParRejeu(positions, irreversible, true);
            ASSERT_EQ(CompteRepetitions(), men) << "game " << game << " ply " << ply;
            ASSERT_EQ(CompteRepetitionsStrictes(), strict) << "game " << game << " ply " << ply;
            repeats += strict >= 2;
            rightsApart += men != strict;
        }
    }
    EXPECT_GT(repeats, 40);     // the games did repeat
    EXPECT_GT(rightsApart, 5); // and some repeats differed only in rights or en passant
}

TEST(JoueCoup, FlagsRightsAndUnmake) {
    Position(kStart);
    Coup m = Trouve(Sq("e2"), Sq("e4"));
    ASSERT_TRUE(JoueCoup(&m));
    EXPECT_EQ(CaseEnPassant, 45);
    EXPECT_EQ((m.flags >> COUP_ROQUES_BLANCS_SHIFT) & 3, 3u);
    EXPECT_EQ((m.flags >> COUP_ROQUES_NOIRS_SHIFT) & 3, 3u);
    EXPECT_EQ(DemiCoupCourant, 0);

    // A white man taking the rook on h8 removes black's king-side right.
    Position("r3k2r/8/8/8/8/8/8/4K2R w Kkq - 0 1");
    CastlingRightsValue[1] = -41;
    S0 = 100;
    m = Trouve(Sq("h1"), Sq("h8"));
    ASSERT_TRUE(JoueCoup(&m));
    EXPECT_EQ(RoquesNoirs, 2);
    EXPECT_EQ(RoquesBlancs, 0);
    EXPECT_EQ(S0, 100 - 41 / 2 + 0); // white's own value is zero here
    DejoueCoup(&m);
    EXPECT_EQ(RoquesNoirs, 3);
    EXPECT_EQ(RoquesBlancs, 1);
    EXPECT_EQ(S0, 100);

    // En passant takes the pawn behind the to square and puts it back.
    Position("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    m = Trouve(Sq("e5"), Sq("d6"));
    ASSERT_TRUE(JoueCoup(&m));
    EXPECT_EQ(VictimeCoup(m), 1);
    EXPECT_EQ(Echiquier[Sq("d5")], VIDE);
    EXPECT_EQ(Materiel[1], 15000);
    DejoueCoup(&m);
    EXPECT_EQ(Echiquier[Sq("d5")], PION | NOIR);
    EXPECT_EQ(Echiquier[Sq("d6")], VIDE);

    // Promotion to a knight.
    Position("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    const int32_t before = Materiel[0];
    m = Trouve(Sq("e7"), Sq("e8"), CAVALIER);
    ASSERT_TRUE(JoueCoup(&m));
    EXPECT_EQ(Echiquier[Sq("e8")], CAVALIER);
    EXPECT_EQ(Materiel[0], before + 230);
    DejoueCoup(&m);
    EXPECT_EQ(Echiquier[Sq("e7")], PION);
    EXPECT_EQ(Materiel[0], before);
}

TEST(JoueCoup, RefusesMoveWhenHistoryIsFull) {
    Position(kStart);
    DemiCoupCourant = HISTORIQUE_MAX - 1;
    Coup m = Trouve(Sq("e2"), Sq("e4"));
    EXPECT_FALSE(JoueCoup(&m));
    EXPECT_EQ(DemiCoupCourant, HISTORIQUE_MAX - 1);
    EXPECT_EQ(Echiquier[Sq("e2")], PION);
    EXPECT_EQ(Trait, 0);
    EXPECT_NE(EtatPartie(), ETAT_PAT); // the full history does not read as stalemate
}

} // namespace
