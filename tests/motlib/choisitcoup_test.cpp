// Move selection and the search: reproducible node-limited searches, aborts,
// mates and simple wins, the time-budget formulas and the root rules.
#include "motlib/budget.h"
#include "motlib/etatpartie.h"
#include "motlib/hashkeys.h"
#include "motlib/hashtable.h"
#include "motlib/jouecoup.h"
#include "motlib/notation.h"
#include "motlib/racine.h"
#include "motlib/recherche.h"
#include "motlib/searchboard.h"
#include "motlib/selection.h"
#include "tests/motlib/aidechoix.h"

#include <cstring>
#include <random>

namespace {

using namespace motlibtest;

struct Resultat {
    std::string coup;
    int32_t score;
    int32_t noeuds;
    bool operator==(const Resultat&) const = default;
};

// One selection without a clock, to a depth or a node count; the move is made.
Resultat Choisit(int profondeur, int32_t noeuds = 0) {
    ProfondeurMax = static_cast<int16_t>(profondeur);
    limiteNoeuds = noeuds;
    const int16_t avant = DemiCoupCourant;
    ChoisitCoup(0);
    Resultat r{"", hiscore, NodeCnt};
    if (DemiCoupCourant != avant) r.coup = CoupEnTexte(&Historique[DemiCoupCourant]);
    return r;
}

TEST(ChoisitCoup, NodeLimitedSearchIsReproducible) {
    for (const char* fen : {kKiwipete, kStart}) {
        SCOPED_TRACE(fen);
        Moteur(fen);
        const Resultat a = Choisit(99, 30000);
        Moteur(fen);
        const Resultat b = Choisit(99, 30000);
        EXPECT_EQ(a, b);
        EXPECT_FALSE(a.coup.empty());
        EXPECT_GE(a.noeuds, 30000);
    }
}

// Search-board state that every search must hand back as it found it.
struct Plateau {
    int32_t board[kSearchSquares];
    int32_t list[2][16];
    uint16_t attack[2][128];
    uint32_t index, check;
    bool operator==(const Plateau& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
Plateau Photo() {
    Plateau p;
    std::memcpy(p.board, SearchBoard, sizeof p.board);
    std::memcpy(p.list, PieceList, sizeof p.list);
    std::memcpy(p.attack, AttackMap, sizeof p.attack);
    p.index = KeyStack[0].index;
    p.check = KeyStack[0].check;
    return p;
}

TEST(RechercheRacine, AbortsAnywhereAndRestoresTheBoard) {
    std::mt19937 rng(5);
    for (int essai = 0; essai < 12; ++essai) {
        Moteur(kKiwipete);
        ProfondeurMax = 99;
        limiteNoeuds = 0;
        // A first selection fills the tables, then a root move is searched and cut short.
        Choisit(3);
        Moteur(kKiwipete);
        CompteMateriel();
        CalculeCles();
        PrepareHash();
        InitRecherche(0);
        const Plateau avant = Photo();
        Coup m = Trouve(Sq("e2"), Sq("a6"));
        ASSERT_TRUE(JoueCoup(&m));
        NodeCnt = PollMark = 0;
        ArretRecherche = 0;
        limiteNoeuds = 1 + static_cast<int32_t>(rng() % 20000);
        RechercheRacine(m.from * 2, m.to * 2, CodeSpecialRacine(m), -10000, 10000, 4);
        EXPECT_EQ(ArretRecherche, 1);
        EXPECT_TRUE(Photo() == avant) << "abort at " << limiteNoeuds;
    }
}

TEST(ChoisitCoup, AbortedSelectionStillPlaysALegalMove) {
    std::mt19937 rng(9);
    for (int essai = 0; essai < 10; ++essai) {
        Moteur(kKiwipete);
        const auto legaux = CoupsLegaux();
        const Resultat r = Choisit(99, 1 + static_cast<int32_t>(rng() % 40000));
        ASSERT_EQ(DemiCoupCourant, 0);
        const Coup& joue = Historique[0];
        bool trouve = false;
        for (const Coup& c : legaux)
            trouve |= MemeCoup(c, joue);
        EXPECT_TRUE(trouve) << r.coup;
    }
}

TEST(ChoisitCoup, MatesAndSimpleWins) {
    struct Case {
        const char* fen;
        int profondeur;
        const char* coup;
        bool mat;
    } cases[] = {
        {"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", 3, "f1-f8", true},     // not the stalemating Qf7
        {"6k1/5ppp/8/8/8/8/8/4R1K1 w - - 0 1", 3, "e1-e8", true}, // back rank
        {"2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1", 5, "g3-g6", true}, // mate in 2
        {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 3, "h5xf7", true},
        {"4k3/8/8/8/8/8/3q4/3QK3 w - - 0 1", 4, "xd2", false}, // take the queen
        {"4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1", 4, "d1xd5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Moteur(c.fen);
        const Resultat r = Choisit(c.profondeur);
        EXPECT_NE(r.coup.find(c.coup), std::string::npos) << r.coup;
        if (c.mat) {
            EXPECT_GT(r.score, 9000);
            EXPECT_LT(r.score, 10000); // a stalemate read back from the table is no better than a mate
        } else {
            EXPECT_GT(r.score, 300);
        }
    }
}

TEST(ChoisitCoup, StalemateFromTheTableIsNoMate) {
    // Queen against a far king: stalemates met again through the table must
    // read as draws, not as scores above every mate.
    Moteur("7k/8/8/8/8/8/8/K5Q1 w - - 0 1");
    const Resultat r = Choisit(7);
    EXPECT_GT(r.score, 500);
    EXPECT_LT(r.score, 9000);
}

TEST(ChoisitCoup, SingleLegalMoveIsPlayedAtOnce) {
    Moteur("7k/8/8/8/8/8/1r6/K1r5 w - - 0 1"); // the king must take on b2
    const auto legaux = CoupsLegaux();
    ASSERT_EQ(legaux.size(), 1u);
    const Resultat r = Choisit(99);
    EXPECT_EQ(ProfondeurIteration, -1);
    EXPECT_EQ(ScoresRacine[1], -32768);
    EXPECT_EQ(r.coup, "a1xb2");
}

TEST(ChoisitCoup, PonderWithoutExpectedMoveLeavesPosition) {
    Moteur(kStart);
    CoupAttendu = CoupVide;
    EXPECT_EQ(ChoisitCoup(2), 1);
    EXPECT_EQ(DemiCoupCourant, -1);
    EXPECT_EQ(Trait, 0);
    EXPECT_EQ(Echiquier[Sq("e2")], PION);
}

int64_t horloge = 0;
int64_t HorlogeTest() {
    return horloge += 50;
}
int premiereProfondeur = -2;
int NoteRacine(int, int) {
    if (premiereProfondeur == -2) premiereProfondeur = ProfondeurIteration;
    return 0;
}

TEST(ChoisitCoup, PonderHitContinuesTheSearch) {
    Moteur(kStart);
    HorlogeMoteur = HorlogeTest;
    ModeCadence = 0;
    DixiemesParCoup = 20;
    CoupAttendu = Trouve(Sq("e2"), Sq("e4"));
    ProfondeurMax = 99;
    limiteNoeuds = 20000;
    EXPECT_EQ(ChoisitCoup(2), 0);
    EXPECT_EQ(DemiCoupCourant, -1); // the expected move is taken back
    EXPECT_EQ(Echiquier[Sq("e2")], PION);
    const int pondere = ProfondeurIteration;
    EXPECT_GE(pondere, 1);
    Coup hit = Trouve(Sq("e2"), Sq("e4"));
    ASSERT_TRUE(JoueCoup(&hit));
    premiereProfondeur = -2;
    EngineHookRootMove = NoteRacine;
    limiteNoeuds = 40000;
    ChoisitCoup(1);
    EXPECT_EQ(premiereProfondeur, pondere + 1); // resumed, not restarted at depth 0
    EXPECT_EQ(DemiCoupCourant, 1);
    EXPECT_EQ(Trait, 0);
    EXPECT_EQ(ProfondeurIteration, -1);
    HorlogeMoteur = HorlogeSysteme;
}

TEST(ChoisitCoup, AnalysisLeavesTheBoard) {
    Moteur(kKiwipete);
    limiteNoeuds = 20000;
    EXPECT_EQ(ChoisitCoup(3), 0);
    EXPECT_EQ(DemiCoupCourant, -1);
    EXPECT_NE(CoupChoisi[0].from, 0);
}

TEST(ChoisitCoup, BookIsDroppedAfterFiveSelectionsWithoutIt) {
    Moteur(kStart);
    UtiliseLivre = 1;
    RecherchesHorsLivre = 0;
    for (int i = 0; i < 4; ++i) {
        Choisit(1);
        EXPECT_EQ(UtiliseLivre, 1) << i;
    }
    Choisit(1);
    EXPECT_EQ(UtiliseLivre, 0);
    EXPECT_EQ(RecherchesHorsLivre, 5);
}

TEST(ChoisitCoup, RepeatingRootMoveIsADraw) {
    // White is lost on material; going back to the repeated position is scored Contempt with "=".
    Moteur("4k3/8/8/8/8/8/qq6/4K2N w - - 0 1");
    for (const char* c : {"h1g3", "b2b3", "g3h1", "b3b2", "h1g3", "b2b3"}) {
        Coup m = Trouve(Sq(c), Sq(c + 2));
        ASSERT_TRUE(JoueCoup(&m));
    }
    Contempt = 0;
    const Resultat r = Choisit(3);
    EXPECT_EQ(r.coup, "g3-h1=");
    EXPECT_EQ(r.score, 0);
}

TEST(ChoisitCoup, ExcludedMoveIsNeverChosen) {
    Moteur("6k1/5ppp/8/8/8/8/8/4R1K1 w - - 0 1");
    Coup mat = Trouve(Sq("e1"), Sq("e8"));
    ASSERT_TRUE(JoueCoup(&mat));
    AjouteCoupExclu();
    DejoueCoup(&mat);
    const Resultat r = Choisit(3);
    EXPECT_NE(r.coup.substr(0, 5), "e1-e8");
    // After another move the list no longer applies.
    Coup m = Historique[DemiCoupCourant];
    DejoueCoup(&m);
    Coup autre = Trouve(Sq("g1"), Sq("f1"));
    ASSERT_TRUE(JoueCoup(&autre));
    Coup reponse = Trouve(Sq("g8"), Sq("f8"));
    ASSERT_TRUE(JoueCoup(&reponse));
    Coup retour = Trouve(Sq("f1"), Sq("g1"));
    ASSERT_TRUE(JoueCoup(&retour));
    Coup noir = Trouve(Sq("f8"), Sq("g8"));
    ASSERT_TRUE(JoueCoup(&noir));
    ProfondeurIteration = -1;
    EXPECT_EQ(Choisit(3).coup, "e1-e8+");
}

TEST(ChoisitCoup, FullHistoryMakesNoMove) {
    Moteur(kStart);
    for (int i = 0; i < HISTORIQUE_MAX; ++i)
        Historique[i] = Coup{27, 46, 0};
    DemiCoupCourant = HISTORIQUE_MAX - 1;
    Choisit(3);
    EXPECT_EQ(DemiCoupCourant, HISTORIQUE_MAX - 1);
    EXPECT_EQ(Echiquier[Sq("e2")], PION);
}

TEST(Budget, Formulas) {
    struct Case {
        int mode, moves, tenths, period, operatorTime;
        int32_t alloue, max;
        int32_t perMove = 50;
    } cases[] = {
        {2, 999, 3000, 999, 0, 60, 240},
        {2, 999, 3000, 999, 5, 55, 215},
        {1, 40, 72000, 40, 0, 2500, 71960},
        {0, 0, 0, 0, 0, 50, 500},
        // A period overdrawn by the weak levels: 3000 / 3, no division by zero.
        {3, -3, 3000, 480, 0, 1000, 3000},
        {3, -7, 3000, 0, 0, 1000, 3000},
        // Times per move of a damaged record, or the dialog's 99999999 s:
        // held to the unlimited budget instead of overflowing.
        {0, 0, 0, 0, 0, 99999999, 99999999, 999999990},
        {0, 0, 0, 0, 0, 50000000, 99999999, 50000000},
        {0, 0, 0, 0, 0, -99999999, -99999999, INT32_MIN},
    };
    for (const auto& c : cases) {
        ModeCadence = static_cast<int16_t>(c.mode);
        CoupsRestants[0] = static_cast<int16_t>(c.moves);
        TempsRestant[0] = c.tenths;
        PeriodePlanifiee = c.period;
        TempsOperateur = static_cast<int16_t>(c.operatorTime);
        DixiemesParCoup = c.perMove;
        const BudgetTemps b = CalculeBudget(1, 0);
        EXPECT_EQ(b.alloue, c.alloue) << c.mode;
        EXPECT_EQ(b.max, c.max) << c.mode;
        EXPECT_EQ(CalculeBudget(2, 0).alloue, 99999999);
    }
    TempsOperateur = 0;
    const BudgetTemps b{300, 1000};
    EXPECT_EQ(RegleExtension(b, 0, 0, true, 0, 20), 700);     // fail low: 7x, cut to the maximum
    EXPECT_EQ(RegleExtension(b, 0, 100, false, 0, 20), -100); // clear best move: a third less
    EXPECT_EQ(RegleExtension(b, 0, 50, false, 0, 20), 0);
    EXPECT_EQ(RegleExtension(b, -30, 0, false, 0, 20), 300);  // a little worse
    EXPECT_EQ(RegleExtension(b, -100, 0, false, 0, 20), 700); // worse: 3x, cut
    const BudgetTemps large{100, 10000};
    EXPECT_EQ(RegleExtension(large, -100, 0, false, 0, 20), 300);
    EXPECT_EQ(RegleExtension(large, -200, 0, false, 0, 20), 500);
}

} // namespace
