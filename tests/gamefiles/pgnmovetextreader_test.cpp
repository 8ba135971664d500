#include "gamefiles/pgnmovetextreader.h"

#include "gamefiles/fengame.h"
#include "gamefiles/pgngameloader.h"
#include "gamestate/partie.h"
#include <algorithm>
#include <random>

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/treedump.h"

namespace {

// The texts of the legal moves of a game's position as the engine lists them,
// one blank after each; the engine keeps its own position.
std::string EngineLegalMoveTexts(const CPartie& g) {
    LegalMove listed[kLegalMoveSlots];
    int32_t n = 0;
    {
        EngineStateGuard guard;
        ChargePosition(&g.position);
        Controleur().ListLegalMoves(listed, n);
    }
    std::string texts;
    for (int i = 0; i < n; ++i) texts += listed[i].text + ' ';
    return texts;
}

// The texts of the legal moves the game itself gives its readers, likewise.
std::string GameLegalMoveTexts(const CPartie& g) {
    g.WriteLegalMoveTexts();
    std::string texts;
    for (int i = 0; i < g.LegalMoveCount(); ++i) texts += g.LegalMoves()[i].text + ' ';
    return texts;
}

class MoveTextReader : public FilesTest {
protected:
    // Reads a movetext with every unknown token accepted and counted.
    MoveTextResult read(const std::string& text, const char* fen = "") {
        SetPgnField(game().header.FEN, fen);
        unknown.clear();
        return ReadMoveText(game(), text, [this](const std::string& t) {
            unknown.push_back(t);
            return true;
        });
    }
    std::vector<std::string> unknown;
};

TEST_F(MoveTextReader, TreesFromMovetext) {
    struct Case {
        const char* text;
        const char* tree;
    } cases[] = {
        {"1. e4 e5 2. Nf3 Nc6 1-0", "e4 e5 Nf3 Nc6"},
        {"1.e4 e5 2.Nf3 2...Nf6 12", "e4 e5 Nf3 Nf6"},
        {"1. e4 (1. d4 d5) 1... e5", "e4 (d4 d5) e5"},
        {"1. e4 e5 (1... c5 2. Nf3 (2. c3) 2... d6) 2. Nf3", "e4 e5 (c5 Nf3 (c3) d6) Nf3"},
        {"1. e4 (1. d4) (1. c4 c5) e5", "e4 (d4) (c4 c5) e5"},
        {"1. e4 e5 (1... c5) (1... e6) (1... d5) 2. Nf3", "e4 e5 (c5) (e6) (d5) Nf3"},
        {"1. e4 e5 (1... c5 (1... e6 (1... d5))) 2. Nf3", "e4 e5 (c5) (e6) (d5) Nf3"}, // as the writer nests them
        {"1. Nf3!? d5 2. g3+= $1", "Nf3!5 d5 g3!1$14"},
        {"1. e2-e4 e7e5 2. Ng1-f3 Nb8c6 3. Bb5", "e4 e5 Nf3 Nc6 Bb5"},
        {"{game comment} 1. e4 {first} {second} e5", "e4 {first second} e5"},
        {"1. f3 e5 2. g4 Qh4", "f3 e5 g4 Qh4#"},          // mate written without "#"
        {"1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0", "e4 e5 Bc4 Nc6 Qh5 Nf6 Qxf7#"},
        {"1. e4 ! e5 ?? 2. Nf3 !? +=", "e4!1 e5!4 Nf3!5$14"},  // standalone symbols
        {"1. e4 ; a line comment (d4)\n e5\n%escape (c5)\n2. Nf3", "e4 { a line comment (d4)} e5 Nf3"},
        {"1.e4(1.d4{x}d5)e5", "e4 (d4 {x} d5) e5"}, // tokens glued to "(" and "{"
        {"1. e4 e5 ) ) 2. Nf3 ( ( 2. d4 ) ) 2... Nc6", "e4 e5 Nf3 Nc6"},
        {"( 1. d4 ) 1. e4", "e4"}, // a variation before the first move has nothing to replace
        // A side line that repeats the main move joins it; the main move after it takes what it played.
        {"1. h4 g5 (1... g5 2. e4 (2. c3) d6) 2. e4! e5 (2... a6)", "h4 g5 e4!1 (c3) e5 (d6) (a6)"},
        {"1. 0-0", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        read(c.text);
        EXPECT_EQ(DumpTree(game().treeRoot), c.tree);
    }
    read("{game comment} 1. e4");
    EXPECT_EQ(game().gameComment, "game comment");
}

TEST_F(MoveTextReader, Results) {
    struct Case {
        const char* text;
        int result;
    } cases[] = {{"1. e4 1-0", 1}, {"1. e4 0-1", 2}, {"1. e4 1/2-1/2", 3}, {"1. e4 1-2/1-2", 3},
                 {"1. e4 \xBD-\xBD", 3}, {"1. e4 *", 4}};
    for (const Case& c : cases) {
        game().header.result = PGN_UNKNOWN;
        read(c.text);
        EXPECT_EQ(game().header.result, c.result) << c.text;
        EXPECT_EQ(DumpTree(game().treeRoot), "e4");
    }
}

TEST_F(MoveTextReader, NotationForms) {
    struct Case {
        const char* fen;
        const char* text;
        const char* tree;
    } cases[] = {
        // castling in every spelling
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "1. 0-0 o-o-o", "O-O O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "1. O-O-O+ O-O", "O-O-O O-O"},
        // a castling's own check and mate, whether the text marks them or not
        {"5k2/8/8/8/8/8/8/4K2R w K -", "1. O-O", "O-O+"},
        {"4rkr1/4p1p1/8/8/8/8/8/4K2R w K -", "1. O-O", "O-O#"},
        {"4rkr1/4p1p1/8/8/8/8/8/4K2R w K -", "1. O-O#", "O-O#"},
        // the queen side's rook may cross an attacked square, the king may not
        {"1r2k3/8/8/8/8/8/8/R3K3 w Q -", "1. O-O-O", "O-O-O"},
        {"r3k3/8/8/8/8/8/8/4K1R1 b q -", "1... O-O-O", "O-O-O"},
        // e.p. captures, with and without the mark, with check
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "1. exd6 ep.", "exd6 ep."},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "1. exd6 e.p.", "exd6 ep."},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "1. exd6", "exd6 ep."},
        {"8/2k5/8/3pP3/8/8/8/4K3 w - d6", "1. exd6 ep.+", "exd6 ep.+"},
        {"8/2k5/8/3pP3/8/8/8/4K3 w - d6", "1. exd6+", "exd6 ep.+"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - -", "1. ed", "exd5"}, // pawn-capture shorthand
        // promotions, lower-case letters, missing "="
        {"8/1P2k3/8/8/8/8/8/4K3 w - -", "1. b8=Q", "b8=Q"},
        {"8/1P2k3/8/8/8/8/8/4K3 w - -", "1. b8q", "b8=Q"},
        {"8/1P2k3/8/8/8/8/8/4K3 w - -", "1. b8=n", "b8=N"},
        {"8/1P2k3/8/8/8/8/8/4K3 w - -", "1. b8N!", "b8=N!1"},
        // check marks missing or wrong, needless disambiguation
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "1. Ra8", "Ra8+"},
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "1. Ra8#", "Ra8+"},
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "1. Ra1a7", "Ra7"},
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "1. Ra1-a7", "Ra7"},
        // an alternative starts from the position before the move it replaces, e.p. square included
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "1. Kd2 (1. exd6) 1... Kd7", "Kd2 (exd6 ep.) Kd7"},
        {"", "1. e4 d5 2. e5 f5 3. Nf3 (3. exf6 gxf6) 3... Nc6", "e4 d5 e5 f5 Nf3 (exf6 ep. gxf6) Nc6"},
        // Black to move first
        {"4k3/8/8/8/8/8/8/R3K3 b - -", "1... Kd7 2. Ra7+", "Kd7 Ra7+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.text);
        MoveTextResult r = read(c.text, c.fen);
        EXPECT_EQ(DumpTree(game().treeRoot), c.tree);
        EXPECT_TRUE(unknown.empty()) << unknown[0];
        EXPECT_TRUE(r.error.empty()) << r.error;
    }
    read("1... Kd7", "4k3/8/8/8/8/8/8/R3K3 b - -");
    EXPECT_EQ(game().startSide, 1);
    read("1. e4");
    EXPECT_EQ(game().startSide, 0);
}

TEST_F(MoveTextReader, CastlingThatTheRulesForbidIsAnUnknownToken) {
    struct Case {
        const char* fen;
        const char* text;
    } cases[] = {
        {"4k3/8/8/8/8/8/4r3/4K2R w K -", "1. O-O"},    // in check
        {"4k3/8/8/8/8/8/5r2/4K2R w K -", "1. O-O"},    // across an attacked square
        {"4k1r1/8/8/8/8/8/8/4K2R w K -", "1. O-O"},    // onto one
        {"4k3/8/8/8/8/8/8/4K2R w - -", "1. O-O"},      // without the right
        {"4k3/8/8/8/8/8/8/4KB1R w K -", "1. O-O"},     // a man between
        {"4k3/8/8/8/8/8/8/RN2K3 w Q -", "1. O-O-O"},   // next to the rook
        {"r3k3/8/8/8/8/8/8/3RK3 b q -", "1... O-O-O"}, // Black's, across the rook's file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.text);
        MoveTextResult r = read(c.text, c.fen);
        EXPECT_EQ(DumpTree(game().treeRoot), "");
        EXPECT_EQ(r.unknownTokens, 1);
    }
}

TEST_F(MoveTextReader, EachGameStartsFromTheChecksOfItsOwnPosition) {
    // Read one after another, as a database is: a start in check, then the
    // standard start, then the check again.
    const char* checked = "4k3/8/8/8/8/8/8/R3K2r w Q -";
    struct Case {
        const char* fen;
        const char* text;
        const char* tree;
        int unknown;
    } cases[] = {
        {checked, "1. Ra2", "", 1}, {"", "1. e4", "e4", 0},     {checked, "1. Ra2", "", 1},
        {checked, "1. Kf2", "Kf2", 0}, {"", "1. Nf3", "Nf3", 0}, {checked, "1. Kd2", "Kd2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.text);
        MoveTextResult r = read(c.text, c.fen);
        EXPECT_EQ(DumpTree(game().treeRoot), c.tree);
        EXPECT_EQ(r.unknownTokens, c.unknown);
    }
}

TEST_F(MoveTextReader, UnknownTokensAndStops) {
    MoveTextResult r = read("1. e4 Nf6xx e5 e2e4! Qz9 2. Nf3");
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5 Nf3");
    EXPECT_EQ(unknown, (std::vector<std::string>{"Nf6xx", "e2e4!", "Qz9"}));
    EXPECT_EQ(r.unknownTokens, 3);
    // Cancel stops the reading; what was read stays.
    host.dialogs.messageAnswers = {pm::ANSWER_CANCEL};
    SetPgnField(game().header.FEN, "");
    r = ReadMoveText(game(), "1. e4 e5 Bad 2. Nf3");
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5");
    EXPECT_EQ(game().currentNode->text, "e5");
    EXPECT_EQ(game().position.DemiCoupCourant, 1);
}

TEST_F(MoveTextReader, AReadingStartedInsideAnotherLeavesItsVariationsAlone) {
    // The box about an unknown token can let another game be read while the
    // first stands inside a variation with its candidates listed.
    g_games[2] = new CPartie(2);
    g_games[2]->NewGame();
    int nested = 0;
    SetPgnField(game().header.FEN, "");
    ReadMoveText(game(), "1. e4 (1. d4 Ng8f6 Zz9 {x} 2. c4) 1... e5 2. Nf3 {after} Nc6", [&](const UnknownToken&) {
        SetPgnField(g_games[2]->header.FEN, "");
        ReadMoveText(*g_games[2], "1. c4 (1. b3 {y} (1. g3)) 1... c5 (1... e5 Zz9) 2. Nc3",
                     [](const UnknownToken&) { return true; });
        ++nested;
        return true;
    });
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 (d4 Nf6 {x} c4) e5 Nf3 {after} Nc6");
    EXPECT_EQ(DumpTree(g_games[2]->treeRoot), "c4 (b3 {y}) (g3) c5 (e5) Nc3");
}

TEST_F(MoveTextReader, AnUnknownTokenIsPlacedByTheTextsMoveNumbers) {
    struct Case {
        const char* text;
        std::vector<std::string> moves;
    } cases[] = {
        {"1. e4 e5 2. Nf3 Zz1 2... Zz2 Nc6 3.Zz3", {"2...", "2...", "3."}},
        {"12. Zz1 12... Zz2", {"12.", "12."}}, // the side is the position's, whatever the dots say
        {"e4 Zz1 e5 Zz2", {"1...", "2."}},         // none: counted from the first move
        // A variation passed over keeps its numbers to itself.
        {"1. e4 ((7. Nf3)) Zz1 (9. c4) Zz2 ((10. d4) 11. c4) Zz3", {"1...", "9...", "11..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> moves;
        SetPgnField(game().header.FEN, "");
        ReadMoveText(game(), c.text, [&](const UnknownToken& t) {
            moves.push_back(t.move);
            return true;
        });
        EXPECT_EQ(moves, c.moves);
    }
}

TEST_F(MoveTextReader, EngineSettingsAndTheEngineBoard) {
    int16_t before = DemiCoupCourant;
    read("{PMI(Level=Elo 1600,Book=Blitz,Contempt=0.25)} 1. e4 e5");
    EXPECT_EQ(game().level, 6);
    EXPECT_EQ(game().bookOn, 1);
    EXPECT_EQ(game().bookMode, 2);
    EXPECT_EQ(game().position.Contempt, 25);
    EXPECT_EQ(game().gameComment, "");
    EXPECT_EQ(DemiCoupCourant, before); // the engine's own position is back
    EXPECT_EQ(game().position.DemiCoupCourant, 1);
    EXPECT_EQ(game().position.DernierCoupMoteur, 1);
    EXPECT_EQ(game().board[4][3], PION);
    // A text without the directive keeps the user's level, book and contempt.
    game().SetLevel(12);
    read("1. e4");
    EXPECT_EQ(game().level, 12);
    EXPECT_EQ(game().bookMode, 2);
    EXPECT_EQ(game().position.Contempt, 25);
}

// A game read from a file, at one level and whose text sets another, ends
// with the time and strength settings of a new game at its level that then
// takes the text's, the clock's included.
TEST_F(MoveTextReader, ALevelFromTheTextFollowsTheGamesOwn) {
    struct Settings {
        int32_t tenths, minutes, remaining[2], values[6];
        int16_t mode, moves, depth, movesLeft[2];
        uint8_t safety, structure, mobility;
        int clockMode, noControl, periodMoves[3];
        bool operator==(const Settings&) const = default;
    };
    auto settings = [this] {
        const PositionRecord& p = game().position;
        const auto& c = game().clock.control;
        Settings s{p.DixiemesParCoup, p.MinutesParPeriode, {p.TempsRestant[0], p.TempsRestant[1]}, {},
                   p.ModeCadence, p.CoupsParPeriode, p.ProfondeurMax, {p.CoupsRestants[0], p.CoupsRestants[1]},
                   p.OptSecuriteRoi, p.OptStructurePions, p.OptMobilite, c.mode, c.noControl,
                   {c.periodMoves[0], c.periodMoves[1], c.periodMoves[2]}};
        for (int i = 0; i < 6; ++i) s.values[i] = p.ValeurPieces[i];
        return s;
    };
    for (int own : {10, 12, 15, 17})
        for (const char* text : {"{PMI(Level=Elo 1600)} 1. e4", "{PMI(Level=10 minutes/game)} 1. d4",
                                 "{PMI(Level=Infinite)} 1. c4", "1. Nf3"}) {
            game().SetLevel(own);
            SetPgnField(game().header.FEN, "");
            ReadMoveText(game(), text, [](const UnknownToken&) { return true; }, true);
            const int taken = game().level;
            const Settings read = settings();
            game().SetLevel(own);
            game().NewGame();
            game().SetLevel(taken);
            EXPECT_TRUE(read == settings()) << own << " " << text;
        }
}

// The reading lists the moves of the position reached without their texts;
// asked for, they are those of a listing with texts, check and mate marks
// included, and the engine's own position stays.
TEST_F(MoveTextReader, LegalMoveTextsWrittenWhenAskedFor) {
    read("1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6");
    ASSERT_GT(game().LegalMoveCount(), 0);
    EXPECT_TRUE(game().LegalMoves()[0].text.empty());
    const int16_t before = DemiCoupCourant;
    game().WriteLegalMoveTexts();
    EXPECT_EQ(DemiCoupCourant, before);
    std::vector<std::string> texts;
    for (int i = 0; i < game().LegalMoveCount(); ++i) texts.push_back(game().LegalMoves()[i].text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Qxf7#"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bxf7+"), texts.end());
    LegalMove listed[kLegalMoveSlots];
    int32_t n = 0;
    {
        EngineStateGuard guard;
        ChargePosition(&game().position);
        Controleur().ListLegalMoves(listed, n);
    }
    ASSERT_EQ(n, game().LegalMoveCount());
    for (int i = 0; i < n; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)], listed[i].text);
}

// However its moves were left to be listed, each reader of a game sees those
// of the position it stands on: after a reading (of a copy of the game too),
// a CurrentMove tag, a move, a take-back, a new game and a FEN set-up.
TEST_F(MoveTextReader, LegalMovesAreThoseOfThePositionReached) {
    auto seen = [](const CPartie& g) {
        const int16_t engineAt = DemiCoupCourant;
        const std::string want = EngineLegalMoveTexts(g);
        const std::string have = GameLegalMoveTexts(g);
        EXPECT_EQ(DemiCoupCourant, engineAt) << "the engine's own position is back";
        EXPECT_EQ(have, want);
        return have;
    };
    CPartie& g = game();
    g.playerType[0] = g.playerType[1] = PT_HUMAN; // no engine reply to wait for
    read("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6");
    g_games[2] = new CPartie(2);
    g_games[2]->CopyFrom(g); // before anything lists them
    EXPECT_GE(g.FindLegalMove(1, 4, 0, 3), 0); // Ba4, the first to read them
    const std::string afterA6 = seen(g);
    EXPECT_NE(afterA6.find("Bxc6 "), std::string::npos);
    EXPECT_EQ(seen(*g_games[2]), afterA6);

    PgnHeader tags{};
    InitPgnHeader(tags);
    SetPgnField(tags.CurrentMove, "6");
    LoadPgnGameText(g, tags, "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *");
    ASSERT_NE(g.currentNode, nullptr);
    EXPECT_EQ(g.currentNode->text, "a6");
    EXPECT_EQ(g.position.DemiCoupCourant, 5);
    EXPECT_EQ(seen(g), afterA6);

    g.OnUserMove(1, 4, 0, 3, -1, 0); // Ba4
    const std::string afterBa4 = seen(g);
    EXPECT_NE(afterBa4, afterA6);
    EXPECT_NE(afterBa4.find("b5 "), std::string::npos);
    g.TakeBack(0);
    EXPECT_EQ(seen(g), afterA6);

    read("1. d4 d5");
    g.NewGame();
    EXPECT_EQ(g.LegalMoveCount(), 20);
    seen(g);

    read("1. d4 d5");
    ASSERT_TRUE(ParseFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 1, 0).ok());
    const std::string afterFen = seen(g);
    EXPECT_EQ(g.LegalMoveCount(), 6) << afterFen; // four king moves, e3 and e4
}

// A CurrentMove tag that names the last move read leaves the game as the
// replay from the start to it does: the captures on the way (one written in
// coordinates among them), the board, the last move and the legal moves.
TEST_F(MoveTextReader, CurrentMoveOnTheLastMoveAsIfReplayed) {
    PgnHeader tags{};
    InitPgnHeader(tags);
    SetPgnField(tags.CurrentMove, "6");
    LoadPgnGameText(game(), tags, "1. e4 d5 2. e4xd5 Qxd5 3. Nc3 Qe5+ *");
    CPartie& g = game();
    ASSERT_NE(g.currentNode, nullptr);
    EXPECT_EQ(g.currentNode->text, "Qe5+");
    auto state = [&g] {
        g.WriteLegalMoveTexts();
        std::string s = std::to_string(g.treeState) + ' ' + std::to_string(g.position.DemiCoupCourant) + " cap";
        for (int i = 0; i < g.capturedCount; ++i) s += ' ' + std::to_string(g.captured[i]);
        s += " last " + std::to_string(g.lastMove.from) + '-' + std::to_string(g.lastMove.to) + " board";
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r) s += ' ' + std::to_string(g.board[f][r]);
        for (int i = 0; i < g.LegalMoveCount(); ++i) s += ' ' + g.LegalMoves()[i].text;
        return s;
    };
    const std::string read = state();
    EXPECT_EQ(g.capturedCount, 2);
    g.GoToStart(0, 0);
    g.GoToPath("6", 1);
    EXPECT_EQ(state(), read);
    // A tag that names an earlier move is replayed to.
    SetPgnField(tags.CurrentMove, "3");
    LoadPgnGameText(game(), tags, "1. e4 d5 2. e4xd5 Qxd5 3. Nc3 Qe5+ *");
    ASSERT_NE(g.currentNode, nullptr);
    EXPECT_EQ(g.currentNode->text, "exd5");
    EXPECT_EQ(g.capturedCount, 1);
    // Going again to the node of a variation that the game stands on leaves it
    // as the replay there did, the capture that opens the variation counted.
    SetPgnField(tags.CurrentMove, "");
    LoadPgnGameText(game(), tags, "1. e4 d5 2. Nc3 (2. exd5 Qxd5) 2... dxe4 *");
    g.GoToPath("2-1-2", 0);
    ASSERT_NE(g.currentNode, nullptr);
    EXPECT_EQ(g.currentNode->text, "Qxd5");
    const std::string replayed = state();
    EXPECT_EQ(g.capturedCount, 2);
    g.GoToPath("2-1-2", 0);
    EXPECT_EQ(state(), replayed);
}

// A game read up to the move its CurrentMove tag names runs its clock for
// the side to move unless the game is over there, as the replay to it does.
TEST_F(MoveTextReader, CurrentMoveOnTheLastMoveRunsTheClockAsTheReplay) {
    const struct {
        const char* text;
        const char* path;
        int running; // the clock's running side, -1 none
    } cases[] = {
        {"1. e4 e5 2. Qh5 Nc6 *", "4", 0},
        {"1. e4 e5 2. Qh5 *", "3", 1},
        {"1. f3 e5 2. g4 Qh4# 0-1", "4", -1},
        {"1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0", "7", -1},
        {"1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6 6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 Qh7 "
         "9. Qxc8 Kg6 10. Qe6 1/2-1/2",
         "19", -1}, // stalemate
    };
    CPartie& g = game();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PgnHeader tags{};
        InitPgnHeader(tags);
        SetPgnField(tags.CurrentMove, c.path);
        LoadPgnGameText(g, tags, c.text);
        ASSERT_NE(g.currentNode, nullptr);
        EXPECT_EQ(g.clock.runningSide, c.running);
        g.GoToStart(0, 0);
        EXPECT_EQ(g.clock.runningSide, -1);
        g.GoToPath(c.path, 1);
        EXPECT_EQ(g.clock.runningSide, c.running);
    }
}

// A game read from a file holds the file's tags and nothing of a new game's
// defaults or of the game before; read alone, a movetext gets the defaults.
TEST_F(MoveTextReader, GameFromAFileHoldsItsOwnTags) {
    CPartie& g = game();
    g.playerType[0] = PT_COMPUTER; // a new game's header gives it an Elo
    for (const char* fen : {"", "4k1n1/8/8/8/8/8/4P3/4K3 w - -"}) {
        SCOPED_TRACE(fen);
        SetPgnField(g.header.Annotator, "Someone");
        SetPgnField(g.header.ECO, "B01");
        g.fileTags = {{"Annotator", "Someone"}};
        PgnHeader tags{};
        InitPgnHeader(tags);
        SetPgnField(tags.Event, "Open");
        SetPgnField(tags.White, "Anna");
        SetPgnField(tags.FEN, fen);
        const MoveTextResult r = LoadPgnGameText(g, tags, "1. e4 Nf6 *", [](const UnknownToken&) { return true; }, {{"White", "Anna"}});
        EXPECT_EQ(r.plies, 2);
        EXPECT_STREQ(g.header.Event, "Open");
        EXPECT_STREQ(g.header.White, "Anna");
        for (const char* empty : {g.header.Black, g.header.Site, g.header.Date, g.header.Round, g.header.WhiteElo,
                                  g.header.Annotator, g.header.ECO, g.header.CurrentMove})
            EXPECT_STREQ(empty, "");
        // The start position's tag as the file wrote it.
        EXPECT_STREQ(g.header.FEN, fen);
        EXPECT_EQ(g.header.result, PGN_UNKNOWN);
        ASSERT_EQ(g.fileTags.size(), 1u);
        EXPECT_EQ(g.fileTags[0].name, "White");
        EXPECT_EQ(DumpTree(g.treeRoot).substr(0, 2), "e4");
        EXPECT_EQ(g.board[4][3], 1); // the pawn on e4
        // The legal moves are the position's, not the start's.
        EXPECT_EQ(GameLegalMoveTexts(g), EngineLegalMoveTexts(g));
    }
    // Alone, the reading leaves a new game's header with its FEN as written back.
    read("1. e4 Nf6 *", "4k1n1/8/8/8/8/8/4P3/4K3 w - -");
    EXPECT_STREQ(g.header.WhiteElo, "2680");
    EXPECT_STRNE(g.header.Date, "");
    EXPECT_EQ(std::string(g.header.FEN).rfind("4k1n1/8/8/8/8/8/4P3/4K3 w - -", 0), 0u);
    EXPECT_TRUE(g.fileTags.empty());
}

TEST_F(MoveTextReader, RefusedStartPosition) {
    MoveTextResult r = read("1. e4", "8/8/8/8/8/8/8/8 w - -");
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(game().treeRoot, nullptr);
    EXPECT_STREQ(game().header.FEN, "8/8/8/8/8/8/8/8 w - -");
}

TEST_F(MoveTextReader, MalformedTextNeverCrashes) {
    const std::string pieces[] = {"1.", "e4", "(", ")", "{", "}", ";", "\n", "%", "$", "$300", "O-O", "e.p.",
                                  "ep.", "exd5", "Nf3", "d5", "!!", "+=", "1-0", "\xFF", "Qh5", "c5", " ", "x"};
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 40; ++i) text += pieces[rng() % std::size(pieces)] + (rng() % 2 ? " " : "");
        SCOPED_TRACE(text);
        MoveTextResult r = read(text);
        EXPECT_GE(r.plies, 0);
        EXPECT_EQ(DemiCoupCourant, -1);
    }
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "1. e4 (";
    read(deep);
    EXPECT_EQ(DumpTree(game().treeRoot).substr(0, 2), "e4");
}

} // namespace
