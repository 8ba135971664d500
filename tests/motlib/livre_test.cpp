// The opening book: position keys, position-book search, the line tree, the
// candidate weights and the opening-name lookup.
#include "motlib/chainagelivre.h"
#include "motlib/etatpartie.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/livre.h"
#include "motlib/coefficients.h"
#include "tests/motlib/aidetest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using namespace motlibtest;
namespace fs = std::filesystem;

// Scratch folder of the running test, set in SetUp. It is global because the file-opening hook is
// a plain function and has no other way to reach it.
std::string gRacine;

// Stands in for the engine's file opener. The engine's names carry backslashes ("che\\"), which
// are turned into slashes before opening; a missing file gives null.
FILE* OuvreDansRacine(const char* name) {
    std::string p = gRacine + "/" + name;
    std::replace(p.begin(), p.end(), '\\', '/');
    return std::fopen(p.c_str(), "rb");
}

// Reads a field of the packed record, lowest bit first, and may cross octets: first 150, width 6
// takes bits 6 and 7 of octet 18, then bits 0 to 3 of octet 19.
unsigned Bits(const PositionLivre& r, int first, int width) {
    unsigned v = 0;
    for (int k = 0; k < width; ++k)
        if (r.octets[(first + k) >> 3] & (1u << ((first + k) & 7))) v |= 1u << k;
    return v;
}

// Plays moves given as from-to square names ("e2e4").
void Joue(std::initializer_list<const char*> coups) {
    // A failed ASSERT leaves only this helper, not the calling test, so after a refused move the
    // test goes on from the position reached so far.
    for (const char* m : coups) {
        Coup c = Trouve(Sq(m), Sq(m + 2));
        ASSERT_TRUE(JoueCoup(&c)) << m;
        CalculeEchecs(Trait);
    }
}

// Tree words are written depth first. alt says that another move for the same ply follows after
// this move's own continuation; fin says that the line stops here.
uint16_t Mot(const char* m, int classe, bool alt = false, bool fin = false) {
    return MotArbre(Sq(m), Sq(m + 2), classe, alt, fin);
}

// Builds the image of book.ope: the magic in clear, then the chained words, low octet first. The
// words come in by value, so chaining does not alter the caller's vector.
std::vector<uint8_t> Octets(std::vector<uint16_t> mots) {
    ChaineLivre(mots.data(), mots.size());
    std::vector<uint8_t> out = {MAGIQUE_LIVRE & 0xFF, MAGIQUE_LIVRE >> 8};
    for (uint16_t w : mots) {
        out.push_back(static_cast<uint8_t>(w));
        out.push_back(static_cast<uint8_t>(w >> 8));
    }
    return out;
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the next call reads it.
void Ecrit(std::string path, const std::vector<uint8_t>& octets) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(octets.data()),
                                                static_cast<std::streamsize>(octets.size()));
}

// A book folder with all 64 position books empty and the given tree.
class LivreTest : public ::testing::Test {
protected:
    // The process number in the folder name keeps test programs running side by side apart. The
    // files are written before the hook and the folder name are set for the engine.
    void SetUp() override {
        gRacine = (fs::path(::testing::TempDir()) / ("livre_" + std::to_string(::getpid()))).string();
        fs::remove_all(gRacine);
        fs::create_directories(gRacine + "/che");
        for (int n = 1; n <= 32; ++n)
            for (int side = 0; side < 2; ++side) {
                RepertoireLivre = "";
                Ecrit(gRacine + "/che/" + NomFichierLivre(n, side), {});
            }
        VideLivre();
        OuvreFichierLivre = OuvreDansRacine;
        RepertoireLivre = "che\\";
        Position(kStart);
    }
    // Runs even after a fatal assertion in the test body, so the scratch folder does not outlive
    // the test.
    void TearDown() override {
        VideLivre();
        InitEngineHooks();
        fs::remove_all(gRacine);
    }
    // The old tree is cleared first, so a load that fails cannot pass for a good one. The loaded
    // tree holds one entry more than the words given.
    void Arbre(const std::vector<uint16_t>& mots) {
        Ecrit(gRacine + "/book.ope", Octets(mots));
        ArbreLivre.clear();
        ChargeBookOpe();
        ASSERT_EQ(ArbreLivre.size(), mots.size() + 1);
    }
    // A position book of the given positions (FEN, class), sorted as the
    // loader expects.
    void LivrePositions(const std::vector<std::pair<const char*, int>>& positions, int count, int side) {
        // Making the keys sets up each position on the engine's own board, so the caller must set
        // its position again afterwards.
        std::vector<PositionLivre> records;
        for (auto& [fen, classe] : positions) {
            Position(fen);
            PositionLivre r;
            ClePosition(&r, classe);
            records.push_back(r);
        }
        // Descending order of ComparePositionLivre, which looks at the key and not the class.
        std::sort(records.begin(), records.end(),
                  [](const PositionLivre& a, const PositionLivre& b) { return ComparePositionLivre(a, b) > 0; });
        std::vector<uint8_t> octets;
        for (auto& r : records) octets.insert(octets.end(), r.octets, r.octets + 20);
        Ecrit(gRacine + "/" + NomFichierLivre(count, side), octets);
    }
    // Squares are numbered ten to a rank: e2 is 35, where 35 % 10 = 5 gives 'e' and 35 / 10 = 3
    // gives '2'. Sorting makes the result independent of the order in which the engine lists its
    // moves.
    std::vector<std::pair<std::string, int>> Candidats() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : CandidatsLivre()) {
            std::string s = {char('a' + c.coup.from % 10 - 1), char('1' + c.coup.from / 10 - 2),
                             char('a' + c.coup.to % 10 - 1), char('1' + c.coup.to / 10 - 2)};
            out.push_back({s, c.classe});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Liste = std::vector<std::pair<std::string, int>>;

TEST(ClePosition, StartPositionBits) {
    Position(kStart);
    PositionLivre r;
    ClePosition(&r, 0);
    // The first 48 bits tell which squares of ranks 2 to 7 hold a pawn; the 16 bits after them
    // give the colour of each pawn found, 1 for black.
    for (int b = 0; b < 48; ++b) EXPECT_EQ(Bits(r, b, 1), (b < 8 || b >= 40) ? 1u : 0u) << b;
    EXPECT_EQ(Bits(r, 48, 16), 0xFF00u); // the black pawns come last in the scan
    // Kings, then the other men, as squares counted from a1 = 0: e1 is 4 and e8 is 4 + 8 x 7 = 60.
    // Bishops need five bits, as each is confined to 32 squares of one colour.
    EXPECT_EQ(Bits(r, 144, 6), 4u);
    EXPECT_EQ(Bits(r, 150, 6), 60u);
    EXPECT_EQ(Bits(r, 138, 6), 59u);                      // black queen d8
    EXPECT_EQ(Bits(r, 76, 6) | (Bits(r, 82, 6) << 6), 56u | (63u << 6)); // a8, h8
    EXPECT_EQ(Bits(r, 88, 6), 1u);                        // knight b1 first
    EXPECT_EQ(Bits(r, 94, 6), 6u);                        // knight g1 second
    EXPECT_EQ(Bits(r, 112, 5), 1u);                       // c1 dark: q 2 / 2
    EXPECT_EQ(Bits(r, 117, 5), 2u);                       // f1 light: q 5 / 2
    EXPECT_EQ(Bits(r, 156, 4), 0u);
    EXPECT_EQ(PiecesEnPlace(), 32);
    ClePosition(&r, 2);
    EXPECT_EQ(ClasseDe(r), 2);
}

TEST(ClePosition, ComparisonIgnoresClassAndIsSigned) {
    PositionLivre a{}, b{};
    // The class sits in the two top bits of the last octet. Masked off, 0x85 and 0x05 both leave
    // 5, so the records compare equal.
    a.octets[19] = 0x85; // class 2, low bits 5
    b.octets[19] = 0x05;
    EXPECT_EQ(ComparePositionLivre(a, b), 0);
    b.octets[0] = 0x80; // negative as a signed byte
    EXPECT_GT(ComparePositionLivre(a, b), 0);
    // Copying a removes the 0x80 from octet 0, so that the last octet alone decides: 5 against 6.
    b = a;
    b.octets[19] = 0x06;
    EXPECT_LT(ComparePositionLivre(a, b), 0);
}

TEST(PiecesEnPlace, CountsMenOnInitialSquares) {
    struct Cas { const char* fen; int count; } cases[] = {
        {kStart, 32},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 31},
        {"rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 0 1", 30},
        {"r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 0 1", 23},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 2},
        {"4k3/8/8/8/8/8/8/3K4 w - - 0 1", 1},
    };
    // A man counts only on the home square of its own kind. In the fourth case white has castled:
    // the rook on f1 and the king on g1 do not count, leaving 11 white and 12 black men, 23.
    for (auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Position(c.fen);
        EXPECT_EQ(PiecesEnPlace(), c.count);
    }
}

TEST(Chainage, RoundTripAndWordLayout) {
    // The list holds both extremes and two equal neighbours, so the chaining must be undone
    // exactly for repeated words too.
    std::vector<uint16_t> mots = {0, 1, 0xFFFF, 0xA5DE, 0x1234, 0x1234};
    auto copie = mots;
    ChaineLivre(copie.data(), copie.size());
    EXPECT_NE(copie, mots);
    DechaineLivre(copie.data(), copie.size());
    EXPECT_EQ(copie, mots);
    const uint16_t w = MotArbre(Sq("e2"), Sq("e4"), 2, true, false);
    // Tree words count squares from a8 = 0, unlike the position keys, which count from a1. The
    // origin takes bits 0 to 5 and the destination bits 8 to 13.
    EXPECT_EQ(w & 63, 52);         // e2: 4 + 8 x 6
    EXPECT_EQ((w >> 8) & 63, 36);  // e4
    EXPECT_EQ(w & 0xC000, 0xC000); // class 2
    EXPECT_TRUE(w & MOT_ALTERNATIVE);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ClasseMot(BitsClasse(k)), k);
    // Class bits are not the plain number: 0x8000 is class 1, 0xC000 class 2 and 0x4000 class 3.
    EXPECT_EQ(ClasseMot(0x8000), 1);
    EXPECT_EQ(ClasseMot(0x4000), 3);
}

TEST(Poids, PoliciesWeightTheClasses) {
    auto c = [](std::vector<int> classes) {
        std::vector<CandidatLivre> v;
        for (int k : classes) v.push_back({CoupVide, k});
        return v;
    };
    // Policy 0 keeps a single class: 1 if there is one, else 0, else 2, and 7 acts the same.
    // Policy 1 mixes them: for one move of each class 20, 100 and 1, so class 1 is drawn 100 times
    // in 121. Policy 2 treats all alike.
    struct Cas { std::vector<int> classes; int politique; std::vector<int> poids; } cases[] = {
        {{0, 1, 2}, 0, {0, 1, 0}},
        {{0, 2, 0}, 0, {1, 0, 1}},
        {{2, 2}, 0, {1, 1}},
        {{0, 1, 2}, 7, {0, 1, 0}},
        {{0, 1, 2}, 1, {20, 100, 1}},
        {{1, 1}, 1, {25, 25}},
        {{0, 0, 1, 2, 2}, 1, {30, 30, 225, 1, 1}},
        {{0, 1, 2}, 2, {1, 1, 1}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.politique);
        EXPECT_EQ(PoidsCandidats(c(k.classes), k.politique), k.poids);
    }
}

TEST_F(LivreTest, ChercheLivreFindsEveryRecordAndNothingElse) {
    const std::vector<const char*> fens = {
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/2P5/8/PP1PPPPP/RNBQKBNR b KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/5P2/8/PPPPP1PP/RNBQKBNR b KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/1P6/8/P1PPPPPP/RNBQKBNR b KQkq - 0 1",
    };
    const char* absent = "rnbqkbnr/pppppppp/8/8/6P1/8/PPPPPP1P/RNBQKBNR b KQkq - 0 1";
    // Every size from an empty book to five records is tried, so a search that misses the first,
    // last or middle record at some length shows up.
    for (size_t size = 0; size <= fens.size(); ++size) {
        SCOPED_TRACE(size);
        std::vector<std::pair<const char*, int>> positions;
        for (size_t i = 0; i < size; ++i) positions.push_back({fens[i], static_cast<int>(i % 4)});
        LivrePositions(positions, 31, 1);
        FILE* f = OuvreFichierLivre(NomFichierLivre(31, 1).c_str());
        ASSERT_TRUE(f);
        // The same open file serves all the searches, so ChercheLivre may not depend on where the
        // previous one left the read position.
        for (size_t i = 0; i < fens.size(); ++i) {
            Position(fens[i]);
            // 9 is no valid class; it shows whether a successful search really writes ClasseLivre.
            ClasseLivre = 9;
            EXPECT_EQ(ChercheLivre(f), i < size) << fens[i];
            if (i < size) {
                EXPECT_EQ(ClasseLivre, i % 4);
            }
        }
        Position(absent);
        EXPECT_FALSE(ChercheLivre(f));
        std::fclose(f);
    }
}

TEST_F(LivreTest, TreeGivesMovesWithTheirClassesAlongTheGame) {
    // 1.e4 e5 (main), 1.d4 d5 (alternative), 1.a3 (never).
    Arbre({Mot("d2d4", 0, true), Mot("d7d5", 1, false, true), Mot("a2a3", 3, true, true), Mot("e2e4", 1),
           Mot("e7e5", 1, false, true)});
    // a2a3 is in the tree but has class 3, so it is not offered. Reaching e2e4 means stepping over
    // the whole line below d2d4.
    EXPECT_EQ(Candidats(), (Liste{{"d2d4", 0}, {"e2e4", 1}}));
    Joue({"e2e4"});
    EXPECT_EQ(Candidats(), (Liste{{"e7e5", 1}}));
    Joue({"e7e5"});
    EXPECT_EQ(Candidats(), Liste{}); // the line has ended
    Position(kStart);
    Joue({"d2d4"});
    EXPECT_EQ(Candidats(), (Liste{{"d7d5", 1}}));
    Joue({"g8f6"});
    EXPECT_EQ(Candidats(), Liste{});
}

TEST_F(LivreTest, SetUpPositionsDoNotFollowTheTree) {
    Arbre({Mot("e2e4", 1), Mot("e7e5", 1, false, true)});
    Position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1");
    EXPECT_EQ(Candidats(), Liste{});
    // The start position given as a FEN is followed like a new game; it is the missing queen above
    // that shuts the tree out.
    Position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(Candidats(), (Liste{{"e2e4", 1}}));
    Joue({"e2e4"});
    // The lookup works on the engine's global state and must hand it back unchanged: board, ply
    // and the en passant square left by e2e4.
    const int16_t ply = DemiCoupCourant;
    uint8_t board[120];
    std::memcpy(board, Echiquier, sizeof board);
    EXPECT_EQ(Candidats(), (Liste{{"e7e5", 1}}));
    EXPECT_EQ(std::memcmp(board, Echiquier, sizeof board), 0);
    EXPECT_EQ(DemiCoupCourant, ply);
    EXPECT_EQ(CaseEnPassant, Sq("e3"));
}

TEST_F(LivreTest, SuitLigneSetsTheLineBeforeTheLastMove) {
    Arbre({Mot("d2d4", 0, true), Mot("d7d5", 1, false, true), Mot("e2e4", 1), Mot("e7e5", 2),
           Mot("g1f3", 1, false, true)});
    Joue({"e2e4", "e7e5"});
    LigneCourante = -1;
    // From -1 the line is sought again from the root. Words count from 0: d2d4 and its reply at 0
    // and 1 are passed over, e2e4 is at 2, and its answer is looked for at 3.
    EXPECT_EQ(SuitLigne(), 1);
    EXPECT_EQ(ClasseLivre, 2);
    EXPECT_EQ(LigneCourante, 3); // where 1...e5 is sought
    Joue({"g1f3"});
    EXPECT_EQ(SuitLigne(), 0); // LigneCourante is where 1...e5 was sought, not 2.Nf3
    LigneCourante = -1;
    EXPECT_EQ(SuitLigne(), 1);
    EXPECT_EQ(ClasseLivre, 1);
    EXPECT_EQ(LigneCourante, 4);
    Position(kStart);
    Joue({"d2d4", "g8f6"});
    LigneCourante = -1;
    // g8f6 is not in the tree, yet LigneCourante still moves to 1, the place where black's reply
    // to d2d4 was looked for.
    EXPECT_EQ(SuitLigne(), 0);
    EXPECT_EQ(LigneCourante, 1);
}

TEST_F(LivreTest, MoveRepeatingAPositionIsNeverChosen) {
    Arbre({Mot("g1f3", 1), Mot("g8f6", 1), Mot("f3g1", 1), Mot("b8c6", 0, true, true), Mot("f6g8", 1, false, true)});
    Joue({"g1f3", "g8f6", "f3g1"});
    // f6g8 would bring back the start position, so it is dropped although it has the better class.
    // Without that, policy 0 would choose it over b8c6.
    EXPECT_EQ(Candidats(), (Liste{{"b8c6", 0}}));
    PolitiqueLivre = 0;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(CoupDuLivre(), 1);
        // The chosen book move is put at the head of the root move list, which is where these
        // tests read it.
        EXPECT_EQ(ListeCoups[BornesCoups[0]].from, Sq("b8"));
    }
    // SetUp does not assign PolitiqueLivre, so each test that changes it sets it back to 1 at the
    // end.
    PolitiqueLivre = 1;
}

TEST_F(LivreTest, PositionBooksServeWhenTheTreeIsSilent) {
    Arbre({Mot("e2e4", 1, false, true)});
    Joue({"d2d4"});
    // After 1.d4 Nf6 white is to move with 30 men in place.
    LivrePositions({{"rnbqkb1r/pppppppp/5n2/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 1 2", 2}}, 30, 0);
    // LivrePositions has left its own position on the board, so the game is played again. The
    // record is the position after the candidate move, which is why g8f6 is found with black to
    // move.
    Position(kStart);
    Joue({"d2d4"});
    PolitiqueLivre = 1;
    EXPECT_EQ(Candidats(), (Liste{{"g8f6", 2}}));
    PolitiqueLivre = 0; // second pass
    EXPECT_EQ(Candidats(), (Liste{{"g8f6", 2}}));
    Position(kStart);
    PolitiqueLivre = 0; // the tree answers, the books are not asked
    EXPECT_EQ(Candidats(), (Liste{{"e2e4", 1}}));
    PolitiqueLivre = 1;
}

TEST_F(LivreTest, DrawFollowsTheWeights) {
    Arbre({Mot("d2d4", 0, true, true), Mot("c2c4", 2, true, true), Mot("e2e4", 1, false, true)});
    // The fixed seed makes the counts repeatable.
    HasardLivre.seed(12345);
    int vus[3] = {0, 0, 0};
    for (int i = 0; i < 1210; ++i) {
        Position(kStart);
        ASSERT_EQ(CoupDuLivre(), 1);
        const int from = ListeCoups[BornesCoups[0]].from;
        vus[from == Sq("e2") ? 1 : from == Sq("d2") ? 0 : 2]++;
        // The root list still holds every move once.
        std::vector<int> cles;
        // Squares stay below 100, so the key is unique per move: e2e4 gives 35 x 100 + 55 = 3555.
        // A duplicate, or a count other than 20, would mean that bringing the book move to the
        // front lost a move.
        for (int k = BornesCoups[0]; k < BornesCoups[1]; ++k) cles.push_back(ListeCoups[k].from * 100 + ListeCoups[k].to);
        std::sort(cles.begin(), cles.end());
        ASSERT_EQ(std::adjacent_find(cles.begin(), cles.end()), cles.end());
        ASSERT_EQ(cles.size(), 20u);
    }
    // Weights 20, 100, 1 of 121.
    EXPECT_NEAR(vus[0], 200, 60);
    EXPECT_NEAR(vus[1], 1000, 60);
    EXPECT_LT(vus[2], 30);
    EXPECT_GT(vus[2], 0);
}

TEST_F(LivreTest, LoadingTheTreeAndEcokod) {
    // Static, because a lambda without captures cannot reach a local variable. It is cleared since
    // it keeps its value if the test is repeated.
    static std::string message;
    message.clear();
    EngineHookMessage = [](const char* t) {
        message = t;
        return 1;
    };
    ArbreLivre.clear();
    ChargeBookOpe();
    EXPECT_TRUE(ArbreLivre.empty());
    EXPECT_EQ(message, "file book.ope not found.");
    Ecrit(gRacine + "/book.ope", {0xDF, 0xA5, 1, 2});
    ChargeBookOpe();
    EXPECT_TRUE(ArbreLivre.empty()); // wrong magic
    // No ECOKOD has been written yet, and that is reported as -1 rather than as zero records.
    EXPECT_EQ(ChargeLivre(), -1);
    Ecrit(gRacine + "/ECOKOD", std::vector<uint8_t>(45, 0)); // two records and a torn one
    EXPECT_EQ(ChargeLivre(), 2);
    // 3005 whole records, five more than the loader accepts: the surplus is cut off and the load
    // still succeeds.
    std::vector<uint8_t> plein(20 * 3005, 0);
    Ecrit(gRacine + "/ECOKOD", plein);
    EXPECT_EQ(ChargeLivre(), 3000);
}

TEST_F(LivreTest, MalformedTreesAndBooksNeverCrash) {
    std::mt19937 hasard(7);
    for (int essai = 0; essai < 60; ++essai) {
        // The magic is right, so the random octets after it get past the first check and are read
        // as tree words.
        std::vector<uint8_t> octets = {0xDE, 0xA5};
        const int n = static_cast<int>(hasard() % 300);
        for (int k = 0; k < n; ++k) octets.push_back(static_cast<uint8_t>(hasard()));
        Ecrit(gRacine + "/book.ope", octets);
        std::vector<uint8_t> livre(hasard() % 97);
        for (auto& o : livre) o = static_cast<uint8_t>(hasard());
        Ecrit(gRacine + "/" + NomFichierLivre(31, 1), livre);
        ArbreLivre.clear();
        ChargeBookOpe();
        // An odd last octet makes no word: n = 7 gives three words and four entries.
        ASSERT_EQ(ArbreLivre.size(), static_cast<size_t>(n / 2 + 1));
        Position(kStart);
        PolitiqueLivre = static_cast<uint8_t>(essai % 3);
        for (const char* m : {"e2e4", "e7e5", "g1f3"}) {
            for (const auto& c : CandidatsLivre()) EXPECT_LT(c.classe, 3);
            // The tree has at most 150 entries here, so values up to 399 often point past its end.
            LigneCourante = static_cast<int32_t>(hasard() % 400); // stale or out of range
            SuitLigne();
            Joue({m});
        }
    }
    PolitiqueLivre = 1;
}

TEST_F(LivreTest, InitLivreReportsMissingBooks) {
    static int erreur;
    erreur = 0;
    EngineHookError = [](int e) { erreur = e; return 0; };
    // The shipped folder holds every book but w20.che.
    fs::remove(gRacine + "/che/w20.che");
    // An OPENING set in the caller's environment would otherwise replace the default folder.
    unsetenv("OPENING");
    InitLivre();
    EXPECT_EQ(erreur, 2000);
    EXPECT_EQ(RepertoireLivre, "che\\");
    erreur = 0;
    Ecrit(gRacine + "/che/w20.che", {});
    InitLivre();
    EXPECT_EQ(erreur, 0);
    // OPENING names another folder, which has none.
    setenv("OPENING", "ailleurs\\", 1);
    InitLivre();
    unsetenv("OPENING");
    EXPECT_EQ(RepertoireLivre, "ailleurs\\");
    EXPECT_EQ(erreur, 2000);
}

TEST_F(LivreTest, ChercheEcoFindsTheLatestNamedPositionAndRestoresTheEngine) {
    std::vector<uint8_t> eco;
    auto ajoute = [&](std::initializer_list<const char*> coups) {
        Position(kStart);
        Joue(coups);
        PositionLivre r;
        ClePosition(&r, 0);
        eco.insert(eco.end(), r.octets, r.octets + 20);
    };
    // The records stay in the order added, since ChercheEco returns the index of the record found.
    // Unlike a position book, this table is not sorted.
    ajoute({});                         // the start position is never looked up
    ajoute({"e2e4"});                   // 1
    ajoute({"e2e4", "e7e5", "g1f3"});   // 2
    Ecrit(gRacine + "/ECOKOD", eco);
    ASSERT_EQ(ChargeLivre(), 3);

    Position(kStart);
    EXPECT_EQ(ChercheEco(), -1);
    // The named position lies four plies back, and castling is among the moves after it, so king,
    // rook and castling rights must all come back as they were.
    Joue({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "g8f6", "e1g1"});
    uint8_t board[120];
    std::memcpy(board, Echiquier, sizeof board);
    const int16_t ply = DemiCoupCourant, s0 = S0;
    const int32_t mat[2] = {Materiel[0], Materiel[1]};
    const uint8_t trait = Trait, rb = RoquesBlancs, rn = RoquesNoirs, ep = CaseEnPassant;
    std::vector<uint8_t> listes(&ListePieces[0][0], &ListePieces[0][0] + 32);
    EXPECT_EQ(ChercheEco(), 2);
    EXPECT_EQ(std::memcmp(board, Echiquier, sizeof board), 0);
    EXPECT_EQ(DemiCoupCourant, ply);
    EXPECT_EQ(S0, s0);
    EXPECT_EQ(Materiel[0], mat[0]);
    EXPECT_EQ(Materiel[1], mat[1]);
    EXPECT_EQ(Trait, trait);
    EXPECT_EQ(RoquesBlancs, rb);
    EXPECT_EQ(RoquesNoirs, rn);
    EXPECT_EQ(CaseEnPassant, ep);
    EXPECT_EQ(std::vector<uint8_t>(&ListePieces[0][0], &ListePieces[0][0] + 32), listes);
    // The history entry of the last move must survive the search as well; the castling king went
    // to g1.
    EXPECT_EQ(Historique[ply].to, Sq("g1"));

    Position(kStart);
    Joue({"d2d4", "d7d5"});
    EXPECT_EQ(ChercheEco(), -1);
    Position(kStart);
    Joue({"e2e4", "c7c5"});
    EXPECT_EQ(ChercheEco(), 1);
    // With -1, the value ChargeLivre gives for a missing file, nothing is found, although the same
    // game gave record 1 just before.
    NombreEco = -1;
    EXPECT_EQ(ChercheEco(), -1);
}

} // namespace
