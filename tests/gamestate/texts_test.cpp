/*
 * Checks the texts a chess game shows and saves, then how waiting, the engine and the opening
 * names behave around them. The GameTest cases open a CPartie, give it a position or play moves,
 * and compare the resulting text or state. Where a test needs the engine on a given game,
 * ChargePosition loads that game's position first, because the engine's board is global and holds
 * one game at a time. Host hooks, the session writer and the data roots are shared too, so the
 * tests that replace them put them back before they end.
 */
#include "tests/gamestate/gamefixture.h"

#include "gamestate/movetext.h"
#include "gamestate/openingnames.h"
#include "gamestate/sessionpgn.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

class PolishTexts : public pm::ITextTable {
public:
    std::string text(const std::string& english) override {
        // Each translated letter stands at the same place as its English one: b, r and q become g,
        // w and d, while p, n and k stay.
        if (english == " pnbrqk          PNBRQK") return " pngwdk          PNGWDK";
        return english;
    }
};

TEST(MoveTexts, SquaresDigitsAndSameMove) {
    std::string s;
    // Squares are numbered in tens by rank from 20 and in ones by file from 1, so 35 is file 5,
    // rank 2, or e2.
    SquareToText(s, 35, 55);
    EXPECT_EQ(s, "e2-e4");
    SquareToDigits(s, 35, 55);
    EXPECT_EQ(s, "5254");
    // Check, mate and draw marks do not make a move different; the capture flag added below does.
    Coup a{35, 55, 0}, b{35, 55, COUP_ECHEC | COUP_MAT | COUP_NULLE};
    EXPECT_TRUE(SameMove(a, b));
    b.flags |= COUP_PRISE;
    EXPECT_FALSE(SameMove(a, b));
}

TEST(MoveTexts, PieceLettersInPolish) {
    PolishTexts polish;
    pm::host().texts = &polish;
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"Bb5", "Gb5"}, {"Rd1", "Wd1"}, {"Qd1", "Dd1"}, {"Nf3", "Nf3"}, {"Kg1", "Kg1"}, {"e4", "e4"}};
    for (const auto& c : cases) {
        std::string t = c.in;
        LocalizePieceLetter(t);
        EXPECT_EQ(t, c.out);
    }
    // The host would otherwise keep a pointer to a local object that is about to be destroyed.
    pm::host().texts = nullptr;
    std::string folder = "x";
    LanguageFolder(folder);
    EXPECT_EQ(folder, "pl");
}

TEST_F(GameTest, MoveTextOfPromotionAndCastling) {
    CPartie& g = open(1);
    // White: king e1, rooks h1, pawn e7; Black: king a8.
    std::memset(g.board, 0, sizeof g.board);
    // The board is indexed [file][rank] from 0 and black codes are the white ones plus 16. The
    // pawn at [3][6] therefore stands on d7, and its queen on d8 checks a8 along the empty back
    // rank.
    g.board[4][0] = 6;
    g.board[7][0] = 4;
    g.board[3][6] = 1;
    g.board[0][7] = 22;
    g.BoardToPosition();
    // The legal moves are listed from the engine, so the edited board must first go into the
    // position and from there into the engine.
    ChargePosition(&g.position);
    g.ListLegalMovesFromEngine();
    bool promotion = false, castling = false;
    for (int i = 0; i < g.LegalMoveCount(); ++i) {
        const std::string& t = g.LegalMoves()[i].text;
        if (t == "d8=Q+") promotion = true;
        if (t == "O-O") castling = true;
    }
    EXPECT_TRUE(promotion);
    EXPECT_TRUE(castling);

    // The castling's rook checks the king on f8; with its men around it, it mates.
    struct Case {
        std::vector<std::pair<int, int>> blackMen; // file, piece code
        // In the second case rooks on e8 and g8 and pawns on e7 and g7 take the king's side
        // squares, and the rook on f1 covers f7, so no flight is left.
        const char* text;
    } cases[] = {{{}, "O-O+"}, {{{4, 20}, {6, 20}}, "O-O#"}};
    for (const Case& c : cases) {
        std::memset(g.board, 0, sizeof g.board);
        g.board[4][0] = 6;
        g.board[7][0] = 4;
        g.board[5][7] = 22;
        for (auto [file, piece] : c.blackMen) {
            g.board[file][7] = static_cast<uint8_t>(piece);
            g.board[file][6] = 17;
        }
        g.BoardToPosition();
        ChargePosition(&g.position);
        g.ListLegalMovesFromEngine();
        std::string shortCastling;
        for (int i = 0; i < g.LegalMoveCount(); ++i)
            if (g.LegalMoves()[i].move.flags & COUP_ROQUE) shortCastling = g.LegalMoves()[i].text;
        EXPECT_EQ(shortCastling, c.text);
    }
}

// A names file whose record 1 has an English line that starts near the end
// of the first window and ends in the next.
std::string writeNames(const std::string& longName) {
    const std::string path = ::testing::TempDir() + "/vari_test.eco";
    std::ofstream f(path, std::ios::binary);
    f << "A00\nPremier\nFirst\nPrimero\n";
    // The English line starts 405 bytes into its record (4 for the code line, 401 for the French)
    // and its line feed is at 606.
    f << "B00\n" << std::string(400, 'd') << "\n" << longName << "\r\nSegundo\n";
    f << "C00\nTroisieme\nThird\nTercero\n";
    return path;
}

TEST(OpeningNames, IndexAndRecordsAcrossTheWindow) {
    const std::string longName(200, 'x');
    const std::string path = writeNames(longName);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    const auto index = IndexVariantStream(f);
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[0], 0);
    EXPECT_EQ(ReadVariantLine(f, index[0], VariantLineFor(1)), "First");
    // Only the line feed is dropped, so the carriage return stays in the name; OpeningLineText
    // removes it later.
    EXPECT_EQ(ReadVariantLine(f, index[1], VariantLineFor(5)), longName + "\r") << "German reads English";
    EXPECT_EQ(ReadVariantLine(f, index[2], VariantLineFor(6)), "C00") << "Polish reads line 0";
    EXPECT_EQ(ReadVariantLine(f, index[2], VariantLineFor(2)), "Tercero");
    EXPECT_EQ(ReadVariantLine(f, index[2], VariantLineFor(0)), "Troisieme");
    std::rewind(f);
    EXPECT_EQ(IndexVariantStream(f, 2).size(), 2u) << "the index is bounded";
    std::fclose(f);
}

TEST_F(GameTest, SessionFileHoldsEveryOpenGame) {
    // The session path must lead to the temporary folder before anything is written.
    setenv("XDG_CONFIG_HOME", ::testing::TempDir().c_str(), 1);
    open(1);
    open(3);
    SetSessionPgnWriter([](int g) { return "[Game \"" + std::to_string(g) + "\"]\r\n"; });
    WriteSessionPgnAll();
    SetSessionPgnWriter(nullptr);
    const std::string path = SessionPgnPath(nullptr);
    EXPECT_EQ(path.substr(path.size() - 12), "pm200def.PGN");
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[Game \"1\"]\r\n\r\n[Game \"3\"]\r\n") << "an empty line between games";
}

} // namespace

namespace {

// Each pump lets 10 ms pass.
class TickingPump : public pm::IEventPump {
public:
    explicit TickingPump(pm::FakeTicks& t) : ticks(t) {}
    void pumpEvents() override {
        ++polls;
        ticks.advance(10);
    }
    pm::FakeTicks& ticks;
    int polls = 0;
};

TEST(Wait, PumpsEventsUntilTheTimeHasPassed) {
    pm::FakeTicks ticks;
    TickingPump pump(ticks);
    pm::host().pump = &pump;
    // Nothing else in this test advances the clock, so the wait ends at the fifth pump, when
    // exactly 50 ms have passed.
    wait(50, 1);
    pm::host().pump = nullptr;
    EXPECT_EQ(pump.polls, 5);
}

TEST_F(GameTest, PlayMoveOnPositionKeepsTheEngineState) {
    CPartie& g = open(1);
    CPartie& other = open(2);
    play(other, "d2d4");
    ChargePosition(&other.position);
    // Plays e2-e4 in game 1 while the engine holds game 2; the 20 moves expected afterwards are
    // Black's replies.
    Controleur().PlayMoveOnPosition(1, 4, 1, 4, 3);
    EXPECT_EQ(g.position.DemiCoupCourant, 0);
    EXPECT_EQ(g.position.CaseEnPassant, Case(4, 2));
    EXPECT_EQ(g.LegalMoveCount(), 20);
    EXPECT_EQ(DemiCoupCourant, 0) << "the engine holds game 2 again";
    // Both games are one half-move long, so the pawn on d4 is what tells game 2 from game 1.
    EXPECT_EQ(Echiquier[Case(3, 3)], 1);
    Controleur().PlayMoveOnPosition(1, 0, 0, 0, 5); // no such move
    EXPECT_EQ(g.position.DemiCoupCourant, 0);
}

} // namespace

namespace {

// The report's opening line keeps every letter of the name.
TEST(OpeningLine, TheNameWholeAndAFullStop) {
    EXPECT_EQ(OpeningLineText("C00 French Defence"), "C00 French Defence.");
    EXPECT_EQ(OpeningLineText("C00 French Defence\r"), "C00 French Defence.");
    EXPECT_EQ(OpeningLineText("B01 Scandinavian Defence: 2...Nf6."), "B01 Scandinavian Defence: 2...Nf6.");
    EXPECT_EQ(OpeningLineText(""), "");
}

TEST_F(GameTest, OpeningNamesFollowTheGame) {
    const pm::DataRoots saved = pm::dataRoots();
    pm::dataRoots().install = PM_SHARE_DIR;
    CControleur& c = Controleur();
    c.IndexVariantFile();
    ASSERT_GT(c.ecoRecordCount, 0);
    CPartie& g = open(1);
    g_language = 6; // the names in Polish, as every text of the program
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"}) play(g, m);
    EXPECT_EQ(g.openingName, "C60 Partia hiszpańska");
    // A move that leaves the known lines keeps the last name.
    const std::string known = g.openingName;
    play(g, "h7h6");
    play(g, "h2h3");
    EXPECT_EQ(g.openingName, known);
    pm::dataRoots() = saved;
    // The index was built from the test's data folder and has to match the restored roots again.
    c.IndexVariantFile();
}

} // namespace
