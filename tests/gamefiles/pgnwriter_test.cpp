/*
 * Pins the text the PGN writer gives for a game, by exact strings and by round trips through the
 * reader. The fixture's read puts a FEN in the header and parses movetext into the game; write
 * turns that game back into text, its arguments choosing tags, result, engine settings and
 * comments. The display switches are shared by the whole program, so the fixture puts them back
 * after each test. The last test sends random games with nested variations through read and write
 * twice and expects the same tree and text.
 */
#include "gamefiles/pgnwriter.h"

#include <cstdio>
#include <random>

#include "gamefiles/pgnmovetextreader.h"
#include "gamestate/movetext.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/treedump.h"

namespace {

class PgnWriter : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        saved = PgnDisplayOptions();
        PgnDisplayOptions() = PgnTagOptions{};
    }
    void TearDown() override {
        PgnDisplayOptions() = saved;
        FilesTest::TearDown();
    }
    void read(const std::string& text, const char* fen = "") {
        SetPgnField(game().header.FEN, fen);
        ReadMoveText(game(), text, [](const std::string&) { return true; });
    }
    std::string write(int tagSet, bool result, bool settings, bool comments) {
        std::string out;
        WritePgnGame(game(), game().header, out, tagSet, result, settings, comments);
        return out;
    }
    PgnTagOptions saved;
};

TEST_F(PgnWriter, MovetextGoldens) {
    // With comments on, the block before the first move is written even when there is nothing to
    // put in it, hence the leading {} in these rows.
    struct Case {
        const char* fen;
        const char* movetext;
        const char* written;
    } cases[] = {
        {"", "1. e4 e5 {Main line} (1... c5 2. Nf3) 2. Nf3! Nc6 $14 1-0",
         "{}\r\n1. e4 e5 {Main line}  (1... c5 2. Nf3 ) 2. Nf3! Nc6 $14  1-0\r\n"},
        // two alternatives of one white move come out nested
        {"", "1. e4 (1. d4) (1. c4) e5 1-0", "{}\r\n1. e4  (1. d4  (1. c4 ) ) e5  1-0\r\n"},
        // Black moves first: the first move keeps its marks, comment and alternatives
        {"4k3/8/8/8/8/8/8/R3K3 b - -", "1... Kd7!? {c} (1... Kf7) 2. Ra7+ 1-0",
         "{}\r\n1... Kd7!? {c}  (1... Kf7 ) 2. Ra7+  1-0\r\n"},
        {"4k3/8/8/8/8/8/8/R3K3 b - -", "", "{}\r\n 1-0\r\n"},
        // an e.p. capture as the standard writes it
        {"8/2k5/8/3pP3/8/8/8/4K3 w - d6", "1. exd6+ 1-0", "{}\r\n1. exd6+  1-0\r\n"},
        // braces of a line comment become parentheses, so that it reads back whole
        {"", "1. e4 ; see {x} and }y\n e5 1-0", "{}\r\n1. e4 { see (x) and )y} e5  1-0\r\n"},
        {"", "; game {comment}\n1. e4 1-0", "{ game (comment)}\r\n1. e4  1-0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movetext);
        read(c.movetext, c.fen);
        // Set after the read, so that the header's value decides the result written.
        game().header.result = PGN_WHITE_WINS;
        EXPECT_EQ(write(PGN_NO_TAGS, true, false, true), c.written);
    }
}

TEST_F(PgnWriter, LongLinesAndCommentsBreak) {
    read("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Nb8 "
         "{a long comment that runs well past the sixty-fifth column of the line it starts on} 10. d4");
    // Moves break after the blank that follows them, so the first line has 72 characters with it.
    // A comment breaks at a blank, which the line end replaces: the second line has 20 characters
    // of moves and 51 of comment, 71 in all.
    std::string out = write(PGN_NO_TAGS, false, false, true);
    EXPECT_EQ(out,
              "{}\r\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 \r\n"
              "8. c3 O-O 9. h3 Nb8 {a long comment that runs well past the sixty-fifth\r\ncolumn of the line it starts "
              "on} 10. d4 \r\n");
    EXPECT_EQ(write(PGN_NO_TAGS, false, false, false).find('{'), std::string::npos);
}

TEST_F(PgnWriter, TagSection) {
    game().header.result = PGN_UNKNOWN;
    SetPgnField(game().header.Event, "Say \"hi\" \\o/");
    SetPgnField(game().header.Site, "Riga  ");
    SetPgnField(game().header.White, "W");
    SetPgnField(game().header.WhiteElo, "0");
    SetPgnField(game().header.BlackElo, "2100");
    // Both ratings are switched on, so WhiteElo is missing below because of its value 0, not
    // because of its switch.
    PgnDisplayOptions().on[PgnTagOptions::WHITE_ELO] = PgnDisplayOptions().on[PgnTagOptions::BLACK_ELO] = 1;
    game().openingName = "NONE.";
    std::string out = write(PGN_ALL_TAGS, true, false, true);
    EXPECT_EQ(out.substr(0, 7), "[Event ") << "a saved game starts with its first tag";
    EXPECT_NE(out.find("[Event \"Say \\\"hi\\\" \\\\o/\"]\r\n"), std::string::npos);
    EXPECT_NE(out.find("[Site \"Riga\"]\r\n"), std::string::npos) << "no trailing blanks in a value";
    EXPECT_EQ(out.find("WhiteElo"), std::string::npos);
    EXPECT_NE(out.find("[BlackElo \"2100\"]\r\n"), std::string::npos);
    EXPECT_EQ(out.find("ECO"), std::string::npos);
    const std::string tail = "[Result \"*\"]\r\n[CurrentMove \"0\"]\r\n\r\n{}\r\n *\r\n";
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    // The position tags: FEN whatever the switches, ECO from the opening name.
    PgnDisplayOptions() = PgnTagOptions::allOff();
    PgnDisplayOptions().on[PgnTagOptions::ECO] = 1;
    // The position has no white pawn, so 1. e4 names no legal move and the text expected below has
    // tags but no moves.
    read("1. e4", "4k3/8/8/8/8/8/8/R3K3 w - -");
    game().openingName = "B20 Sicilian";
    EXPECT_EQ(write(PGN_POSITION_TAGS, false, false, false),
              "[SetUp \"1\"]\r\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w - -\"]\r\n[ECO \"B20\"]\r\n\r\n\r\n\r\n");
    // The game's own code wins over the opening its moves reached.
    SetPgnField(game().header.ECO, "A00");
    EXPECT_NE(write(PGN_POSITION_TAGS, false, false, false).find("[ECO \"A00\"]"), std::string::npos);
    PgnDisplayOptions().on[PgnTagOptions::CURRENT_MOVE] = 1;
    read("1. e4 e5 2. Nf3");
    EXPECT_NE(write(PGN_ALL_TAGS, false, false, false).find("[CurrentMove \"3\"]\r\n"), std::string::npos);
}

TEST_F(PgnWriter, EngineSettingsComment) {
    TailleHash = 3;
    read("{PMI(Level=Elo 1600,Book=Blitz,Contempt=-0.29)} 1. e4");
    std::string out = write(PGN_NO_TAGS, false, true, true);
    EXPECT_EQ(out, "{PMI(Level=Elo 1600,Book=Blitz,\r\nContempt=-0.29,Hash=192K)}\r\n1. e4 \r\n");
    // The block now has a line break inside it and a Hash entry, and must still be read. Contempt
    // is held in hundredths: -0.29 comes back as -29.
    read(out); // and back
    EXPECT_EQ(game().level, 6);
    EXPECT_EQ(game().bookMode, 2);
    EXPECT_EQ(game().position.Contempt, -29);
    // bookMode stays as it was; switching the book off is enough to make the entry None.
    game().bookOn = 0;
    EXPECT_NE(write(PGN_NO_TAGS, false, true, true).find("Book=None"), std::string::npos);
    // The fixture above does not reset this global. The checks are EXPECT, so a failed one still
    // gets here.
    TailleHash = -1;
}

TEST_F(PgnWriter, SwitchBlocksInTheSettingsFile) {
    std::string file = ::testing::TempDir() + "switches.ini";
    std::remove(file.c_str());
    PgnDisplayOptions().on[PgnTagOptions::WHITE_ELO] = 1;
    PgnFileOptions().on[PgnTagOptions::EVENT] = 0;
    SavePgnTagOptions(file);
    // Both sets go back to their defaults between save and load, so the load has to bring the two
    // changes back.
    PgnDisplayOptions() = PgnTagOptions{};
    PgnFileOptions() = PgnTagOptions{};
    LoadPgnTagOptions(file);
    EXPECT_EQ(PgnDisplayOptions().on[PgnTagOptions::WHITE_ELO], 1);
    EXPECT_EQ(PgnFileOptions().on[PgnTagOptions::EVENT], 0);
    PgnFileOptions() = PgnTagOptions{};
    LoadPgnTagOptions(::testing::TempDir() + "absent.ini");
    EXPECT_EQ(PgnFileOptions().on[PgnTagOptions::EVENT], 1);
}

// A random legal game with variations, marks, NAGs and comments, as PGN text.
class RandomGame {
public:
    explicit RandomGame(unsigned seed) : rng_(seed) {}
    std::string make() {
        ChargeStart();
        std::string out;
        line(out, 40 + rng_() % 40, 0);
        return out;
    }

private:
    void ChargeStart() {
        InitMoteur();
        InitListesPieces();
    }
    std::vector<Coup> legal() {
        CalculeEchecs(Trait);
        GenereCoups(1);
        std::vector<Coup> out;
        for (int k = BornesCoups[1]; k < BornesCoups[2]; ++k) out.push_back(ListeCoups[k]);
        return out;
    }
    // Appends random play from the engine's current position and calls itself for variations. It
    // stops early at mate or stalemate. A variation starts where a move has just been played, so
    // it has at least one move and never comes out as empty brackets.
    void line(std::string& out, int plies, int depth) {
        PositionRecord before{};
        for (int p = 0; p < plies; ++p) {
            std::vector<Coup> moves = legal();
            if (moves.empty()) return;
            Coup m = moves[rng_() % moves.size()];
            std::string text;
            MoveToText(m, text);
            // Black's moves carry a number even right after White's: with DemiCoupCourant at 3, 3
            // / 2 + 1 gives "2... ".
            out += (Trait == 0 ? std::to_string(DemiCoupCourant / 2 + 1) + ". " : std::to_string(DemiCoupCourant / 2 + 1) + "... ") + text;
            if (rng_() % 8 == 0) out += "!?";
            if (rng_() % 8 == 0) out += " $" + std::to_string(10 + rng_() % 10);
            if (rng_() % 6 == 0) out += " {note " + std::to_string(rng_() % 100) + " with words}";
            out += ' ';
            SauvePosition(&before);
            JoueCoup(&m);
            // The first move of a line gets no alternative, so no variation opens with another
            // bracket, and variations nest at most three deep.
            if (depth < 3 && p > 0 && rng_() % 7 == 0) {
                PositionRecord now{};
                SauvePosition(&now);
                // The variation replaces the move just written, so it starts from the position
                // before that move; the line then resumes from now. Both records are locals, so
                // each level of the recursion has its own.
                ChargePosition(&before);
                InitListesPieces();
                out += "( ";
                line(out, 1 + rng_() % 6, depth + 1);
                out += ") ";
                ChargePosition(&now);
                InitListesPieces();
            }
        }
    }
    std::mt19937 rng_;
};

TEST_F(PgnWriter, RoundTripOfRandomGames) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::string text = RandomGame(seed).make();
        SCOPED_TRACE(text);
        read(text);
        // Kept as a string because the next read replaces the tree. The random text itself is not
        // compared, as the writer has its own layout; only a second writing must repeat the first
        // exactly.
        std::string tree = DumpTree(game().treeRoot);
        std::string written = write(PGN_ALL_TAGS, true, true, true);
        read(written);
        EXPECT_EQ(DumpTree(game().treeRoot), tree);
        EXPECT_EQ(write(PGN_ALL_TAGS, true, true, true), written);
    }
}

} // namespace
