// The book generator against the engine's book loader: every line of our
// source is followed through the written tree, found in the position books
// and named through ECOKOD and VARI_WIN.ECO.
#include "bench/fenrecord.h"
#include "motlib/chainagelivre.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "tools/book/constructeurlivre.h"
#include "tools/book/coupsan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Folder of the written tree, set in SetUpTestSuite. It is global because the opener below
// receives a file name and nothing else.
std::string gDossier;

// Stands in for the engine's own file opener. The loader's names use backslashes, so a name such
// as che\x opens che/x under gDossier. A file that cannot be opened gives null, which the tests
// check before reading.
FILE* OuvreDansDossier(const char* name) {
    std::string p = gDossier + "/" + name;
    std::replace(p.begin(), p.end(), '\\', '/');
    return std::fopen(p.c_str(), "rb");
}

// Puts the engine back at the opening position, from which a source line is played. CalculeEchecs
// comes last because it works on the position and the side to move that the calls before it set
// up.
void Depart() {
    InitEngineHooks();
    VideCoefficients();
    InitMoteur();
    CompteMateriel();
    CalculeEchecs(Trait);
}

// Plays one move given in algebraic notation. A failed ASSERT leaves this helper alone and not the
// calling test, which goes on from the unchanged or half-prepared position. CalculeEchecs runs
// again after the move, as in Depart, so that the next move is read in the same state.
void Joue(const std::string& san) {
    Coup c;
    ASSERT_TRUE(CoupDeSan(san, &c)) << san;
    ASSERT_TRUE(JoueCoup(&c));
    CalculeEchecs(Trait);
}

// The four-line records of a VARI_WIN.ECO text.
std::vector<std::vector<std::string>> Records(const std::string& texte) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(texte);
    std::string ligne;
    while (std::getline(in, ligne)) {
        // A new record opens when none exists or the last one is full, so nine lines give records
        // of 4, 4 and 1. A short tail therefore counts as a record and shows up in the size
        // comparison with the names.
        if (out.empty() || out.back().size() == 4) out.emplace_back();
        out.back().push_back(ligne);
    }
    return out;
}

// Rank of a class, where lower is better: class 1 comes before class 0, then 2 and 3 follow as
// they are.
int Rang(int classe) { return classe == 1 ? 0 : classe == 0 ? 1 : classe; }

// Builds and writes the book once for the suite, then loads it afresh through the engine for each
// test, so that a test may change the engine's state freely.
class LivreGenere : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto lignes = LitFichierSourceLivre(PM_BOOK_SOURCE);
        ASSERT_TRUE(lignes) << lignes.error();
        source_ = new std::vector<LigneSource>(*lignes);
        auto d = ConstruitLivre(*source_);
        ASSERT_TRUE(d) << d.error();
        donnees_ = new DonneesLivre(*d);
        // The process number keeps test processes that run side by side out of each other's
        // folder.
        gDossier = (fs::path(::testing::TempDir()) / ("livregenere_" + std::to_string(::getpid()))).string();
        ASSERT_TRUE(EcritLivre(*donnees_, gDossier));
    }
    static void TearDownTestSuite() {
        fs::remove_all(gDossier);
        delete source_;
        delete donnees_;
    }
    void SetUp() override {
        // What an earlier test loaded is dropped first, and the opener and the folder prefix are
        // in place before ChargeLivre, which reads through them. Its result must equal the number
        // of names the generator produced.
        VideLivre();
        OuvreFichierLivre = OuvreDansDossier;
        RepertoireLivre = "che\\";
        Depart();
        ASSERT_EQ(ChargeLivre(), static_cast<int>(donnees_->eco.size()));
    }
    void TearDown() override { VideLivre(); }
    static std::vector<LigneSource>* source_;
    static DonneesLivre* donnees_;
};
std::vector<LigneSource>* LivreGenere::source_;
DonneesLivre* LivreGenere::donnees_;

TEST_F(LivreGenere, OurSourceIsLargeCleanAndWritesEveryFile) {
    EXPECT_GE(source_->size(), 300u);
    // The engine has room for NOMS_MAX names, so a source that outgrows it fails here.
    EXPECT_LE(donnees_->eco.size(), static_cast<size_t>(NOMS_MAX));
    EXPECT_EQ(donnees_->avertissements, std::vector<std::string>{});
    // The position books are split by number of pieces, 1 to 32, and by side to move: 64 files,
    // each of which must exist.
    for (int n = 1; n <= 32; ++n)
        for (int side = 0; side < 2; ++side) {
            FILE* f = OuvreFichierLivre(NomFichierLivre(n, side).c_str());
            ASSERT_TRUE(f) << NomFichierLivre(n, side);
            std::fclose(f);
        }
}

TEST_F(LivreGenere, EveryLineIsFollowedWithItsClassAndFoundInThePositionBooks) {
    // The class of a move is the best class of the lines through it.
    std::map<std::string, int> rang;
    // The key is the whole sequence of moves, such as "e4 e5 ", so two move orders that reach one
    // position stay apart. If e4 has class 2 in one line and class 1 in another, its ranks are 2
    // and 0, and 0 is kept.
    for (const auto& l : *source_) {
        std::string prefixe;
        for (size_t k = 0; k < l.coups.size(); ++k) {
            prefixe += l.coups[k] + " ";
            auto [it, nouveau] = rang.emplace(prefixe, Rang(l.classes[k]));
            if (!nouveau) it->second = std::min(it->second, Rang(l.classes[k]));
        }
    }
    for (const auto& l : *source_) {
        SCOPED_TRACE(l.numero);
        Depart();
        std::string prefixe;
        for (const auto& m : l.coups) {
            Joue(m);
            prefixe += m + " ";
            // Reset before each move, so that the lookup does not lean on what the previous call
            // left here.
            LigneCourante = -1;
            ASSERT_EQ(SuitLigne(), 1) << prefixe;
            // The tree follows the moves themselves, so its class must match the best one of this
            // prefix exactly.
            EXPECT_EQ(Rang(ClasseLivre), rang[prefixe]) << prefixe;
            FILE* f = OuvreFichierLivre(NomFichierLivre(PiecesEnPlace(), Trait).c_str());
            ASSERT_TRUE(f);
            EXPECT_TRUE(ChercheLivre(f)) << prefixe;
            // A position book knows the position and not the moves that led to it. Another line
            // may reach the same position with a better class, so a lower rank is accepted here
            // too.
            EXPECT_LE(Rang(ClasseLivre), rang[prefixe]) << prefixe;
            std::fclose(f);
        }
    }
}

TEST_F(LivreGenere, NamedPositionsGiveTheirNames) {
    // Opened in binary so that a carriage return in the file would reach the check below.
    std::ifstream f(gDossier + "/VARI_WIN.ECO", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string texte = ss.str();
    EXPECT_EQ(texte.find('\r'), std::string::npos);
    const auto records = Records(texte);
    ASSERT_EQ(records.size(), donnees_->eco.size());
    for (const auto& l : *source_) {
        if (!l.nommee()) continue;
        SCOPED_TRACE(l.numero);
        Depart();
        // The name belongs to the position after the first coupsNommes moves, which may come
        // before the end of the line.
        for (int k = 0; k < l.coupsNommes; ++k) Joue(l.coups[k]);
        // The index found in ECOKOD is also the index of the record in VARI_WIN.ECO, so both files
        // must keep the same order. The bounds are asserted before it is used.
        const int i = ChercheEco();
        ASSERT_GE(i, 0);
        ASSERT_LT(i, static_cast<int>(records.size()));
        // The order differs from the source: its fourth name is written first, and the other three
        // follow in their own order.
        EXPECT_EQ(records[i][0], l.eco + " " + l.noms[3]) << "the Polish name";
        EXPECT_EQ(records[i][1], l.eco + " " + l.noms[0]);
        EXPECT_EQ(records[i][2], l.eco + " " + l.noms[1]);
        EXPECT_EQ(records[i][3], l.eco + " " + l.noms[2]);
    }
}

TEST(ArbreLivre, AlternativesFirstThenTheMainMove) {
    auto lignes = LitSourceLivre("1 - | | | | | e4 e5\n0 - | | | | | d4\n2 - | | | | | e4 c5\n");
    ASSERT_TRUE(lignes) << lignes.error();
    auto d = ConstruitLivre(*lignes);
    ASSERT_TRUE(d) << d.error();
    auto sq = [](const char* s) { return Case(s[0] - 'a', s[1] - '1'); };
    // After the squares and the class, the first flag is true when another alternative follows,
    // the second when the line ends with this move. d4 has rank 1 and e4 rank 0, so d4 is written
    // first. Under e4, c5 with class 2 precedes e5 with class 1.
    const std::vector<uint16_t> attendu = {
        MotArbre(sq("d2"), sq("d4"), 0, true, true),
        MotArbre(sq("e2"), sq("e4"), 1, false, false),
        MotArbre(sq("c7"), sq("c5"), 2, true, true),
        MotArbre(sq("e7"), sq("e5"), 1, false, true),
    };
    EXPECT_EQ(d->arbre, attendu);
    EXPECT_TRUE(d->eco.empty());
}

TEST(SourceLivre, MalformedLinesNameTheirLine) {
    struct Cas { const char* texte; const char* message; } cases[] = {
        {"# comment\n\n1 - | | | | e4\n", "line 3: expected 6 fields"},
        {"4 - | | | | | e4\n", "line 1: class must be 0 to 3"},
        {"1 F00 | a | b | c | d | e4\n", "line 1: bad ECO code"},
        {"1 C20 | a | | c | d | e4 e5\n", "line 1: a named line needs its four names"},
        {"1 C20 | a | b | c | | e4 e5\n", "line 1: a named line needs its four names"},
        {"1 - | a | | | | e4\n", "line 1: names without an ECO code"},
        {"1 - | | | | | \n", "line 1: no moves"},
        {"1 C20 | a | b | c | d | / e4\n", "line 1: the name needs at least one move"},
        {"1 C20 | a | b | c | d | e4 / e5 / Nf3\n", "line 1: more than one '/'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.texte);
        auto r = LitSourceLivre(c.texte);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
    EXPECT_FALSE(LitSourceLivre("1 - | | | | | e4 e5{7}\n"));
    // A class in braces holds for its own move, and the others take the class of the line: 3, 1,
    // 3. Move numbers are dropped. The reader accepts Ke3, since legality is tested when the book
    // is built, and moves are counted singly, which makes Ke3 move 3.
    auto r = LitSourceLivre("1 - | | | | | e4 e5\n3 - | | | | | 1.e4 e5{1} 2.Ke3\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at(1).coups, (std::vector<std::string>{"e4", "e5", "Ke3"}));
    EXPECT_EQ(r->at(1).classes, (std::vector<int>{3, 1, 3}));
    auto d = ConstruitLivre(*r);
    ASSERT_FALSE(d);
    EXPECT_NE(d.error().find("line 2: move 3 'Ke3' is not legal"), std::string::npos) << d.error();
}

TEST(CoupDeSan, ReadsTheFormsOfAlgebraicNotation) {
    struct Cas { const char* fen; const char* san; const char* from; const char* to; int piece; } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1", "g1", 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "e1", "c1", 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O-O", "e8", "c8", 0},
        {"8/P6k/8/8/8/8/8/K7 w - - 0 1", "a8=Q", "a7", "a8", 5},
        {"8/P6k/8/8/8/8/8/K7 w - - 0 1", "a8N", "a7", "a8", 2},
        {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "Rad1", "a1", "d1", 0},
        {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "Ra8+", "a1", "a8", 0},
        {"k7/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "e5", "d6", 0},
        {"k7/8/8/8/8/2N3N1/8/4K3 w - - 0 1", "Nce4!?", "c3", "e4", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.san);
        InitEngineHooks();
        VideCoefficients();
        InitMoteur();
        // The position is loaded after InitMoteur, which would otherwise put its own in place, and
        // before the checks are computed.
        ASSERT_TRUE(pmbench::ChargeFen(c.fen));
        CalculeEchecs(Trait);
        Coup m;
        ASSERT_TRUE(CoupDeSan(c.san, &m));
        EXPECT_EQ(m.from, Case(c.from[0] - 'a', c.from[1] - '1'));
        EXPECT_EQ(m.to, Case(c.to[0] - 'a', c.to[1] - '1'));
        // A piece of 0 in the table means no promotion to compare; the two promotion cases expect
        // 5 for the queen and 2 for the knight.
        if (c.piece) {
            EXPECT_EQ(PiecePromotion(m), c.piece);
        }
    }
    Depart();
    Joue("e4");
    Joue("e5");
    Coup m;
    EXPECT_FALSE(CoupDeSan("Nge2", &m)); // over-specified is not our notation
    EXPECT_TRUE(CoupDeSan("Ne2", &m));
    // The pawn on e4 is blocked by Black's pawn on e5, so no White move matches.
    EXPECT_FALSE(CoupDeSan("e5", &m));
    EXPECT_FALSE(CoupDeSan("", &m));
}

} // namespace
